/*
 * Fills the facade's static slots with callbacks that log instead of contacting a service. The
 * adapters register in OnCreate, so they must be created before the facade reaches the stage that
 * reads their slot. Analytics and social adapters append to lists and can coexist, while
 * attribution and mediation assign single slots, where the last adapter created wins. Ad queries
 * and shows report success within the call itself.
 */
#include "sdk/standins/DesktopStandIns.h"

#include "engine/serialize/ClassRegistry.h"
#include "sdk/tarvo/Tarvo.h"
#include "sdk/tarvo/TarvoLog.h"

namespace Olvar::TarvoSDK::Runtime {

using Tarvo_::Tarvo;
using Tarvo_::TarvoLog;

namespace {

// Level and custom-event actions that only trace what the service would have received.
template <class Adapter>
void RegisterEventTraces(Adapter& adapter, bool withMaps) {
    // The callbacks sit in static slots and may outlive this adapter, so they hold a handle and
    // look it up on each call; when it yields null the trace is dropped.
    engine::Handle<Adapter> self(&adapter);
    auto trace = [self](const std::string& what) {
        if (Adapter* a = self.Get()) TarvoLog(*a, " (desktop stand-in) " + what, engine::LogLevel::Debug);
    };
    Tarvo::ActionsAnalyticsLevelStart.push_back([trace](int l) { trace("level start " + std::to_string(l)); });
    Tarvo::ActionsAnalyticsLevelComplete.push_back([trace](int l) { trace("level complete " + std::to_string(l)); });
    Tarvo::ActionsAnalyticsLevelFail.push_back([trace](int l) { trace("level fail " + std::to_string(l)); });
    Tarvo::ActionsAnalyticsCustomEvent.push_back([trace](const std::string& key, float) { trace("event " + key); });
    // TarvoFirebase passes true and TarvoGameAnalytics false, so with both present an event with a
    // parameter map leaves one trace and a plain event leaves two.
    if (withMaps)
        Tarvo::ActionsAnalyticsCustomEventDictionary.push_back(
            [trace](const std::string& key, const Tarvo_::TarvoJson&) { trace("event " + key); });
}

}  // namespace

namespace Firebase_ {
void TarvoFirebase::OnCreate() {
    engine::Handle<TarvoFirebase> self(this);
    // The facade awaits whatever this returns, so when the adapter is gone an empty Routine is
    // handed back in place of its own.
    Tarvo::ActionsAnalyticsInitAsync.push_back([self](Tarvo_::TarvoPrivacyFunctions p) {
        TarvoFirebase* s = self.Get();
        return s ? s->InitializeAsync(std::move(p)) : engine::Routine();
    });
    RegisterEventTraces(*this, true);
}
// The privacy argument is unnamed because no consent is read here. co_return is what makes this
// body a coroutine, as nothing in it is awaited.
engine::Routine TarvoFirebase::InitializeAsync(Tarvo_::TarvoPrivacyFunctions) {
    TarvoLog(*this, ".InitializeAsync start");
    TarvoLog(*this, ".InitializeAsync the crash/analytics service does not exist on the desktop; nothing is sent");
    TarvoLog(*this, ".InitializeAsync end");
    co_return;
}
}  // namespace Firebase_

namespace GameAnalytics_ {
void TarvoGameAnalytics::OnCreate() {
    engine::Handle<TarvoGameAnalytics> self(this);
    // This goes into the synchronous list, which the facade runs to its end before the awaited
    // one, so this adapter starts before TarvoFirebase whatever their creation order.
    Tarvo::ActionsAnalyticsInit.push_back([self](const Tarvo_::TarvoPrivacyFunctions& p) {
        if (TarvoGameAnalytics* s = self.Get()) s->Initialize(p);
    });
    RegisterEventTraces(*this, false);
}
void TarvoGameAnalytics::Initialize(const Tarvo_::TarvoPrivacyFunctions&) {
    TarvoLog(*this, ".Initialize the game-analytics service does not exist on the desktop; nothing is sent");
}
}  // namespace GameAnalytics_

namespace AppsFlyer_ {
void TarvoAppsFlyer::OnCreate() {
    engine::Handle<TarvoAppsFlyer> self(this);
    Tarvo::ActionAttributionInit = [self](const Tarvo_::TarvoPrivacyFunctions& p) {
        if (TarvoAppsFlyer* s = self.Get()) s->Initialize(p);
    };
    // One handler serves both revenue slots. It logs the network name and ignores the other two
    // arguments.
    auto revenue = [self](const std::string& network, double, const std::string&) {
        if (TarvoAppsFlyer* s = self.Get()) TarvoLog(*s, " (desktop stand-in) ad revenue of " + network, engine::LogLevel::Debug);
    };
    Tarvo::ActionAttributionAdRevenueEventIronSource = revenue;
    Tarvo::ActionAttributionAdRevenueEventMaxSdk = revenue;
}
void TarvoAppsFlyer::Initialize(const Tarvo_::TarvoPrivacyFunctions&) {
    TarvoLog(*this, ".Initialize the attribution service does not exist on the desktop; no attribution is reported");
}
}  // namespace AppsFlyer_

namespace FacebookSDK_ {
void TarvoFacebookSDK::OnCreate() {
    engine::Handle<TarvoFacebookSDK> self(this);
    Tarvo::ActionsSocialsInit.push_back([self](const Tarvo_::TarvoPrivacyFunctions& p) {
        if (TarvoFacebookSDK* s = self.Get()) s->Initialize(p);
    });
}
void TarvoFacebookSDK::Initialize(const Tarvo_::TarvoPrivacyFunctions&) {
    TarvoLog(*this, ".Initialize the social service does not exist on the desktop");
}
}  // namespace FacebookSDK_

namespace MaxSdk_ {
void TarvoMaxSdk::OnCreate() {
    engine::Handle<TarvoMaxSdk> self(this);
    // The facade awaits this slot only while ActionMediationInit is empty; a filled synchronous
    // slot would keep this adapter from starting.
    Tarvo::ActionMediationInitAsync = [self](Tarvo_::TarvoPrivacyFunctions p) {
        TarvoMaxSdk* s = self.Get();
        return s ? s->InitializeAsync(std::move(p)) : engine::Routine();
    };
    // As in the editor: every query and show succeeds at once; banners do nothing.
    auto succeed = [](Tarvo_::TarvoAction onSuccess, Tarvo_::TarvoFailAction) {
        // Calling an empty std::function throws, so the test lets callers pass no success
        // callback. The callback runs before the facade's call returns, so callers must cope with
        // an immediate answer.
        if (onSuccess) onSuccess();
    };
    Tarvo::ActionMediationHasInterstitial = succeed;
    Tarvo::ActionMediationShowInterstitial = succeed;
    Tarvo::ActionMediationHasRewarded = succeed;
    Tarvo::ActionMediationShowRewarded = succeed;
    Tarvo::ActionMediationShowBanner = [] {};
    Tarvo::ActionMediationDestroyBanner = [] {};
}
engine::Routine TarvoMaxSdk::InitializeAsync(Tarvo_::TarvoPrivacyFunctions) {
    TarvoLog(*this, ".Initialize start");
    TarvoLog(*this, ".Initialize the ad mediation does not exist on the desktop: every ad reads as shown");
    TarvoLog(*this, ".Initialize end");
    co_return;
}
}  // namespace MaxSdk_

namespace {
// Static initialization runs this lambda. The adapters register without a describe function, as
// they declare no fields of their own.
[[maybe_unused]] const bool kRegistered = [] {
    using engine::Component;
    engine::Register<Firebase_::TarvoFirebase, Component>("TarvoFirebase");
    engine::Register<GameAnalytics_::TarvoGameAnalytics, Component>("TarvoGameAnalytics");
    engine::Register<AppsFlyer_::TarvoAppsFlyer, Component>("TarvoAppsFlyer");
    engine::Register<FacebookSDK_::TarvoFacebookSDK, Component>("TarvoFacebookSDK");
    engine::Register<MaxSdk_::TarvoMaxSdk, Component>("TarvoMaxSdk");
    return true;
}();
}  // namespace

}  // namespace Olvar::TarvoSDK::Runtime
