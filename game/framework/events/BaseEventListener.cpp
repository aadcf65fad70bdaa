/*
 * Routes the lifecycle callbacks to the two pure virtual methods, with each handler acting only in
 * the mode it belongs to. The mode is read afresh at every callback instead of being fixed at the
 * first subscription.
 */
#include "game/framework/events/BaseEventListener.h"

#include "engine/serialize/ClassRegistry.h"

namespace barkeep {

void BaseEventListener::OnCreate() {
    if (_subscribeMethod == EventSubscribeMethod::CreateDestroy) SubscribeToEvents();
}

void BaseEventListener::OnStart() {
    if (_subscribeMethod == EventSubscribeMethod::StartDestroy) SubscribeToEvents();
}

void BaseEventListener::OnEnable() {
    if (_subscribeMethod == EventSubscribeMethod::EnableDisable) SubscribeToEvents();
}

void BaseEventListener::OnDisable() {
    if (_subscribeMethod == EventSubscribeMethod::EnableDisable) UnsubscribeToEvents();
}

// No record is kept of whether SubscribeToEvents ran, so an UnsubscribeToEvents override has to
// cope with a call that had no subscription before it, for instance when the mode was switched
// after start.
void BaseEventListener::OnDestroy() {
    if (_subscribeMethod == EventSubscribeMethod::StartDestroy) UnsubscribeToEvents();
}

struct BaseEventListenerFields {
    static void Describe(engine::ClassBuilder<BaseEventListener>& c) {
        c.Field("_subscribeMethod", &BaseEventListener::_subscribeMethod,
                BaseEventListener::EventSubscribeMethod::EnableDisable);
    }
};

namespace {
[[maybe_unused]] const bool kRegistered =
    (engine::Register<BaseEventListener, engine::Component>("BaseEventListener", &BaseEventListenerFields::Describe),
     true);
}  // namespace

}  // namespace barkeep
