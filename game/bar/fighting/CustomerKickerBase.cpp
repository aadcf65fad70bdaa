/*
 * Gives kickers their shared animator lookup: OnStart fills the handle and Animator() reads it,
 * returning null if none was found.
 */
#include "game/bar/fighting/CustomerKickerBase.h"

#include "engine/serialize/ClassRegistry.h"
#include "game/bar/customers/CharAnimatorManager.h"

namespace barkeep {

// An animator assigned beforehand is kept; the search on the same object is only a fallback. A
// subclass that overrides OnStart must call this one to keep it.
void CustomerKickerBase::OnStart() {
    if (!_charAnimatorManager) _charAnimatorManager = GetComponent<CharAnimatorManager>();
}

CharAnimatorManager* CustomerKickerBase::Animator() const { return _charAnimatorManager.Get(); }

struct CustomerKickerBaseFields {
    static void Describe(engine::ClassBuilder<CustomerKickerBase>& c) {
        c.Field("_charAnimatorManager", &CustomerKickerBase::_charAnimatorManager);
        c.Field("_isPlayer", &CustomerKickerBase::_isPlayer, false);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<CustomerKickerBase, engine::Component>("CustomerKickerBase", &CustomerKickerBaseFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
