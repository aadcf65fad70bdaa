#pragma once
// One tab's page: Content is the rectangle a screen fills with the tab's items.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class RectTransform;
}

namespace barkeep {

class UI_TabView : public engine::Component {
public:
    engine::Handle<engine::ui::RectTransform> Content;
};

}  // namespace barkeep
