// The facade's start-up order, its forwarding and the remote-configuration getter, with adapters
// made in the test.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "sdk/tarvo/Tarvo.h"
#include "support/TestWorld.h"

namespace {

using Olvar::TarvoSDK::Runtime::Tarvo_::Tarvo;
using Olvar::TarvoSDK::Runtime::Tarvo_::TarvoJson;
using Olvar::TarvoSDK::Runtime::Tarvo_::TarvoPrivacyFunctions;

// Registers small lambdas in the static slots of Tarvo, starts the facade and compares what they
// recorded. Registrations have to be made before StartSdk, which runs the consent step first and
// then each service in a fixed order, waiting for every routine before the next begins. The slots
// are static and the lambdas refer to the running test, so they are cleared on both sides of each
// test.
class TarvoStartupTest : public testing_support::WorldTest {
protected:
    void SetUp() override { Tarvo::ClearRegistrations(); }
    void TearDown() override { Tarvo::ClearRegistrations(); }
    std::vector<std::string> steps;
    bool consentAnswered = false;
};

TEST_F(TarvoStartupTest, EveryServiceWaitsForTheConsentStepAndStepsRunInTheFixedOrder) {
    // The routine's captures live in the registered closure, not in the coroutine's frame, so the
    // registration must stay in place until the routine has ended.
    Tarvo::FuncPrivacyGdprPopup = [this](engine::Transform*) -> engine::Routine {
        steps.push_back("privacy");
        while (!consentAnswered) co_await engine::NextFrame{};
        steps.push_back("privacy answered");
    };
    // Consents only to "yes". The analytics step asks for "yes" and "no", so it records "ok" only
    // if its privacy functions really reach this lookup.
    Tarvo::FuncPrivacyGetConsentByDpsTemplateIdOrName = [](std::string_view id) { return id == "yes"; };
    Tarvo::ActionsAnalyticsInit.push_back([this](const TarvoPrivacyFunctions& p) {
        steps.push_back(std::string("analytics sync consent ") + (p.Consent("yes") && !p.Consent("no") ? "ok" : "wrong"));
    });
    // Routines take the privacy functions by value, as a reference could dangle once the routine
    // is suspended. The plain actions finish within the call and take a reference.
    Tarvo::ActionsAnalyticsInitAsync.push_back([this](TarvoPrivacyFunctions) -> engine::Routine {
        steps.push_back("analytics async 1");
        // Two frames of waiting give the second analytics routine the chance to overtake. The
        // expected list has it start only after "analytics async 1 done".
        co_await engine::NextFrame{};
        co_await engine::NextFrame{};
        steps.push_back("analytics async 1 done");
    });
    Tarvo::ActionsAnalyticsInitAsync.push_back([this](TarvoPrivacyFunctions) -> engine::Routine {
        steps.push_back("analytics async 2");
        // Without any co_await, this co_return is what makes the lambda a coroutine.
        co_return;
    });
    Tarvo::ActionsSocialsInit.push_back([this](const TarvoPrivacyFunctions&) { steps.push_back("socials"); });
    Tarvo::ActionAttributionInit = [this](const TarvoPrivacyFunctions&) { steps.push_back("attribution"); };
    Tarvo::ActionMediationInitAsync = [this](TarvoPrivacyFunctions) -> engine::Routine {
        steps.push_back("mediation");
        co_await engine::NextFrame{};
        steps.push_back("mediation done");
    };
    Tarvo::FunctionRemoteConfigsRefresh = [this]() -> engine::Routine {
        steps.push_back("remote config");
        co_return;
    };

    Tarvo& facade = Tarvo::Instance();
    EXPECT_EQ(facade.GetObject().Name(), "Tarvo (singleton)");
    EXPECT_EQ(&Tarvo::Instance(), &facade);
    facade.onSdkInitializationEnd.AddListener([this] { steps.push_back("end"); });
    facade.StartSdk();
    // Thirty frames with the consent unanswered: the privacy step stays the only one, and neither
    // end flag is set.
    Frames(30);
    EXPECT_EQ(steps, std::vector<std::string>{"privacy"});
    EXPECT_FALSE(facade.SdkInitializationEnded());
    EXPECT_FALSE(Tarvo::RemoteConfigInitialized());

    consentAnswered = true;
    // The longest waits are two frames in analytics and one in mediation, so ten are enough to
    // reach the end.
    Frames(10);
    EXPECT_EQ(steps, (std::vector<std::string>{"privacy", "privacy answered", "analytics sync consent ok", "analytics async 1",
                                               "analytics async 1 done", "analytics async 2", "socials", "attribution",
                                               "mediation", "mediation done", "remote config", "end"}));
    EXPECT_TRUE(facade.SdkInitializationEnded());
    EXPECT_TRUE(Tarvo::RemoteConfigInitialized());
    EXPECT_TRUE(log.Contains("Tarvo (singleton).AwakeImpl Initializing Tarvo SDK"));
    EXPECT_TRUE(log.Contains("Tarvo (singleton).HandlePrivacyGdprPopup end"));
    EXPECT_TRUE(log.Contains("Tarvo (singleton).Start end"));
}

TEST_F(TarvoStartupTest, WithNothingRegisteredTheStartEndsAtOnceAndCallsDoNothing) {
    Tarvo& facade = Tarvo::Instance();
    facade.StartSdk();
    Frames(1);
    EXPECT_TRUE(facade.SdkInitializationEnded());
    bool called = false;
    // With no mediation registered neither callback is called, so a caller must not count on
    // getting an answer.
    facade.MEDIATION_HasInterstitial([&] { called = true; }, [&](const std::string&) { called = true; });
    facade.ANALYTICS_CustomEvent("key", 1.0f);
    EXPECT_FALSE(called);
    // Without a registered getter the default comes straight back.
    EXPECT_EQ(Tarvo::REMOTECONFIG_Get<int>("price", 5), 5);
    EXPECT_TRUE(log.Contains(".MEDIATION_HasInterstitial start"));
    EXPECT_TRUE(log.Contains(".ANALYTICS_CustomEvent start key: key , value: 1"));
}

TEST_F(TarvoStartupTest, AnalyticsCallsReachEveryRegisteredActionInOrder) {
    Tarvo& facade = Tarvo::Instance();
    std::vector<std::string> seen;
    Tarvo::ActionsAnalyticsLevelStart.push_back([&](int l) { seen.push_back("a" + std::to_string(l)); });
    Tarvo::ActionsAnalyticsLevelStart.push_back([&](int l) { seen.push_back("b" + std::to_string(l)); });
    // Events with a JSON parameter go to a list of their own, apart from the overload that takes a
    // float.
    Tarvo::ActionsAnalyticsCustomEventDictionary.push_back(
        [&](const std::string& key, const TarvoJson& p) { seen.push_back(key + p.dump()); });
    facade.ANALYTICS_LevelStart(3);
    facade.ANALYTICS_CustomEvent("map", TarvoJson{{"x", 1}});
    // Both level actions run in the order they were added, and the parameters are dumped without
    // spaces.
    EXPECT_EQ(seen, (std::vector<std::string>{"a3", "b3", "map{\"x\":1}"}));
    EXPECT_TRUE(log.Contains(".ANALYTICS_LevelStart start level: 3"));
    EXPECT_TRUE(log.Contains(".ANALYTICS_CustomEvent start key: map , parameters: {\"x\":1}"));
}

TEST_F(TarvoStartupTest, RemoteValuesConvertToTheAskedTypeOrGiveTheDefault) {
    const TarvoJson rc = {{"int", 7}, {"float", 2.5}, {"text", "seven"}, {"flag", true}, {"huge", 1e20}, {"list", {1, 2}}};
    // Stands in for the remote service: an unknown key gives back the fallback it was handed, so
    // "missing" ends as the default 4.
    Tarvo::FunctionRemoteConfigsGet = [&](const std::string& key, const TarvoJson& fallback) {
        auto it = rc.find(key);
        return it == rc.end() ? fallback : *it;
    };
    EXPECT_EQ(Tarvo::REMOTECONFIG_Get<int>("int", 1), 7);
    EXPECT_FLOAT_EQ(Tarvo::REMOTECONFIG_Get<float>("float", 1.0f), 2.5f);
    EXPECT_EQ(Tarvo::REMOTECONFIG_Get<std::string>("text", "d"), "seven");
    // A number asked for as text is written out as "7". The reverse does not hold: "seven" asked
    // for as an int gives the default.
    EXPECT_EQ(Tarvo::REMOTECONFIG_Get<std::string>("int", "d"), "7");
    EXPECT_TRUE(Tarvo::REMOTECONFIG_Get<bool>("flag", false));
    EXPECT_EQ(Tarvo::REMOTECONFIG_Get<int>("text", 4), 4);   // not a number
    EXPECT_EQ(Tarvo::REMOTECONFIG_Get<int>("huge", 4), 4);   // does not fit
    EXPECT_EQ(Tarvo::REMOTECONFIG_Get<int>("list", 4), 4);
    EXPECT_EQ(Tarvo::REMOTECONFIG_Get<int>("missing", 4), 4);
}

}  // namespace
