// Content names of the carrier stack's components.

#include "engine/serialize/ClassRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/units/Unit.h"
#include "game/framework/carrying/AnimatorLayerRaiser.h"
#include "game/framework/carrying/FakeMultiStack.h"
#include "game/framework/carrying/INotificationDisplay.h"
#include "game/framework/carrying/ResourceCarrierPlayer.h"
#include "game/framework/carrying/ResourceCarrierWarning.h"
#include "game/framework/carrying/ResourceObjectStackInitializer.h"
#include "game/framework/carrying/ResourceObjectStackValueOnlySaveHandler.h"
#include "game/framework/carrying/ResourceStackHolder.h"
#include "game/framework/carrying/UI_ResourceStackHolderCapacityDisplay.h"

namespace barkeep {

// Describes the content fields and callable methods of the carrier classes, one function per
// class, each handed to Register at the end of the file. Keeping them in one struct means that a
// class with private fields needs a single friend declaration, as FakeMultiStack has.
struct CarrierFields {
    // The order of this list has an effect in play: among columns with equal counts, both
    // receiving and taking prefer the one listed first.
    static void Tray(engine::ClassBuilder<FakeMultiStack>& c) { c.Field("_stacksList", &FakeMultiStack::_stacksList); }
    // Holds what all carriers share. The player and the assistant are registered with
    // ResourceCarrierBase as their parent, so these fields are described once and not repeated for
    // them.
    static void Base(engine::ClassBuilder<ResourceCarrierBase>& c) {
        c.Field("_platterObject", &ResourceCarrierBase::_platterObject);
        c.Field("_resourceStack", &ResourceCarrierBase::_resourceStack);
        c.Field("_priority", &ResourceCarrierBase::_priority, 0);
        c.Field("_unit", &ResourceCarrierBase::_unit);
        c.Field("_unitStatType", &ResourceCarrierBase::_unitStatType, UnitStatType::StackCapacity);
        // The string is the name content uses and is separate from the member name: _canInteract
        // may be renamed freely, but changing "CanInteract" would break content that sets it.
        c.Field("CanInteract", &ResourceCarrierBase::_canInteract, false);
        // The small i in "SetCaninteract" is part of the registered name, so content that refers
        // to the method has to spell it the same way.
        c.Method("SetCaninteract", &ResourceCarrierBase::SetCaninteract);
    }
    // Lists just the fields the player adds to Base. None of them is given a default here, unlike
    // _priority or _unitStatType above.
    static void Player(engine::ClassBuilder<ResourceCarrierPlayer>& c) {
        c.Field("_maxStackText", &ResourceCarrierPlayer::_maxStackText);
        c.Field("_handsNotFreeText", &ResourceCarrierPlayer::_handsNotFreeText);
        c.Field("_resourceCarrierWarning", &ResourceCarrierPlayer::_resourceCarrierWarning);
        c.Field("_audioOnReceive", &ResourceCarrierPlayer::_audioOnReceive);
        c.Field("_audioOnGive", &ResourceCarrierPlayer::_audioOnGive);
    }
    static void Warning(engine::ClassBuilder<ResourceCarrierWarning>& c) {
        c.Field("_popUp", &ResourceCarrierWarning::_popUp);
        c.Field("_canvasGroup", &ResourceCarrierWarning::_canvasGroup);
        c.Field("_objectPunchScaleSettings", &ResourceCarrierWarning::_objectPunchScaleSettings);
        c.Field("_text", &ResourceCarrierWarning::_text);
        // Both methods are registered next to the fields so that content can refer to them by
        // name, which means that a search through the C++ callers alone does not show every use.
        c.Method("StartWarning", &ResourceCarrierWarning::StartWarning);
        c.Method("ResetPopUp", &ResourceCarrierWarning::ResetPopUp);
    }
    static void Holder(engine::ClassBuilder<ResourceStackHolder>& c) {
        c.Field("_unit", &ResourceStackHolder::_unit);
        c.Field("_stack", &ResourceStackHolder::_stack);
        c.Field("_allowOnlyOneType", &ResourceStackHolder::_allowOnlyOneType, false);
        c.Method("ClearStack", &ResourceStackHolder::ClearStack);
    }
    static void Display(engine::ClassBuilder<UI_ResourceStackHolderCapacityDisplay>& c) {
        c.Field("_notificationDisplay", &UI_ResourceStackHolderCapacityDisplay::_notificationDisplay);
        c.Field("_stackHolder", &UI_ResourceStackHolderCapacityDisplay::_stackHolder);
        c.Field("_maxCapacityAlertLocalPositionOffset",
                &UI_ResourceStackHolderCapacityDisplay::_maxCapacityAlertLocalPositionOffset, glm::vec3(0.0f));
    }
    // Content that leaves out both numbers gets a value of 0 per object and a starting amount of
    // 10.
    static void Initializer(engine::ClassBuilder<ResourceObjectStackInitializer>& c) {
        c.Field("_resource", &ResourceObjectStackInitializer::_resource);
        c.Field("_valuePerObject", &ResourceObjectStackInitializer::_valuePerObject, 0);
        c.Field("_startingAmount", &ResourceObjectStackInitializer::_startingAmount, 10);
        c.Method("InitializeStack", &ResourceObjectStackInitializer::InitializeStack);
    }
    static void SaveHandler(engine::ClassBuilder<ResourceObjectStackValueOnlySaveHandler>& c) {
        c.Field("_saveSystemKey", &ResourceObjectStackValueOnlySaveHandler::_saveSystemKey);
        c.Field("_resource", &ResourceObjectStackValueOnlySaveHandler::_resource);
        c.Field("_resourceStack", &ResourceObjectStackValueOnlySaveHandler::_resourceStack);
    }
};

namespace {
// The lambda runs during static initialisation, and its side effects are the point; the bool
// exists just to trigger it, hence maybe_unused. Since no other code names the variable, a linker
// may drop this object file from a static library unless something else pulls it in.
[[maybe_unused]] const bool kRegistered = [] {
    using engine::Component;
    engine::Register<FakeMultiStack, Component>("FakeMultiStack", &CarrierFields::Tray);
    // The base comes before the two classes that name it as their parent, so its entry already
    // exists when theirs are added.
    engine::Register<ResourceCarrierBase, Component>("ResourceCarrierBase", &CarrierFields::Base);
    engine::Register<ResourceCarrierPlayer, ResourceCarrierBase>("ResourceCarrierPlayer", &CarrierFields::Player);
    // Has no describe function because the assistant adds no content fields of its own to those of
    // the base.
    engine::Register<ResourceCarrierAssistant, ResourceCarrierBase>("ResourceCarrierAssistant");
    engine::Register<ResourceCarrierWarning, Component>("ResourceCarrierWarning", &CarrierFields::Warning);
    engine::Register<ResourceStackHolder, Component>("ResourceStackHolder", &CarrierFields::Holder);
    engine::Register<UI_ResourceStackHolderCapacityDisplay, Component>("UI_ResourceStackHolderCapacityDisplay",
                                                                       &CarrierFields::Display);
    engine::Register<ResourceObjectStackInitializer, Component>("ResourceObjectStackInitializer",
                                                                &CarrierFields::Initializer);
    engine::Register<ResourceObjectStackValueOnlySaveHandler, Component>("ResourceObjectStackValueOnlySaveHandler",
                                                                         &CarrierFields::SaveHandler);
    // Needs no description either: its one field is the map of running tweens, which is filled
    // during play and not by content.
    engine::Register<AnimatorLayerRaiser, Component>("AnimatorLayerRaiser");
    // These three are interfaces with pure virtual methods, so no object can be created from them;
    // they are registered as kinds, not as components with a parent class.
    engine::RegisterKind<IResourceHolder>("IResourceHolder");
    engine::RegisterKind<ICharacterLayerAnimator>("ICharacterLayerAnimator");
    engine::RegisterKind<INotificationDisplay>("INotificationDisplay");
    return true;
}();
}  // namespace

}  // namespace barkeep
