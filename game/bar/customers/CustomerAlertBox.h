#pragma once
// The "waiting" alert over a customer who has no seat yet.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace barkeep {

class CustomerAlertBox : public engine::Component {
public:
    void SetActiveAlertBox(bool active);
    bool IsShown() const;
    void SetAlertBox(engine::SceneObject* box) { _alertbox = box; }

private:
    friend struct CustomerPartsFields;
    engine::Handle<engine::SceneObject> _alertbox;
};

}  // namespace barkeep
