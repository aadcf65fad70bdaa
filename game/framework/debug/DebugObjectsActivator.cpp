/*
 * Applies the debug tools switch to a list of scene objects, once at creation and again on each
 * change event.
 */
#include "game/framework/debug/DebugObjectsActivator.h"

#include "engine/core/SceneObject.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/framework/debug/DebugTools.h"

namespace barkeep {

void DebugObjectsActivator::OnCreate() {
    Show(DebugTools::Enabled());
    _changedToken = DebugTools::Changed().Subscribe(*this, [this](bool enabled) { Show(enabled); });
}

void DebugObjectsActivator::OnDestroy() {
    // The event belongs to the whole process and outlives this component, so the callback that
    // captures it must be removed here.
    if (_changedToken) DebugTools::Changed().Unsubscribe(_changedToken);
    _changedToken = {};
}

// Objects destroyed since they were listed are skipped. A list set after creation takes effect
// only at the next change of the switch.
void DebugObjectsActivator::Show(bool show) {
    for (const engine::Handle<engine::SceneObject>& object : _debugObjects)
        if (engine::SceneObject* o = object.Get()) o->SetActive(show);
}

struct DebugObjectsActivatorFields {
    static void Describe(engine::ClassBuilder<DebugObjectsActivator>& c) {
        c.Field("_debugObjects", &DebugObjectsActivator::_debugObjects);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<DebugObjectsActivator, engine::Component>("DebugObjectsActivator",
                                                                &DebugObjectsActivatorFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
