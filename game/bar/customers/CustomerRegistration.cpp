// Content names of the customer classes and their designer fields.

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveCharacter.h"
#include "engine/serialize/ClassRegistry.h"
#include "game/bar/customers/CharAnimatorManager.h"
#include "game/bar/customers/CustomerAlertBox.h"
#include "game/bar/customers/CustomerBase.h"
#include "game/bar/customers/CustomerVisual.h"
#include "game/bar/queue/QueueCustomer.h"
#include "game/bar/timerview/UI_TimerView.h"
#include "game/framework/triggers/SimpleTrigger.h"
#include "game/bar/tables/SeatBase.h"
#include "game/framework/resourceobjects/BarResource.h"

namespace barkeep {

// Publishes the customer classes to the engine's class registry under the names content uses. Each
// Describe-style function lists a class's fields and callable methods on a builder, and a static
// initializer at the end hands those functions to engine::Register. The strings are the link to
// content, so renaming a C++ member is harmless while its string stays the same, but changing a
// string breaks whatever refers to it.
struct CustomerBaseFields {
    static void Describe(engine::ClassBuilder<CustomerBase>& c) {
        using C = CustomerBase;
        c.Field("_modifySpeedOnDrunk", &C::_modifySpeedOnDrunk);
        c.Field("_queueCustomer", &C::_queueCustomer);
        c.Field("_charAnimatorManager", &C::_charAnimatorManager);
        c.Field("_drunkCustomerParticle", &C::_drunkCustomerParticle);
        c.Field("_agent", &C::_agent);
        c.Field("_customerAlertBox", &C::_customerAlertBox);
        c.Field("_sittingMoveTweenSettings", &C::_sittingMoveTweenSettings);
        c.Field("_sittingRotationTime", &C::_sittingRotationTime, 0.25f);
        c.Field("_sittingRotationEase", &C::_sittingRotationEase, engine::Ease::Linear);
        c.Field("_moneyDropCountNearTableArray", &C::_moneyDropCountNearTableArray);
        c.Field("_requestableDrinksList", &C::_requestableDrinksList);
        c.Field("_skinnedMeshRenderer", &C::_skinnedMeshRenderer);
        c.Field("_madParticle", &C::_madParticle);
        c.Field("_scareParticleObject", &C::_scareParticleObject);
        // Even with 0 the calm period lasts one frame, because Stressing compares with <= and
        // returns after adding the first frame's time.
        c.Field("_preStressPrepareTime", &C::_preStressPrepareTime, 0.0f);
        c.Field("_stressingTimeRange", &C::_stressingTimeRange, glm::ivec2(10, 20));
        c.Field("_canStressBoolAsset", &C::_canStressBoolAsset);
        c.Field("_extraTimeForStressing", &C::_extraTimeForStressing);
        c.Field("_happyParticleObject", &C::_happyParticleObject);
        c.Field("_resourceHoldPoint", &C::_resourceHoldPoint);
        c.Field("_resourceJumpToHandSettings", &C::_resourceJumpToHandSettings);
        c.Field("_drinkingTime", &C::_drinkingTime, 3.0f);
        c.Field("_nextDrinkRequestChance", &C::_nextDrinkRequestChance, 0);
        c.Field("_totalDrinkRequestCount", &C::_totalDrinkRequestCount, 1);
        c.Field("_moneyIncreaser", &C::_moneyIncreaser);
        c.Field("_moneyDropDelayTime", &C::_moneyDropDelayTime, 0.1f);
        // Compared with the used share of patience, which runs from 0 to about 1. At 1.0 the score
        // is cut only when patience is fully used; 0.8 would cut it from 80 percent on.
        c.Field("_needabilityScoreLimiter", &C::_needabilityScoreLimiter, 1.0f);
        // ConfigureToilets overwrites this value, the toilets money count, the relieving time and
        // the toilet patience range, so the values given here hold only until it is called.
        c.Field("_toiletProbability", &C::_toiletProbability, 0);
        c.Field("_moneyDropCountNearToiletsComplex", &C::_moneyDropCountNearToiletsComplex);
        c.Field("_gebinebaSeconds", &C::_gebinebaSeconds, 3.0f);
        // Whole seconds, drawn anew each time the customer joins a toilets line, and replacing the
        // stressing time used until then.
        c.Field("_toiletPatienceTimeRange", &C::_toiletPatienceTimeRange, glm::ivec2(20, 30));
        c.Field("_gebinebaParticle", &C::_gebinebaParticle);
        c.Field("_doorOpenerObject", &C::_doorOpenerObject);
        c.Field("_fightingTutorialCameraSettings", &C::_fightingTutorialCameraSettings);
        c.Field("_kickTrigger", &C::_kickTrigger);
        c.Field("_jumpOnBodyguardHandSettings", &C::_jumpOnBodyguardHandSettings);
        c.Field("_waitSecondsOnRandomAngryPoint", &C::_waitSecondsOnRandomAngryPoint, 0.5f);
        c.Field("_arrowAlertObject", &C::_arrowAlertObject);
        c.Field("_singleCustomerKickTimerView", &C::_singleCustomerKickTimerView);
        // Also the divisor for the kick timers: with 3, successive kicks show about 0.33, 0.67 and
        // then 1, where the customer calms down.
        c.Field("_kickReceiveCountToStopAngriness", &C::_kickReceiveCountToStopAngriness, 3);
        c.Field("_slapHitParticle", &C::_slapHitParticle);
        // Methods registered by name can be called from content without a C++ reference, so a
        // search for callers in the code may find none. Their names must be kept in step with the
        // content that calls them.
        c.Method("StartStressing", &C::StartStressing);
        c.Method("ChooseNextFightStateAfterHitReceive", &C::ChooseNextFightStateAfterHitReceive);
        // Clears the latch that blocks further kicks; while it stays set, ReceiveKick ignores the
        // kicker.
        c.Method("TurnOnKickReceiving", &C::TurnOnKickReceiving);
        c.Method("FinishDrinking", &C::FinishDrinking);
    }
};

// Kept apart from the customer's own fields because the animator manager is a separate component,
// found through _charAnimatorManager.
struct CharAnimatorManagerFields {
    static void Describe(engine::ClassBuilder<CharAnimatorManager>& c) {
        c.Field("_animator", &CharAnimatorManager::_animator);
        c.Field("_animationTransitionSpeed", &CharAnimatorManager::_animationTransitionSpeed, 0.25f);
    }
};

// Groups the describers of two small components. They have different builder types, so each has
// its own function and is registered separately below.
struct CustomerPartsFields {
    static void Visual(engine::ClassBuilder<CustomerVisual>& c) {
        c.Field("_customerSkinnedMeshRenderer", &CustomerVisual::_customerSkinnedMeshRenderer);
        c.Field("_customerMeshesList", &CustomerVisual::_customerMeshesList);
        c.Field("_character", &CustomerVisual::_character);
        c.Field("_customerColorsList", &CustomerVisual::_customerColorsList);
    }
    static void AlertBox(engine::ClassBuilder<CustomerAlertBox>& c) {
        c.Field("_alertbox", &CustomerAlertBox::_alertbox);
        c.Method("SetActiveAlertBox", &CustomerAlertBox::SetActiveAlertBox);
    }
};

namespace {
// The lambda runs during static initialization, and the constant exists only to trigger it.
// Nothing reads its value, hence the maybe_unused attribute that keeps the compiler from warning.
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<CustomerBase, engine::Component>("CustomerBase", &CustomerBaseFields::Describe);
    // Registered with CustomerBase as its base and no describer, so it adds no fields or methods
    // of its own here.
    engine::Register<BarCustomer, CustomerBase>("BarCustomer");
    engine::Register<CharAnimatorManager, engine::Component>("CharAnimatorManager",
                                                            &CharAnimatorManagerFields::Describe);
    engine::Register<CustomerVisual, engine::Component>("CustomerVisual", &CustomerPartsFields::Visual);
    engine::Register<CustomerAlertBox, engine::Component>("CustomerAlertBox", &CustomerPartsFields::AlertBox);
    return true;
}();
}  // namespace

}  // namespace barkeep
