#pragma once
// Designer events: a list of calls set up in content (target object, method name, argument),
// resolved once through the class registry, followed by run-time listeners added in code.
// Invoke runs the calls in list order, skipping those whose target is gone, then the listeners.
//
// Argument modes: none; "dynamic" (the event's own argument is passed on); or a constant
// int/float/string/bool/object reference. Targets are scene objects (built-in methods such as
// SetActive(bool)), components or data assets.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/serialize/MethodArg.h"

namespace engine {

class ClassInfo;
struct MethodInfo;

enum class CallArgMode { None, Dynamic, Constant };

struct DesignerCall {
    ObjectId target;
    std::string method;
    CallArgMode mode = CallArgMode::None;
    MethodArg constant;  // used in Constant mode
    // Resolved when the call was added.
    const ClassInfo* owner = nullptr;
    const MethodInfo* info = nullptr;
};

class DesignerEventBase {
public:
    DesignerEventBase() = default;
    virtual ~DesignerEventBase() = default;
    DesignerEventBase(const DesignerEventBase&) = delete;
    DesignerEventBase& operator=(const DesignerEventBase&) = delete;
    DesignerEventBase(DesignerEventBase&&) noexcept = default;
    DesignerEventBase& operator=(DesignerEventBase&&) noexcept = default;

    // Resolves a call and appends it. Returns an empty string on success; otherwise the reason
    // (unknown method, argument type mismatch, missing target) and the call is not added.
    std::string TryAddCall(Object* target, std::string method, CallArgMode mode, MethodArg constant = {});
    // Same, logging the reason as an error.
    bool AddCall(Object* target, std::string method, CallArgMode mode = CallArgMode::None, MethodArg constant = {});
    const std::vector<DesignerCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

    // The type of the event's own argument (None for DesignerEvent<>).
    virtual ArgType DynamicArgType() const = 0;

protected:
    void InvokeCalls(const MethodArg& dynamicArg) const;

private:
    std::vector<DesignerCall> calls_;
};

template <class... Arg>
class DesignerEvent final : public DesignerEventBase {
    static_assert(sizeof...(Arg) <= 1, "designer events carry at most one argument");

public:
    DesignerEvent() = default;
    DesignerEvent(DesignerEvent&&) noexcept = default;
    DesignerEvent& operator=(DesignerEvent&&) noexcept = default;

    ArgType DynamicArgType() const override {
        if constexpr (sizeof...(Arg) == 0) {
            return ArgType::None;
        } else {
            return detail::ArgTypeOf<Arg...>();
        }
    }

    void Invoke(Arg... arg) const {
        if constexpr (sizeof...(Arg) == 0) {
            InvokeCalls(MethodArg{});
        } else {
            InvokeCalls(detail::ToMethodArg(arg...));
        }
        if (listeners_) listeners_->Raise(arg...);
    }

    EventToken AddListener(std::function<void(Arg...)> handler) { return Listeners().Subscribe(std::move(handler)); }
    EventToken AddListener(const Object& owner, std::function<void(Arg...)> handler) {
        return Listeners().Subscribe(owner, std::move(handler));
    }
    template <class C, class R, class... P>
    EventToken AddListener(C* object, R (C::*member)(P...)) {
        return Listeners().Subscribe(object, member);
    }
    bool RemoveListener(EventToken token) { return listeners_ && listeners_->Unsubscribe(token); }
    template <class C, class R, class... P>
    bool RemoveListener(C* object, R (C::*member)(P...)) {
        return listeners_ && listeners_->Unsubscribe(object, member);
    }
    void RemoveAllListeners() { listeners_.reset(); }
    size_t ListenerCount() const { return listeners_ ? listeners_->Count() : 0; }

private:
    Event<Arg...>& Listeners() {
        if (!listeners_) listeners_ = std::make_unique<Event<Arg...>>();
        return *listeners_;
    }
    std::unique_ptr<Event<Arg...>> listeners_;
};

}  // namespace engine
