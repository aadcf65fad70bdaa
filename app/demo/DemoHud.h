#pragma once
// The demo's counter panel: the amount text shows the glasses poured so far and the bar fills
// with the glasses standing on the counter, out of the most the spawner keeps there.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/TransformRef.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace demo {

class DemoSettingsSO;

class DemoHud : public engine::Component {
public:
    engine::Handle<engine::ui::Text> _amount;
    engine::Handle<engine::ui::Image> _fill;
    engine::TransformRef _pourPoint;
    engine::Handle<DemoSettingsSO> _settings;

    void OnUpdate() override;

private:
    int shown_ = -1;
};

}  // namespace demo
