/*
 * Switches a character's brooming pose and broom on and off together. _isBrooming guards both
 * directions, so the animator and the broom are touched only when the state changes, however often
 * the calls come.
 */
#include "game/bar/staff/RepairmanBase.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/bar/customers/CharAnimatorManager.h"

namespace barkeep {

namespace {
constexpr const char* kBrooming = "Brooming";
}  // namespace

void RepairmanBase::OnStart() {
    // A manager that is already set is kept; the lookup on the same object is only a fallback.
    if (!_charAnimatorManager) _charAnimatorManager = GetComponent<CharAnimatorManager>();
}

void RepairmanBase::StartBrooming() {
    if (_isBrooming) return;
    _isBrooming = true;
    // The animator and the broom are each optional: without one, the other still follows the
    // state.
    if (CharAnimatorManager* animator = _charAnimatorManager.Get()) {
        animator->RaiseUpLayer(BROOMING_LAYER, -1.0f);
        animator->SetBool(kBrooming, true);
    }
    if (engine::SceneObject* broom = _broomObject.Get()) broom->SetActive(true);
}

void RepairmanBase::CancelBrooming() {
    if (!_isBrooming) return;
    _isBrooming = false;
    if (CharAnimatorManager* animator = _charAnimatorManager.Get()) {
        animator->RaiseDownLayer(BROOMING_LAYER, -1.0f);
        animator->SetBool(kBrooming, false);
    }
    if (engine::SceneObject* broom = _broomObject.Get()) broom->SetActive(false);
}

struct RepairmanBaseFields {
    static void Describe(engine::ClassBuilder<RepairmanBase>& c) {
        c.Field("_charAnimatorManager", &RepairmanBase::_charAnimatorManager);
        c.Field("_priority", &RepairmanBase::_priority, 0);
        c.Field("_broomObject", &RepairmanBase::_broomObject);
    }
};

namespace {
// The comma operator works from left to right, so the base class is registered before
// RepairmanPlayer, which adds no fields.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<RepairmanBase, engine::Component>("RepairmanBase", &RepairmanBaseFields::Describe),
     engine::Register<RepairmanPlayer, RepairmanBase>("RepairmanPlayer"), true);
}  // namespace

}  // namespace barkeep
