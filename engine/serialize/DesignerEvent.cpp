// Resolving designer calls through the class registry and running them.

#include "engine/serialize/DesignerEvent.h"

#include "engine/core/Log.h"
#include "engine/serialize/ClassRegistry.h"

namespace engine {

// Nothing is stored until every check has passed, so each entry in calls_ has its method resolved.
// InvokeCalls relies on this and uses `owner` and `info` without testing them.
std::string DesignerEventBase::TryAddCall(Object* target, std::string method, CallArgMode mode, MethodArg constant) {
    if (!target) return "the call has no target";
    const ClassInfo* cls = ClassRegistry::Instance().ClassOf(*target);
    const ClassInfo* owner = nullptr;
    const MethodInfo* info = cls ? cls->FindMethod(method, &owner) : nullptr;
    if (!info) {
        return "unknown method '" + method + "' on " + FullName(*target) + " '" + target->LogName() + "'";
    }
    ArgType given = ArgType::None;
    if (mode == CallArgMode::Dynamic) given = DynamicArgType();
    if (mode == CallArgMode::Constant) given = constant.type;
    // The types must match exactly, with no conversion: an int constant 1 is refused by a method
    // taking a float. None mode fits only a method without an argument.
    if (given != info->arg) {
        std::string what = mode == CallArgMode::Dynamic ? "the event's argument (" + std::string(ToString(given)) + ")"
                                                        : std::string(ToString(given));
        return "method '" + method + "' takes " + info->argTypeName + ", but the call gives " + what;
    }
    // Only a constant object can be checked now; a dynamic one is not known until the event is
    // invoked.
    if (mode == CallArgMode::Constant && given == ArgType::Object && info->acceptsObject &&
        !info->acceptsObject(Object::Find(constant.object))) {
        return "method '" + method + "' takes " + info->argTypeName + ", which the given object is not";
    }
    DesignerCall call;
    call.target = target->Id();
    call.method = std::move(method);
    call.mode = mode;
    if (mode == CallArgMode::Constant) call.constant = std::move(constant);
    call.owner = owner;
    call.info = info;
    calls_.push_back(std::move(call));
    return {};
}

bool DesignerEventBase::AddCall(Object* target, std::string method, CallArgMode mode, MethodArg constant) {
    std::string reason = TryAddCall(target, std::move(method), mode, std::move(constant));
    if (reason.empty()) return true;
    Log::Error("designer event: " + reason + " (call dropped)");
    return false;
}

void DesignerEventBase::InvokeCalls(const MethodArg& dynamicArg) const {
    if (calls_.empty()) return;
    // A call may change this event's list; run over a copy.
    const std::vector<DesignerCall> calls = calls_;
    for (const DesignerCall& call : calls) {
        // The target is looked up again for each call, because it may have gone since the call was
        // added, or through an earlier call in this same run.
        Object* target = Object::Find(call.target);
        if (!target) continue;
        // The method expects the target's address as the class it was found on, which can differ
        // from the Object pointer.
        void* self = call.owner->SelfOf(target);
        if (!self) continue;
        static const MethodArg kNone;
        const MethodArg& arg =
            call.mode == CallArgMode::Dynamic ? dynamicArg : (call.mode == CallArgMode::Constant ? call.constant : kNone);
        call.info->invoke(self, arg);
    }
}

}  // namespace engine
