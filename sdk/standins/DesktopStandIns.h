#pragma once
// The adapters of the outside services a desktop cannot have (crash/analytics, game analytics,
// attribution, social, ad mediation). Each registers in the facade's slots as a device build's
// adapter does, so the start-up order and the game's calls are the same; what they do is what
// the adapters do in the editor: start at once, log, and answer every ad query and show with
// success. Traces of the calls they receive go to the debug log.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "sdk/tarvo/ITarvoThirdPartySdk.h"

namespace Olvar::TarvoSDK::Runtime::Firebase_ {
class TarvoFirebase : public engine::Component, public Tarvo_::ITarvoThirdPartySdkAsyncInitialization {
public:
    void OnCreate() override;
    std::string DpsTemplateIdOrName() const { return "uNl9XGnZC"; }
    engine::Routine InitializeAsync(Tarvo_::TarvoPrivacyFunctions privacy) override;
};
}  // namespace Olvar::TarvoSDK::Runtime::Firebase_

namespace Olvar::TarvoSDK::Runtime::GameAnalytics_ {
class TarvoGameAnalytics : public engine::Component, public Tarvo_::ITarvoThirdPartySdk {
public:
    void OnCreate() override;
    std::string DpsTemplateIdOrName() const override { return "bQTbuxnTb"; }
    void Initialize(const Tarvo_::TarvoPrivacyFunctions& privacy) override;
};
}  // namespace Olvar::TarvoSDK::Runtime::GameAnalytics_

namespace Olvar::TarvoSDK::Runtime::AppsFlyer_ {
class TarvoAppsFlyer : public engine::Component, public Tarvo_::ITarvoThirdPartySdk {
public:
    void OnCreate() override;
    std::string DpsTemplateIdOrName() const override { return "Gx9iMF__f"; }
    void Initialize(const Tarvo_::TarvoPrivacyFunctions& privacy) override;
};
}  // namespace Olvar::TarvoSDK::Runtime::AppsFlyer_

namespace Olvar::TarvoSDK::Runtime::FacebookSDK_ {
class TarvoFacebookSDK : public engine::Component, public Tarvo_::ITarvoThirdPartySdk {
public:
    void OnCreate() override;
    std::string DpsTemplateIdOrName() const override { return "ocv9HNX_g"; }
    void Initialize(const Tarvo_::TarvoPrivacyFunctions& privacy) override;
};
}  // namespace Olvar::TarvoSDK::Runtime::FacebookSDK_

namespace Olvar::TarvoSDK::Runtime::MaxSdk_ {
class TarvoMaxSdk : public engine::Component, public Tarvo_::ITarvoThirdPartySdkAsyncInitialization {
public:
    void OnCreate() override;
    std::string DpsTemplateIdOrName() const { return "fHczTMzX8"; }
    engine::Routine InitializeAsync(Tarvo_::TarvoPrivacyFunctions privacy) override;
};
}  // namespace Olvar::TarvoSDK::Runtime::MaxSdk_
