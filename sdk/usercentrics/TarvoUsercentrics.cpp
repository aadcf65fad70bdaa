/*
 * Connects the consent service to the SDK facade. OnCreate installs the callbacks; InitGdpr then
 * loads the stored answers or has the dialog collect them, and ends once _consents is filled.
 * Consent lookups read _consents, while the user id and the CCPA flag come from the service, so
 * all of them are meaningful only after InitGdpr has got that far.
 */
#include "sdk/usercentrics/TarvoUsercentrics.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/serialize/ClassRegistry.h"
#include "sdk/tarvo/Tarvo.h"
#include "sdk/tarvo/TarvoLog.h"
#include "sdk/tarvo/TarvoRunSettings.h"

namespace Olvar::TarvoSDK::Runtime::Usercentrics_ {

using Tarvo_::Tarvo;
using Tarvo_::TarvoBool;
using Tarvo_::TarvoLog;

void TarvoUsercentrics::OnCreate() {
    // The facade's slots are static and can outlive this component, so they capture a handle and
    // not the raw pointer. Once the handle gives null, the slots answer with an empty routine,
    // false or an empty string.
    engine::Handle<TarvoUsercentrics> self(this);
    Tarvo::FuncPrivacyGdprPopup = [self](engine::Transform* t) {
        TarvoUsercentrics* s = self.Get();
        return s ? s->InitGdpr(t) : engine::Routine();
    };
    Tarvo::FuncPrivacyGetConsentByDpsTemplateIdOrName = [self](std::string_view id) {
        TarvoUsercentrics* s = self.Get();
        return s && s->GetConsentByTemplateIdOrName(id);
    };
    Tarvo::FuncPrivacyGetUserId = [self] {
        TarvoUsercentrics* s = self.Get();
        return s ? s->GetUserId() : std::string();
    };
    Tarvo::FuncPrivacyGetCcpaFlag = [self] {
        TarvoUsercentrics* s = self.Get();
        return s && s->GetCcpaFlag();
    };
    Tarvo::FuncPrivacyGetCoppaFlag = [self] {
        TarvoUsercentrics* s = self.Get();
        return s && s->GetCoppaFlag();
    };
    Tarvo::FuncPrivacyGetAttFlag = [self] {
        TarvoUsercentrics* s = self.Get();
        return s && s->GetAttFlag();
    };
}

engine::Routine TarvoUsercentrics::InitGdpr(engine::Transform* sdkTransform) {
    TarvoLog(*this, ".InitGdpr start");
    engine::World& world = GetWorld();
    engine::SceneObject& serviceObject = world.CreateObject("Usercentrics");
    serviceObject_ = engine::Handle<engine::SceneObject>(&serviceObject);
    // Has to run before ShouldCollectConsent, which only tests whether this call loaded any
    // answers.
    service_.Initialize();
    TarvoLog(*this, ".InitGdpr consent service initialisation started");
    if (service_.ShouldCollectConsent()) {
        const bool canAsk = Tarvo_::GetTarvoRunSettings().canAskUser;
        // The callback may run before ShowFirstLayer returns, when there is nobody to ask or the
        // screen cannot be made, or many frames later at a button press. It captures this
        // directly, so the component must still exist when the dialog is answered.
        service_.ShowFirstLayer(serviceObject.GetTransform(), _consentScreen, _services, canAsk,
                                [this, canAsk](std::vector<ConsentRecord> records) {
                                    // The records are in place before the flag is set, because the
                                    // flag is what lets the routine below go on.
                                    _consents = std::move(records);
                                    _initializedGdpr = true;
                                    TarvoLog(*this, canAsk ? ".InitGdpr initialisation ended through the consent dialog"
                                                           : ".InitGdpr initialisation ended without the consent dialog "
                                                             "(nobody to ask): no service has consent");
                                });
    } else {
        _consents = service_.StoredConsents();
        _initializedGdpr = true;
        TarvoLog(*this, ".InitGdpr initialisation ended from the stored consents");
    }
    while (!_initializedGdpr) co_await engine::WaitSeconds{0.1f};
    // Looked up again through the handle, because the object may have been destroyed while the
    // routine was waiting.
    if (engine::SceneObject* object = serviceObject_.Get(); object && sdkTransform)
        object->GetTransform().SetParent(sdkTransform, false);
    TarvoLog(*this, ".InitGdpr end");
    for (const ConsentRecord& r : _consents)
        TarvoLog(*this, " dataProcessor: " + r.dataProcessor + " , templateId: " + r.templateId + " , status: " +
                            TarvoBool(r.status) + " , version: " + r.version + " , isEssential: " + TarvoBool(r.isEssential));
}

// The first record whose template id or name matches decides, even if a later one matches too. An
// unknown service, or a call made before the records arrive, gives false, the same answer as a
// refusal.
bool TarvoUsercentrics::GetConsentByTemplateIdOrName(std::string_view templateIdOrName) {
    bool result = false;
    for (const ConsentRecord& r : _consents) {
        if (r.templateId == templateIdOrName || r.dataProcessor == templateIdOrName) {
            result = r.status;
            break;
        }
    }
    TarvoLog(*this, ".GetConsentByTemplateIdOrName templateIdOrName: " + std::string(templateIdOrName) +
                        " , result: " + TarvoBool(result));
    return result;
}

std::string TarvoUsercentrics::GetUserId() {
    const std::string id = service_.ControllerId();
    TarvoLog(*this, ".GetUserId result: " + id);
    return id;
}

bool TarvoUsercentrics::GetCcpaFlag() {
    // False when no answers are stored, including in a run that went on without asking.
    const bool flag = service_.CcpaOptOut();
    TarvoLog(*this, ".GetCcpaFlag result: " + std::string(TarvoBool(flag)));
    return flag;
}

// The answer is fixed; no setting or stored record affects it.
bool TarvoUsercentrics::GetCoppaFlag() {
    TarvoLog(*this, ".GetCoppaFlag result: False");
    return false;
}

bool TarvoUsercentrics::GetAttFlag() {
    TarvoLog(*this, ".GetAttFlag result: " + std::string(TarvoBool(_attStatus)));
    return _attStatus;
}

// The strings are the names under which designer data fills these members, so renaming one cuts it
// off from existing content.
struct TarvoUsercentricsFields {
    static void Service(engine::ClassBuilder<ConsentService>& c) {
        c.Field("TemplateId", &ConsentService::TemplateId);
        c.Field("DataProcessor", &ConsentService::DataProcessor);
        c.Field("Version", &ConsentService::Version);
        c.Field("IsEssential", &ConsentService::IsEssential, false);
    }
    static void Fields(engine::ClassBuilder<TarvoUsercentrics>& c) {
        c.Field("_services", &TarvoUsercentrics::_services);
        c.Field("_consentScreen", &TarvoUsercentrics::_consentScreen);
    }
};

namespace {
// Runs during static initialisation, so both types are registered before main starts. The constant
// exists just to trigger the call.
[[maybe_unused]] const bool kRegistered = [] {
    engine::Register<ConsentService, void>("ConsentService", &TarvoUsercentricsFields::Service);
    engine::Register<TarvoUsercentrics, engine::Component>("TarvoUsercentrics", &TarvoUsercentricsFields::Fields);
    return true;
}();
}  // namespace

}  // namespace Olvar::TarvoSDK::Runtime::Usercentrics_
