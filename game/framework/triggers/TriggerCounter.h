#pragma once
// A SimpleTrigger that counts what is inside and tells when the first object enters and the
// last one leaves. The count is not clamped: an exit without a matching enter takes it below 0.

#include "engine/serialize/DesignerEvent.h"
#include "game/framework/triggers/SimpleTrigger.h"

namespace barkeep {

class TriggerCounter : public SimpleTrigger {
public:
    engine::DesignerEvent<engine::SceneObject*> OnFirstEnter;
    engine::DesignerEvent<engine::SceneObject*> OnLastExit;

    int Count() const { return _count; }

    void Entered(engine::SceneObject* object) override;
    void Exited(engine::SceneObject* object) override;

private:
    int _count = 0;
};

}  // namespace barkeep
