#pragma once
// A frame-rate counter: counts frames and their real durations (the frame time divided by the
// time scale) and, every `_fpsUpdateInterval` seconds of them, shows `_fpsTextFormat` with the
// frames per second, truncated, on the text label of its own object (found at creation).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Text;
}

namespace barkeep {

class Debug_UI_FPSView : public engine::Component {
public:
    void OnCreate() override;
    void OnUpdate() override;

    void SetInterval(float seconds) { _fpsUpdateInterval = seconds; }
    void SetFormat(std::string format) { _fpsTextFormat = std::move(format); }

private:
    friend struct Debug_UI_FPSViewFields;

    float _fpsUpdateInterval = 0.5f;
    std::string _fpsTextFormat = "FPS: {0}";
    int _frameCount = 0;
    float _deltaTimeSum = 0.0f;
    engine::Handle<engine::ui::Text> _fpsText;
};

}  // namespace barkeep
