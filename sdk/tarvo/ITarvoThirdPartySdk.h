#pragma once
// What the facade hands every service adapter when it starts it, and the adapter interfaces.
//
// The privacy functions are the consent layer's answers (filled by the consent adapter; a
// function nobody filled answers false, or "" for the user id) plus the facade's transform.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace Olvar::TarvoSDK::Runtime::Tarvo_ {

struct TarvoPrivacyFunctions {
    // Consent for a service by consent template id or service name. (C++ callers cannot pass
    // the null argument the consent layer answers true for.)
    std::function<bool(std::string_view)> GetConsentByDpsTemplateIdOrName;
    std::function<std::string()> GetUserId;
    std::function<bool()> GetCcpaFlag;
    std::function<bool()> GetCoppaFlag;
    std::function<bool()> GetAttFlag;
    engine::Transform* sdkTransform = nullptr;

    bool Consent(std::string_view id) const { return GetConsentByDpsTemplateIdOrName && GetConsentByDpsTemplateIdOrName(id); }
    std::string UserId() const { return GetUserId ? GetUserId() : std::string(); }
    bool Ccpa() const { return GetCcpaFlag && GetCcpaFlag(); }
};

class ITarvoThirdPartySdk {
public:
    virtual ~ITarvoThirdPartySdk() = default;
    virtual std::string DpsTemplateIdOrName() const = 0;
    virtual void Initialize(const TarvoPrivacyFunctions& privacy) = 0;
};

class ITarvoThirdPartySdkAsyncInitialization {
public:
    virtual ~ITarvoThirdPartySdkAsyncInitialization() = default;
    // The privacy functions are taken by value: the routine outlives the call.
    virtual engine::Routine InitializeAsync(TarvoPrivacyFunctions privacy) = 0;
};

}  // namespace Olvar::TarvoSDK::Runtime::Tarvo_
