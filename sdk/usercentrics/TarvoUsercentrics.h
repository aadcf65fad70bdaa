#pragma once
// The SDK adapter of the consent layer. When created it fills the facade's privacy slots; its
// InitGdpr is the privacy step of the start-up: it reads the stored answers or shows the consent
// screen, and the facade waits for it before any other service starts. Lookups answer from the
// records of this run.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/serialize/TemplateRef.h"
#include "sdk/usercentrics/ConsentRecord.h"
#include "sdk/usercentrics/UsercentricsDesktop.h"

namespace engine {
class Transform;
}

namespace Olvar::TarvoSDK::Runtime::Usercentrics_ {

class TarvoUsercentrics : public engine::Component {
public:
    void OnCreate() override;

    engine::Routine InitGdpr(engine::Transform* sdkTransform);
    bool GetConsentByTemplateIdOrName(std::string_view templateIdOrName);
    std::string GetUserId();
    bool GetCcpaFlag();
    bool GetCoppaFlag();
    bool GetAttFlag();

    bool InitializedGdpr() const { return _initializedGdpr; }
    const std::vector<ConsentRecord>& Consents() const { return _consents; }

    // Designer data: the services the consent screen asks about, and the screen.
    std::vector<ConsentService> _services;
    engine::TemplateRef _consentScreen;

private:
    bool _initializedGdpr = false;
    [[maybe_unused]] bool _initializedAtt = false;  // not used on this platform
    bool _attStatus = false;       // never set on this platform
    std::vector<ConsentRecord> _consents;
    UsercentricsDesktop service_;
    engine::Handle<engine::SceneObject> serviceObject_;
};

}  // namespace Olvar::TarvoSDK::Runtime::Usercentrics_
