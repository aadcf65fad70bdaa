#pragma once
// Shows, every frame, the real time since the application started ("Total Time: 00:12:34") and
// the real time since the current scene was loaded ("Level Time: ..."), as hours, minutes and
// seconds.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Text;
}

namespace barkeep {

class Debug_UI_TimerView : public engine::Component {
public:
    static constexpr std::string_view TIME_FORMAT = "hh\\:mm\\:ss";

    void OnUpdate() override;

    void SetLabels(engine::ui::Text* applicationTime, engine::ui::Text* currentLevelTime);

private:
    friend struct Debug_UI_TimerViewFields;

    engine::Handle<engine::ui::Text> _applicationTimeText;
    engine::Handle<engine::ui::Text> _currentLevelTimeText;
};

}  // namespace barkeep
