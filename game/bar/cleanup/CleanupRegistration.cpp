// Content registrations of the clean-up stations and the trash bin's lid.

#include "engine/serialize/ClassRegistry.h"
#include "game/bar/cleanup/DishWasher.h"
#include "game/bar/cleanup/ResourceReceiverDestroyer.h"
#include "game/bar/cleanup/TrashBin.h"
#include "game/bar/cleanup/TrashBinOpenClose.h"

namespace barkeep {

// One struct holds the descriptions for all the clean-up classes, so a class has to befriend only
// this name to expose its private fields. The quoted names are the keys the fields are known by,
// so renaming a member must leave its string alone or existing content no longer matches.
struct CleanupFields {
    static void Receiver(engine::ClassBuilder<ResourceReceiverDestroyer>& c) {
        using R = ResourceReceiverDestroyer;
        c.Field("_canInteract", &R::_canInteract);
        // Dirty is the default, so a receiver takes used glasses unless its content says
        // otherwise.
        c.Field("_resourceState", &R::_resourceState, ResourceState::Dirty);
        c.Field("_simpleTrigger", &R::_simpleTrigger);
        c.Field("_receivePoint", &R::_receivePoint);
        c.Field("_resourceJumpTweenSettings", &R::_resourceJumpTweenSettings);
        c.Field("_receiveIntervalCurve", &R::_receiveIntervalCurve);
        c.Field("_punchableObject", &R::_punchableObject);
        c.Field("_punchSettings", &R::_punchSettings);
    }
    // Describes only what a dishwasher adds; the trigger, receive point and timing fields belong
    // to the base class and are described in Receiver.
    static void Dishwasher(engine::ClassBuilder<DishWasher>& c) {
        c.Field("_moneyStack", &DishWasher::_moneyStack);
        c.Field("_moneyCountForPerDirtyResource", &DishWasher::_moneyCountForPerDirtyResource, 1);
    }
    static void Lid(engine::ClassBuilder<TrashBinOpenClose>& c) {
        using L = TrashBinOpenClose;
        c.Field("_trashBin", &L::_trashBin);
        c.Field("_trashBinScaler", &L::_trashBinScaler);
        c.Field("_scaleValue", &L::_scaleValue, glm::vec3(1.1f, 0.9f, 1.1f));
        c.Field("_scaleDuration", &L::_scaleDuration, 0.1f);
        c.Field("_scaleCurve", &L::_scaleCurve);
        c.Field("_trashBinCapBone", &L::_trashBinCapBone);
        // The two angles differ by 100 degrees about x alone, so by default the lid swings on a
        // single axis.
        c.Field("_openAngle", &L::_openAngle, glm::vec3(-100.0f, 0.0f, 0.0f));
        c.Field("_closeAngle", &L::_closeAngle, glm::vec3(0.0f));
        c.Field("_tweenTime", &L::_tweenTime, 0.25f);
        c.Field("_capCurve", &L::_capCurve);
        // Methods are registered by name as well, so their strings need the same care as the field
        // names.
        c.Method("OpenManual", &L::OpenManual);
        c.Method("CloseManual", &L::CloseManual);
        c.Method("OpenTrashBinCap", &L::OpenTrashBinCap);
        c.Method("CloseTrashBinCap", &L::CloseTrashBinCap);
    }
};

namespace {
// The lambda runs while static objects are initialised, which registers the classes without anyone
// calling in; the bool exists only to carry that initialiser.
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<ResourceReceiverDestroyer, engine::Component>("ResourceReceiverDestroyer",
                                                                   &CleanupFields::Receiver);
    // The base is named here and registered just above, ahead of the two classes derived from it.
    engine::Register<DishWasher, ResourceReceiverDestroyer>("DishWasher", &CleanupFields::Dishwasher);
    // No describe function is passed, as the bin declares no fields of its own here.
    engine::Register<TrashBin, ResourceReceiverDestroyer>("TrashBin");
    engine::Register<TrashBinOpenClose, engine::Component>("TrashBinOpenClose", &CleanupFields::Lid);
    return true;
}();
}  // namespace

}  // namespace barkeep
