/*
 * Refreshes the counter panel each frame from the shared demo stats and from the pour point's
 * child count.
 */
#include "demo/DemoHud.h"

#include <algorithm>
#include <string>

#include "demo/DemoComponents.h"
#include "demo/DemoStats.h"
#include "engine/core/Transform.h"
#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace demo {

void DemoHud::OnUpdate() {
    // The text is rebuilt only when the count changes; shown_ starts at -1, so even a count of 0
    // is written once.
    if (engine::ui::Text* amount = _amount.Get(); amount && shown_ != Stats().spawned) {
        shown_ = Stats().spawned;
        amount->SetText(std::to_string(shown_));
    }
    engine::ui::Image* fill = _fill.Get();
    engine::Transform* pour = _pourPoint.Get();
    // A limit of 0 or less must stop here, as it is the divisor below: 3 glasses of 4 fill 0.75.
    if (!fill || !pour || !_settings || _settings->_maxGlasses <= 0) return;
    float onBar = static_cast<float>(pour->ChildCount());
    fill->SetFillAmount(std::min(1.0f, onBar / static_cast<float>(_settings->_maxGlasses)));
}

}  // namespace demo

using demo::DemoHud;

BARKEEP_REGISTER_CLASS(DemoHud, engine::Component) {
    c.Field("_amount", &DemoHud::_amount);
    c.Field("_fill", &DemoHud::_fill);
    c.Field("_pourPoint", &DemoHud::_pourPoint);
    c.Field("_settings", &DemoHud::_settings);
}
