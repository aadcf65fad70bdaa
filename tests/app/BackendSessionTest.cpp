// Whole game sessions against the backend stand-in on 127.0.0.1: the session the boot opens, the
// remote values that reach prices, the events a played session posts, what the boot does when
// the backend cannot be reached or trusted, and what consent lets through.

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "GameSession.h"
#include "SessionOptions.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Toggle.h"
#include "game/bar/stats/BarTally.h"
#include "game/framework/resources/Price.h"
#include "sdk/tarvo/Tarvo.h"
#include "sdk/tarvo/TarvoRunSettings.h"
#include "sdk/usercentrics/ConsentScreen.h"
#include "sdk/usercentrics/ConsentStore.h"
#include "support/StubBackend.h"
#include "support/TempDataFolder.h"

namespace {

using backend_stub::Behaviour;
using nlohmann::ordered_json;
using Olvar::TarvoSDK::Runtime::Tarvo_::Tarvo;
using session_test::kFrameStep;
using testing_support::StubBackend;
using testing_support::WaitFor;
namespace consent = Olvar::TarvoSDK::Runtime::Usercentrics_;
namespace tarvo = Olvar::TarvoSDK::Runtime::Tarvo_;

// The 28 members of a new-session body in the order they must be sent; the test compares the whole
// list, so a moved member fails as surely as a missing one.
const std::vector<std::string> kSessionMembers = {
    "event_data", "game_id", "platform", "build_version", "company_name", "product_name", "identifier", "build_guid",
    "unity_version", "device_unique_identifier", "advertising_tracking_enabled", "advertising_id", "installer_name",
    "system_language", "device_model", "device_name", "operating_system", "system_memory_size", "processor_count",
    "processor_frequency", "processor_type", "graphics_device_name", "graphics_device_type", "graphics_device_vendor",
    "graphics_device_version", "graphics_memory_size", "graphics_multi_threaded", "graphics_shader_level"};

// Returns the names in document order, which ordered_json preserves; plain nlohmann::json would
// sort them and hide a change of order.
std::vector<std::string> Keys(const ordered_json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

// The stored answers of a person who pressed "accept all" (or "deny").
void StoreConsent(bool accepted) {
    // With this file in place the boot finds stored answers and does not stop at the consent
    // screen. The id is not empty, so Initialize keeps it.
    consent::StoredConsent answers{"0123456789abcdef0123456789abcdef", false, {}};
    // Each id serves as both template id and name, so a lookup by either finds the record. None is
    // essential, so "deny" really refuses all six.
    for (const char* id : {"Tarvometrics", "uNl9XGnZC", "bQTbuxnTb", "Gx9iMF__f", "ocv9HNX_g", "fHczTMzX8"})
        answers.consents.push_back({id, id, accepted, "1.0.0", false});
    // A failed ASSERT leaves only this helper; the test that called it carries on with the failure
    // recorded.
    ASSERT_TRUE(consent::ConsentStore().Save(answers));
}

// Shared ground for the session tests: a log capture and a data folder of its own for each test.
// Sessions and stub servers are locals of the test bodies, so they are gone before TearDown resets
// the settings and before the folder is removed.
class BackendSessionTest : public ::testing::Test {
protected:
    engine::ScopedLogCapture log{true};
    testing_support::TempDataFolder folder{"barkeep-backend"};

    void SetTimeouts(double request, double event) {
        // Starts from the current settings so that only the two timeouts change.
        tarvo::TarvoRunSettings s = tarvo::GetTarvoRunSettings();
        s.requestTimeoutSeconds = request;
        s.eventTimeoutSeconds = event;
        tarvo::SetTarvoRunSettings(s);
    }
    // The run settings are global to the process; without this reset, the short timeouts of one
    // test would carry over into the next.
    void TearDown() override { tarvo::SetTarvoRunSettings({}); }

    app::Options Options(const StubBackend* stub, bool autoplay = false, bool withCa = true) const {
        app::Options o = session_test::HeadlessOptions(folder.Path(), autoplay);
        // Without a stub no backend is set at all. With withCa false the address is set but the
        // stub's CA is not, so its certificate cannot be verified.
        if (stub) {
            o.backend = stub->server->Url();
            if (withCa) o.backendCa = stub->caFile;
        }
        return o;
    }

    static bool InLevel(app::GameSession& s) {
        const engine::SceneManager* scenes = engine::SceneManager::Of(s.World());
        return scenes && scenes->CurrentSceneName() == "S_Level_1";
    }
    // Runs frames until the level is on (the boot waits on requests that end in real time).
    static bool BootToLevel(app::GameSession& s) {
        // Each check runs one frame first, so the game moves forward while the requests complete.
        // The limit turns a boot that hangs into a failed test.
        return WaitFor([&] {
            s.World().StepFrames(1, kFrameStep);
            return InLevel(s);
        }, 60.0);
    }
    size_t LogCount(std::string_view fragment) {
        size_t n = 0;
        // Adds 0 or 1 per record, so a record that holds the fragment twice still counts once.
        for (const auto& r : log.Sink().Records()) n += r.text.find(fragment) != std::string::npos;
        return n;
    }
};

TEST_F(BackendSessionTest, TheBootOpensASessionWithEveryMemberAndRemoteValuesOverrideAPrice) {
    StubBackend stub(folder.Path());
    stub.server->SetRemoteConfig(R"({"price_table_2":7,"unused":"x"})");
    // The answers must be on disk before Start, since the boot reads them on its way to the level.
    StoreConsent(true);
    app::GameSession session(Options(&stub));
    std::ostringstream err;
    ASSERT_EQ(session.Start(err), 0) << err.str();
    ASSERT_TRUE(BootToLevel(session));

    const auto requests = stub.server->Requests();
    // An ASSERT, because the lines below index both requests. It also shows that the boot sends
    // nothing beyond these two.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, backend_stub::kNewSession);
    EXPECT_EQ(requests[0].contentType, "application/json");
    EXPECT_EQ(requests[0].accept, "application/json");
    const ordered_json body = ordered_json::parse(requests[0].body);
    EXPECT_EQ(Keys(body), kSessionMembers);
    // Numbers and booleans travel as strings too, which is why the checks below compare with
    // "true" and not with true.
    for (auto it = body.begin(); it != body.end(); ++it) EXPECT_TRUE(it->is_string()) << it.key();
    EXPECT_EQ(body["event_data"], "{}");
    EXPECT_EQ(body["game_id"], "barkeep");
    EXPECT_EQ(body["advertising_tracking_enabled"], "true");
    // The length of a UUID in text form: 32 hex digits and 4 hyphens.
    EXPECT_EQ(body["advertising_id"].get<std::string>().size(), 36u);
    // Converting to a number and back must give the same text: "8" passes, while "08" or "8 cores"
    // would not.
    EXPECT_EQ(body["processor_count"], std::to_string(std::stoi(body["processor_count"].get<std::string>())));

    EXPECT_EQ(requests[1].path, backend_stub::kHandleRemoteConfig);
    const ordered_json rc = ordered_json::parse(requests[1].body);
    EXPECT_EQ(Keys(rc), (std::vector<std::string>{"gaid", "buid", "deid", "geid", "seid", "seno", "platform", "build_version"}));
    EXPECT_EQ(rc["gaid"], "stub-ga");
    EXPECT_EQ(rc["seid"], "stub-se-1");
    // The number is an int in the new-session answer but goes back to the server as a string.
    EXPECT_EQ(rc["seno"], "1");

    EXPECT_EQ(LogCount("TarvoTarvometrics.InitializeAsync NewSession GaID: stub-ga , BuID: stub-bu"), 1u);
    // The remote table holds 7 for this key, which replaces the built-in 3. The next line shows
    // that a key without a remote value keeps the 3.
    EXPECT_EQ(barkeep::Price({}, 3, "price_table_2").Amount(), 7);
    EXPECT_EQ(barkeep::Price({}, 3, "no_such_key").Amount(), 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(BackendSessionTest, EventsOfAPlayedSessionCarryTheirNamesAndMembers) {
    StubBackend stub(folder.Path());
    StoreConsent(true);
    app::GameSession session(Options(&stub, true));
    std::ostringstream err;
    ASSERT_EQ(session.Start(err), 0) << err.str();
    ASSERT_TRUE(BootToLevel(session));

    // Five minutes of autoplay; the game's analytics calls are made through the facade as the
    // event loggers make them, once a minute.
    Tarvo& facade = Tarvo::Instance();
    for (int minute = 1; minute <= 5; ++minute) {
        // Advances a minute of game time, not real time, by running as many fixed steps as fit
        // into 60 seconds.
        session.World().StepFrames(static_cast<int>(60.0f / kFrameStep), kFrameStep);
        facade.ANALYTICS_CustomEvent("Minute:" + std::to_string(minute), static_cast<float>(minute * 60));
    }
    facade.ANALYTICS_LevelStart(1);
    // JSON has no way to write NaN, so this event is expected to arrive with empty data and not to
    // be dropped.
    facade.ANALYTICS_CustomEvent("NotANumber", std::nanf(""));
    facade.ANALYTICS_CustomEvent("WithMap", ordered_json{{"zone", "Table 2"}, {"amount", 25}});
    Tarvo::Tarvometrics::ActionTarvometricsOnAttributionChangedAppsflyer("t_attribution_onConversionDataSuccess",
                                                                         R"({"campaign":"spring"})", "onConversionDataSuccess");
    // Eight events are due: five minutes, the level start, NotANumber and WithMap. Both sides are
    // checked because the server has a request before the client has handled its answer, and
    // ending early would miss a late failure.
    ASSERT_TRUE(WaitFor([&] {
        session.World().StepFrames(1, kFrameStep);
        return stub.server->RequestsTo(backend_stub::kCustomEvent).size() == 8 && LogCount(".CustomEvent success") == 8 &&
               LogCount(".HandleAttribution success") == 1;
    }));
    EXPECT_GE(session.Tally()->Counts().customersServed, 5);

    std::vector<std::string> names;
    for (const auto& r : stub.server->RequestsTo(backend_stub::kCustomEvent)) {
        const ordered_json body = ordered_json::parse(r.body);
        EXPECT_EQ(Keys(body), (std::vector<std::string>{"gaid", "seid", "event_name", "event_data"}));
        EXPECT_EQ(body["gaid"], "stub-ga");
        EXPECT_EQ(body["seid"], "stub-se-1");
        names.push_back(body["event_name"]);
        const std::string name = body["event_name"];
        // The data is JSON text inside a JSON string, so it has to be parsed a second time.
        const ordered_json data = ordered_json::parse(body["event_data"].get<std::string>());
        if (name == "Minute:2") {
            // The second minute was sent as the float 120. The comparison is by numeric value, so
            // 120.0 and 120 are equal here.
            EXPECT_EQ(data, ordered_json({{"value", 120}}));
        }
        if (name == "t_level_start") {
            EXPECT_EQ(data, ordered_json({{"value", 1}}));
        }
        if (name == "NotANumber") {
            EXPECT_EQ(body["event_data"], "{}");
        }
        if (name == "WithMap") {
            // Compared as raw text, so the order of the map's members and the spacing count as
            // well.
            EXPECT_EQ(body["event_data"], R"({"zone":"Table 2","amount":25})");
        }
    }
    // Posts made in the same frame travel on parallel connections: they may arrive in any order.
    std::sort(names.begin(), names.end());
    // Capitals sort before small letters, which puts t_level_start last.
    EXPECT_EQ(names, (std::vector<std::string>{"Minute:1", "Minute:2", "Minute:3", "Minute:4", "Minute:5", "NotANumber",
                                               "WithMap", "t_level_start"}));
    const auto attribution = stub.server->RequestsTo(backend_stub::kHandleAttribution);
    ASSERT_EQ(attribution.size(), 1u);
    const ordered_json a = ordered_json::parse(attribution[0].body);
    EXPECT_EQ(Keys(a), (std::vector<std::string>{"gaid", "buid", "deid", "seid", "event_data"}));
    // The conversion data was passed in as text but has to arrive as a nested object under
    // "value", with the callback's name under "type".
    EXPECT_EQ(a["event_data"], R"({"value":{"campaign":"spring"},"type":"onConversionDataSuccess"})");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(BackendSessionTest, AnUnreachableOrUntrustedBackendLeavesTheGameToPlayAndSendsNothingMore) {
    // Short timeouts keep the cases that wait for an answer quick; the stub's 5 second delay set
    // below is ten times as long.
    SetTimeouts(0.5, 0.5);
    struct Case {
        const char* name;
        const char* altNames;
        bool trustCa;
        Behaviour behaviour;
        bool down;
        // How many requests the stub should have seen by the end, which tells a failed connection
        // from a failed answer.
        size_t bodiesReceived;
    };
    // The first three cases fail before a body is sent, at the certificate check or because
    // nothing is listening, so the server sees 0 requests. In the other four the body arrives and
    // the answer is what fails, so it sees 1.
    const Case cases[] = {
        {"certificate for another host", "DNS:backend.example.org", true, Behaviour::Answer, false, 0},
        {"unknown CA", "IP:127.0.0.1", false, Behaviour::Answer, false, 0},
        {"server down", "IP:127.0.0.1", true, Behaviour::Answer, true, 0},
        {"slow beyond the timeout", "IP:127.0.0.1", true, Behaviour::Slow, false, 1},
        {"no answer", "IP:127.0.0.1", true, Behaviour::NoAnswer, false, 1},
        {"server error", "IP:127.0.0.1", true, Behaviour::ServerError, false, 1},
        {"garbage", "IP:127.0.0.1", true, Behaviour::Garbage, false, 1},
    };
    StoreConsent(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture lasts for the whole test, so without clearing it the counts below would
        // include the earlier cases.
        log.Sink().Clear();
        StubBackend stub(folder.Path(), c.altNames);
        stub.server->SetBehaviour(c.behaviour);
        stub.server->SetSlowSeconds(5);
        // The options take the address from the running server, so they are built before the
        // server is stopped.
        const app::Options options = Options(&stub, true, c.trustCa);
        if (c.down) stub.server->Stop();
        app::GameSession session(options);
        std::ostringstream err;
        ASSERT_EQ(session.Start(err), 0) << err.str();
        ASSERT_TRUE(BootToLevel(session));
        // One failure line per boot shows that the session request is not repeated, and the
        // missing refresh line shows that remote values are not asked for without a session.
        EXPECT_EQ(LogCount("TarvoTarvometrics.InitializeAsync NewSession Error: "), 1u);
        EXPECT_EQ(LogCount("TarvometricsApi.HttpPost /v1/newSession failed"), 1u);
        EXPECT_EQ(LogCount(".RefreshRemoteConfigs"), 0u);

        // The game plays on and the adapter stays silent.
        Tarvo::Instance().ANALYTICS_CustomEvent("AfterFailure", 1.0f);
        session.World().StepFrames(static_cast<int>(30.0f / kFrameStep), kFrameStep);
        EXPECT_GT(session.Tally()->Counts().drinksDelivered, 0);
        // Neither the event above nor half a minute of play may add a request to the one, if any,
        // made at boot.
        EXPECT_EQ(stub.server->Requests().size(), c.bodiesReceived);
        EXPECT_EQ(LogCount(".CustomEvent"), 0u);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        // With no remote values, the price falls back to the amount given in code.
        EXPECT_EQ(barkeep::Price({}, 3, "price_table_2").Amount(), 3);
    }
}

TEST_F(BackendSessionTest, AStalledEventEndsAtItsTimeoutAndIsLoggedOnce) {
    // Only the event timeout is short; the session request keeps ample time, so the boot succeeds
    // and just the event stalls.
    SetTimeouts(10.0, 0.5);
    StubBackend stub(folder.Path());
    // Limited to the event path, so that the new-session and remote-config requests are still
    // answered.
    stub.server->SetBehaviour(Behaviour::NoAnswer, backend_stub::kCustomEvent);
    StoreConsent(true);
    app::GameSession session(Options(&stub, true));
    std::ostringstream err;
    ASSERT_EQ(session.Start(err), 0) << err.str();
    ASSERT_TRUE(BootToLevel(session));
    Tarvo::Instance().ANALYTICS_CustomEvent("Stalled", 2.0f);
    ASSERT_TRUE(WaitFor([&] {
        session.World().StepFrames(1, kFrameStep);
        return LogCount(".CustomEvent error key: Stalled") > 0;
    }));
    // Runs on after the first report, so that a second log line or a repeated post would show in
    // the counts below.
    session.World().StepFrames(60, kFrameStep);
    EXPECT_EQ(LogCount(".CustomEvent error key: Stalled , value: {\"value\":2.0} , error: "), 1u);
    EXPECT_EQ(LogCount("TarvometricsApi.HttpPost /v1/customEvent failed"), 1u);
    EXPECT_EQ(stub.server->RequestsTo(backend_stub::kCustomEvent).size(), 1u);
    // The client is not silenced by a failed event: the next one goes out too.
    Tarvo::Instance().ANALYTICS_CustomEvent("Next", 1.0f);
    // The count of 2 includes the stalled event. The stub still does not answer this path, so the
    // test waits for the arrival and not for a success.
    ASSERT_TRUE(WaitFor([&] { return stub.server->RequestsTo(backend_stub::kCustomEvent).size() == 2; }));
}

TEST_F(BackendSessionTest, AHeadlessRunBootsWithASlowBackendInAFrameMorePerRequest) {
    StoreConsent(true);
    auto framesToLevel = [&](const StubBackend* stub) {
        app::GameSession session(Options(stub));
        std::ostringstream err;
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns
        // the frame count.
        EXPECT_EQ(session.Start(err), 0) << err.str();
        int frames = 0;
        // The bound ends the loop if the level is never reached; the count of 2000 then shows up
        // in the comparison.
        while (!InLevel(session) && frames < 2000) {
            session.RunFrames(1, kFrameStep);
            ++frames;
        }
        return frames;
    };
    // The same boot without a backend gives the baseline, so the test does not depend on how many
    // frames a boot takes.
    const int without = framesToLevel(nullptr);
    StubBackend stub(folder.Path());
    stub.server->SetBehaviour(Behaviour::Slow, backend_stub::kNewSession);
    stub.server->SetSlowSeconds(2.0);  // far longer than the frames of a boot take to run
    // However long a request takes, its routine resumes at the latest on the frame after it was
    // sent: at most a frame more per request (a quick answer may land within its own frame).
    const int with = framesToLevel(&stub);
    EXPECT_GE(with, without);
    // The boot makes two requests, so a baseline of 100 frames, for example, would allow 100 to
    // 102.
    EXPECT_LE(with, without + 2);
    EXPECT_EQ(stub.server->Requests().size(), 2u);
    // A slow answer must still count as an answer: the session opens late but without an error.
    EXPECT_EQ(LogCount("NewSession Error"), 0u);
}

TEST_F(BackendSessionTest, WithoutConsentNoBodyCarriesTheAdvertisingId) {
    StubBackend stub(folder.Path());
    std::string advertisingId;
    {
        StoreConsent(true);
        app::GameSession session(Options(&stub));
        std::ostringstream err;
        ASSERT_EQ(session.Start(err), 0) << err.str();
        ASSERT_TRUE(BootToLevel(session));
        advertisingId = ordered_json::parse(stub.server->RequestsTo(backend_stub::kNewSession).at(0).body)["advertising_id"];
        // An empty id would be found at the start of any body, so the search at the end would tell
        // nothing.
        ASSERT_FALSE(advertisingId.empty());
    }
    // Replaces the accepted answers in the same folder, so the second run differs from the first
    // in consent.
    StoreConsent(false);
    StubBackend second(folder.Path());
    app::GameSession session(Options(&second));
    std::ostringstream err;
    ASSERT_EQ(session.Start(err), 0) << err.str();
    ASSERT_TRUE(BootToLevel(session));
    // Without the backend's consent the session is still opened (it is the publisher's own
    // service), but without the advertising identity.
    const auto sessions = second.server->RequestsTo(backend_stub::kNewSession);
    ASSERT_EQ(sessions.size(), 1u);
    const ordered_json body = ordered_json::parse(sessions[0].body);
    // The member has to be present with a null value; the body keeps its shape and only the id is
    // withheld.
    EXPECT_TRUE(body["advertising_id"].is_null());
    EXPECT_EQ(body["advertising_tracking_enabled"], "true");
    Tarvo::Instance().ANALYTICS_CustomEvent("NoConsent", 1.0f);
    ASSERT_TRUE(WaitFor([&] {
        session.World().StepFrames(1, kFrameStep);
        return LogCount(".CustomEvent success") == 1;
    }));
    // Searches the raw text of all requests, so the id would be found under any member name, the
    // event's data included.
    for (const auto& r : second.server->Requests()) EXPECT_EQ(r.body.find(advertisingId), std::string::npos) << r.path;
}

TEST_F(BackendSessionTest, TheStartWaitsForTheConsentScreenAndItsChoicesPersist) {
    StubBackend stub(folder.Path());
    {
        app::Options o = Options(&stub);
        o.headless = false;  // someone at the window can answer
        app::GameSession session(o);
        std::ostringstream err;
        ASSERT_EQ(session.Start(err), 0) << err.str();
        // Gives the boot plenty of frames to go too far, so that the checks below mean something.
        session.World().StepFrames(120, kFrameStep);
        consent::ConsentScreen* screen = session.World().FindFirst<consent::ConsentScreen>();
        ASSERT_NE(screen, nullptr);
        // Nothing else starts while the screen waits.
        EXPECT_EQ(engine::SceneManager::Of(session.World())->CurrentSceneName(), "Boot");
        EXPECT_EQ(LogCount("HandleAnalytics start"), 0u);
        EXPECT_TRUE(stub.server->Requests().empty());

        ASSERT_GE(screen->_serviceToggles.size(), 2u);
        // The other switches are left as Show set them, which is off for a service that is not
        // essential.
        screen->_serviceToggles[0]->SetIsOn(true);  // the publisher's analytics, and nothing else
        // Called directly in place of a button press; it reads the switches at this moment, so
        // they have to be set first.
        screen->SaveChoices();
        ASSERT_TRUE(BootToLevel(session));
        // The dialog is destroyed once its answers have been handled.
        EXPECT_EQ(session.World().FindFirst<consent::ConsentScreen>(), nullptr);
        EXPECT_EQ(LogCount("TarvoUsercentrics.InitGdpr initialisation ended through the consent dialog"), 1u);
        EXPECT_LT(LogCount("TarvoUsercentrics.InitGdpr end"), LogCount("HandleAnalytics start") + 1);
        const auto sessions = stub.server->RequestsTo(backend_stub::kNewSession);
        ASSERT_EQ(sessions.size(), 1u);
        // Consent for the first service is enough for the id to be sent, the counterpart of the
        // null in the test without consent.
        EXPECT_TRUE(ordered_json::parse(sessions[0].body)["advertising_id"].is_string());
    }
    // A new store reads the file itself, so this checks what reached the disk and not what the
    // session held in memory.
    const auto stored = consent::ConsentStore().Load();
    ASSERT_TRUE(stored.has_value());
    ASSERT_EQ(stored->consents.size(), 6u);
    EXPECT_TRUE(stored->consents[0].status);
    // The loop starts at 1 because the first service is the one that was switched on.
    for (size_t i = 1; i < stored->consents.size(); ++i) EXPECT_FALSE(stored->consents[i].status) << i;

    // The next start reads them and shows no screen.
    log.Sink().Clear();
    app::Options o = Options(&stub);
    // A window again, so the missing dialog is due to the stored answers and not to a run that
    // cannot ask.
    o.headless = false;
    app::GameSession session(o);
    std::ostringstream err;
    ASSERT_EQ(session.Start(err), 0) << err.str();
    // A dialog would hold the boot until the time limit, so reaching the level already shows that
    // none was waiting.
    ASSERT_TRUE(BootToLevel(session));
    EXPECT_EQ(LogCount("TarvoUsercentrics.InitGdpr initialisation ended from the stored consents"), 1u);
    // These lines come from the list InitGdpr logs at its end, and they show that both a yes and a
    // no survive the restart.
    EXPECT_EQ(LogCount("templateId: Tarvometrics , status: True"), 1u);
    EXPECT_EQ(LogCount("templateId: uNl9XGnZC , status: False"), 1u);
}

}  // namespace
