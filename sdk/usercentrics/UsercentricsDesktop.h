#pragma once
// The desktop stand-in of the consent-management service: the answers are kept in the consent
// store; when none are stored the service must collect consent, and its first-layer dialog is
// the consent screen (a template copied into the window). Where nobody can answer (headless,
// autoplay), the dialog is not shown: every non-essential service is without consent for this
// run, nothing is stored, and the next run with a window asks.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/serialize/TemplateRef.h"
#include "sdk/usercentrics/ConsentRecord.h"
#include "sdk/usercentrics/ConsentStore.h"

namespace engine {
class Transform;
class SceneObject;
}  // namespace engine

namespace Olvar::TarvoSDK::Runtime::Usercentrics_ {

class UsercentricsDesktop {
public:
    explicit UsercentricsDesktop(ConsentStore store = ConsentStore()) : store_(std::move(store)) {}

    // Reads the stored answers.
    void Initialize();
    bool ShouldCollectConsent() const { return !stored_.has_value(); }
    std::vector<ConsentRecord> StoredConsents() const { return stored_ ? stored_->consents : std::vector<ConsentRecord>{}; }
    const std::string& ControllerId() const { return controllerId_; }
    bool CcpaOptOut() const { return stored_ && stored_->ccpaOptOut; }

    using Dismissed = std::function<void(std::vector<ConsentRecord>)>;
    // Shows the consent screen under `parent` when someone can answer; the answers are stored
    // and passed on. Otherwise (or when the screen cannot be made) passes on the no-consent
    // answers at once without storing them; `why` says which in the log.
    void ShowFirstLayer(engine::Transform& parent, const engine::TemplateRef& screen, const std::vector<ConsentService>& services,
                        bool canAsk, Dismissed onDismiss);

    // The records of "deny": essential services only.
    static std::vector<ConsentRecord> NoConsent(const std::vector<ConsentService>& services);

private:
    ConsentStore store_;
    std::optional<StoredConsent> stored_;
    std::string controllerId_;
    engine::Handle<engine::SceneObject> screenObject_;
};

}  // namespace Olvar::TarvoSDK::Runtime::Usercentrics_
