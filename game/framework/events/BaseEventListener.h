#pragma once
// Base of components that subscribe to something and let the designer choose when:
//   CreateDestroy  subscribe at creation; the base never unsubscribes (the subclass does)
//   StartDestroy   subscribe at start, unsubscribe at destruction (keeps reacting while disabled)
//   EnableDisable  subscribe on every enable, unsubscribe on every disable
// Subclasses that override a handler call the base's handler to keep this timing.

#include <cstdint>

#include "engine/core/Component.h"

namespace barkeep {

class BaseEventListener : public engine::Component {
public:
    enum class EventSubscribeMethod : int32_t { CreateDestroy = 0, StartDestroy = 1, EnableDisable = 2 };

    EventSubscribeMethod SubscribeMethod() const { return _subscribeMethod; }
    // Takes effect at the next lifecycle step that the new mode acts on.
    void SetSubscribeMethod(EventSubscribeMethod method) { _subscribeMethod = method; }

    virtual void SubscribeToEvents() = 0;
    virtual void UnsubscribeToEvents() = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct BaseEventListenerFields;
    EventSubscribeMethod _subscribeMethod = EventSubscribeMethod::EnableDisable;
};

}  // namespace barkeep
