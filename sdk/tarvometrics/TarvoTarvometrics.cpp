/*
 * Connects the facade's analytics hooks to the backend requests. OnCreate installs the callbacks;
 * InitializeAsync opens the session, and its answer brings the ids that later bodies carry. Level,
 * custom-event, revenue and attribution calls then become JSON bodies sent by routines nobody
 * waits for. ShouldExecute gates them, so a call made before the session answer has arrived is
 * dropped, not queued. The callbacks hold a Handle and look it up at each call, because an answer
 * can come after the component is gone.
 */
#include "sdk/tarvometrics/TarvoTarvometrics.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/serialize/ClassRegistry.h"
#include "sdk/tarvo/TarvoLog.h"
#include "sdk/tarvo/TarvoRunSettings.h"
#include "sdk/tarvometrics/AdvertisingId.h"
#include "sdk/tarvometrics/BackendSettings.h"
#include "sdk/tarvometrics/network/TarvometricsApi.h"

namespace Olvar::TarvoSDK::Runtime::Tarvometrics_ {

using Network::TarvometricsApi;
using namespace Network::Model;
using Tarvo_::Tarvo;
using Tarvo_::TarvoLog;

namespace {

// Compact JSON on one line. Invalid UTF-8 is replaced with U+FFFD, where dump's default handling
// would throw.
std::string Text(const nlohmann::ordered_json& j) { return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace); }
const char* TrueFalse(bool b) { return b ? "true" : "false"; }

// A float as the double that prints the same short decimal ("0.1", not "0.10000000149").
double ShortDouble(float value) {
    char buffer[32];
    // to_chars writes the shortest text that reads back as the same float, at most 15 characters
    // for a finite value. It adds no terminator, so the buffer must have room for the zero that
    // strtod needs.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    *r.ptr = '\0';
    return std::strtod(buffer, nullptr);
}

// Attribution data comes from outside: at most 64 KB and 32 levels are read as JSON; anything
// else is sent as the text it is.
bool ReadableJson(const std::string& text) {
    // The limit is inclusive: 65536 bytes pass, 65537 do not.
    if (text.size() > 64 * 1024) return false;
    int depth = 0;
    // Brackets inside a string do not count, and an escaped quote does not end the string: for
    // {"a":"[[\""} the depth stays at 1.
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // 32 open brackets pass, the 33rd ends the scan.
            if (++depth > 32) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    // Only size and nesting are bounded here; whether the text is valid JSON is left to the
    // parser.
    return true;
}

}  // namespace

bool TarvoTarvometrics::Enabled() const {
    const Tarvo_::TarvoConfigObject* config = Tarvo::TarvoConfigObject.Get();
    // A missing configuration object counts as disabled.
    return config && config->tarvometrics_isEnabled();
}

void TarvoTarvometrics::OnCreate() {
    // When disabled at this point no callback is registered, and enabling the configuration later
    // does not by itself add them.
    if (!Enabled()) return;
    // The callbacks stay registered after this component is destroyed, so they must not capture
    // `this`; the Handle is checked at each call instead.
    engine::Handle<TarvoTarvometrics> self(this);
    Tarvo::ActionsAnalyticsInitAsync.push_back([self](Tarvo_::TarvoPrivacyFunctions privacy) {
        TarvoTarvometrics* s = self.Get();
        return s ? s->InitializeAsync(std::move(privacy)) : engine::Routine();
    });
    // Makes a callback from a member function pointer, so the three level actions share one handle
    // check.
    auto level = [self](void (TarvoTarvometrics::*member)(int)) {
        return [self, member](int l) {
            if (TarvoTarvometrics* s = self.Get()) (s->*member)(l);
        };
    };
    Tarvo::ActionsAnalyticsLevelStart.push_back(level(&TarvoTarvometrics::LevelStart));
    Tarvo::ActionsAnalyticsLevelComplete.push_back(level(&TarvoTarvometrics::LevelComplete));
    Tarvo::ActionsAnalyticsLevelFail.push_back(level(&TarvoTarvometrics::LevelFail));
    Tarvo::ActionsAnalyticsCustomEvent.push_back([self](const std::string& key, float value) {
        if (TarvoTarvometrics* s = self.Get()) s->CustomEvent(key, value);
    });
    Tarvo::ActionsAnalyticsCustomEventDictionary.push_back([self](const std::string& key, const Json& parameters) {
        if (TarvoTarvometrics* s = self.Get()) s->CustomEvent(key, parameters);
    });
    // Assigned, not appended: this slot and the getter below hold one function each, so
    // registering replaces what was there, while the action lists above collect callbacks.
    Tarvo::FunctionRemoteConfigsRefresh = [self] {
        TarvoTarvometrics* s = self.Get();
        return s ? s->RefreshRemoteConfigs() : engine::Routine();
    };
    Tarvo::FunctionRemoteConfigsGet = [self](const std::string& key, const Json& fallback) {
        const TarvoTarvometrics* s = self.Get();
        return s ? s->GetRemoteConfig(key, fallback) : fallback;
    };
    auto revenue = [self](const Tarvo_::TarvoMaxAdRevenue& r) {
        if (TarvoTarvometrics* s = self.Get()) s->OnAdRevenueEarnedMax(r);
    };
    auto attribution = [self](const std::string& key, const std::string& value, const std::string& type) {
        if (TarvoTarvometrics* s = self.Get()) s->OnAttributionChangedAppsflyer(key, value, type);
    };
    // Both revenue slots get the same callback, so income from either is sent as
    // "t_ad_revenue_max". The two attribution slots share a callback in the same way.
    Tarvo::Tarvometrics::ActionTarvometricsOnAdRevenueEarnedMax = revenue;
    Tarvo::Tarvometrics::ActionTarvometricsOnAdRevenueEarnedIronSource = revenue;
    Tarvo::Tarvometrics::ActionTarvometricsOnAttributionChangedAppsflyer = attribution;
    Tarvo::Tarvometrics::ActionTarvometricsOnAttributionChangedAdjust = attribution;
}

void TarvoTarvometrics::OnDestroy() { TarvometricsApi::Shutdown(); }

void TarvoTarvometrics::Initialize(const Tarvo_::TarvoPrivacyFunctions&) {
    TarvoLog(*this, ".Initialize not implemented: the backend client starts asynchronously", engine::LogLevel::Error);
}

// _initialized alone does not mean a session is open: a failed request sets it too, to end the
// wait in InitializeAsync, and is told apart by the error flag.
bool TarvoTarvometrics::ShouldExecute() const { return _initialized && !_initializedWithErrors && Enabled(); }

engine::Routine TarvoTarvometrics::InitializeAsync(Tarvo_::TarvoPrivacyFunctions privacy) {
    // Closes the ShouldExecute gate until the session answer arrives, on a repeated start as well.
    _initialized = false;
    if (!Enabled()) co_return;
    TarvoLog(*this, ".InitializeAsync start");
    const BackendSettings settings = LoadBackendSettings();
    // Both hosts are needed; one alone counts as none. Leaving here keeps _initialized false, so
    // ShouldExecute turns later calls down.
    if (!settings.HasHosts()) {
        TarvoLog(*this, ".InitializeAsync no backend host is configured (backend.json in the data folder, or --backend): "
                        "nothing is sent in this run");
        TarvoLog(*this, ".InitializeAsync end");
        co_return;
    }
    // Must come before NewSession, which reads the API host when it puts the address together.
    TarvometricsApi::Configure(settings);
    const auto& run = Tarvo_::GetTarvoRunSettings();
    requestTimeout_ = run.requestTimeoutSeconds;
    eventTimeout_ = run.eventTimeoutSeconds;
    // From here to the advertising id, members are filled that NewSessionBody reads, so all of
    // this has to happen before the request below.
    _gameId = Tarvo::TarvoConfigObject.Get()->tarvometrics_gameId();
    _hasConsent = privacy.Consent(DpsTemplateIdOrName());
    device_ = GatherDeviceDescription();
    // Reset first, so a repeated start carries over nothing from the last one.
    _advertisingTrackingEnabled = true;
    _advertisingId.clear();
    // Without consent the id source is not asked at all. The id then stays empty, as it does when
    // tracking is limited or the source has none, and the body carries null.
    if (_hasConsent) {
        IAdvertisingIdSource& source = GetAdvertisingIdSource();
        if (source.IsLimitAdTrackingEnabled()) _advertisingTrackingEnabled = false;
        else _advertisingId = source.AdvertisingId().value_or("");
    }
    engine::Handle<TarvoTarvometrics> self(this);
    // The request runs one of these two callbacks before it finishes, and both set _initialized.
    // The flag is therefore normally set when this await returns, and the loop below has nothing
    // to wait for.
    co_await TarvometricsApi::NewSession(
        NewSessionBody(),
        [self](const TarvometricsResponseNewSession& r) {
            if (TarvoTarvometrics* s = self.Get()) s->OnNewSession(r);
        },
        [self](const TarvometricsResponse& e) {
            TarvoTarvometrics* s = self.Get();
            if (!s) return;
            TarvoLog(*s, ".InitializeAsync NewSession Error: " + e.Error);
            // Set on failure too, or the wait loop would never end. The error flag is what keeps
            // ShouldExecute false.
            s->_initialized = true;
            s->_initializedWithErrors = true;
        },
        requestTimeout_);
    while (!_initialized) co_await engine::WaitSeconds{0.1f};
    TarvoLog(*this, ".InitializeAsync end");
}

void TarvoTarvometrics::OnNewSession(const TarvometricsResponseNewSession& r) {
    TarvoLog(*this, ".InitializeAsync NewSession GaID: " + r.GaID + " , BuID: " + r.BuID + " , DeID: " + r.DeID +
                        " , GeID: " + r.GeID + " , SeID: " + r.SeID + " , SeNo: " + std::to_string(r.SeNo));
    // Kept in memory for the bodies of later requests. An id the answer left out is not an error;
    // it arrives with the response record's default value.
    _gaid = r.GaID;
    _buid = r.BuID;
    _deid = r.DeID;
    _geid = r.GeID;
    _seid = r.SeID;
    _seno = r.SeNo;
    // Opens the ShouldExecute gate once the ids are in place. The error flag is cleared as well,
    // since an earlier failed start would have left it set.
    _initialized = true;
    _initializedWithErrors = false;
}

TarvoTarvometrics::Json TarvoTarvometrics::NewSessionBody() const {
    const DeviceDescription& d = device_;
    // ordered_json keeps the order of insertion, so moving a line below changes the order in the
    // text sent.
    Json b = Json::object();
    // The two-character text {}, not a JSON object: event_data is text here as in the other
    // bodies.
    b["event_data"] = "{}";
    b["game_id"] = _gameId;
    b["platform"] = d.platform;
    b["build_version"] = d.buildVersion;
    b["company_name"] = d.companyName;
    b["product_name"] = d.productName;
    b["identifier"] = d.identifier;
    b["build_guid"] = d.buildGuid;
    b["unity_version"] = d.engineVersion;
    b["device_unique_identifier"] = d.deviceUniqueIdentifier;
    // Flags and numbers go out as text, so 8 processors are sent as "8". The advertising id is the
    // one member that can be null.
    b["advertising_tracking_enabled"] = TrueFalse(_advertisingTrackingEnabled);
    b["advertising_id"] = _advertisingId.empty() ? Json(nullptr) : Json(_advertisingId);
    b["installer_name"] = d.installerName;
    b["system_language"] = d.systemLanguage;
    b["device_model"] = d.deviceModel;
    b["device_name"] = d.deviceName;
    b["operating_system"] = d.operatingSystem;
    b["system_memory_size"] = std::to_string(d.systemMemorySize);
    b["processor_count"] = std::to_string(d.processorCount);
    b["processor_frequency"] = std::to_string(d.processorFrequency);
    b["processor_type"] = d.processorType;
    b["graphics_device_name"] = d.graphicsDeviceName;
    b["graphics_device_type"] = d.graphicsDeviceType;
    b["graphics_device_vendor"] = d.graphicsDeviceVendor;
    b["graphics_device_version"] = d.graphicsDeviceVersion;
    b["graphics_memory_size"] = std::to_string(d.graphicsMemorySize);
    b["graphics_multi_threaded"] = TrueFalse(d.graphicsMultiThreaded);
    b["graphics_shader_level"] = std::to_string(d.graphicsShaderLevel);
    return b;
}

engine::Routine TarvoTarvometrics::RefreshRemoteConfigs() {
    // Without an open session the routine ends at once and the values from an earlier refresh stay
    // in use.
    if (!ShouldExecute()) co_return;
    TarvoLog(*this, ".RefreshRemoteConfigs");
    Json body = Json::object();
    body["gaid"] = _gaid;
    body["buid"] = _buid;
    body["deid"] = _deid;
    body["geid"] = _geid;
    body["seid"] = _seid;
    body["seno"] = std::to_string(_seno);
    body["platform"] = device_.platform;
    body["build_version"] = device_.buildVersion;
    engine::Handle<TarvoTarvometrics> self(this);
    // Awaited rather than started on the side, so whoever waits for this routine finds the new
    // values in place when it succeeds.
    co_await TarvometricsApi::HandleRemoteConfig(
        std::move(body),
        [self](const TarvometricsResponseHandleRemoteConfig& r) {
            TarvoTarvometrics* s = self.Get();
            if (!s) return;
            TarvoLog(*s, std::string(".RefreshRemoteConfigs success T: ") + Tarvo_::TarvoBool(r.T) + " , ExID: " + r.ExID +
                             " , ExIDX: " + r.ExIDX + " , Rc: " + Text(r.Rc));
            // Each answer replaces the whole stored set: a key it no longer has falls back to the
            // caller's default again. A failed refresh touches nothing here, so the last values
            // received remain.
            s->_t = r.T;
            s->_exid = r.ExID;
            s->_exidx = r.ExIDX;
            s->_rc = r.Rc;
            s->rcReceived_ = true;
        },
        [self](const TarvometricsResponse& e) {
            if (TarvoTarvometrics* s = self.Get()) TarvoLog(*s, ".RefreshRemoteConfigs error error: " + e.Error);
        },
        requestTimeout_);
}

TarvoTarvometrics::Json TarvoTarvometrics::GetRemoteConfig(const std::string& key, const Json& defaultValue) const {
    // Until the first successful refresh every key gives the caller's default.
    if (!rcReceived_) return defaultValue;
    auto it = _rc.find(key);
    // A key that is present with a null value gives that null, not the default.
    return it == _rc.end() ? defaultValue : *it;
}

// Level 5 goes out with event_data {"value":5.0}. The trip through float is exact for levels up to
// 16777216.
void TarvoTarvometrics::LevelStart(int level) { CustomEvent("t_level_start", static_cast<float>(level)); }
void TarvoTarvometrics::LevelComplete(int level) { CustomEvent("t_level_complete", static_cast<float>(level)); }
void TarvoTarvometrics::LevelFail(int level) { CustomEvent("t_level_fail", static_cast<float>(level)); }

void TarvoTarvometrics::CustomEvent(const std::string& key, float value) {
    if (!ShouldExecute()) return;
    Json parameters = Json::object();
    // NaN stands for no value and leaves the parameters as {}. An infinity becomes null, since
    // JSON has no such number. 0.1f is sent as 0.1.
    if (!std::isnan(value)) parameters["value"] = std::isfinite(value) ? Json(ShortDouble(value)) : Json(nullptr);
    CustomEvent(key, parameters);
}

void TarvoTarvometrics::CustomEvent(const std::string& key, const Json& parameters) {
    // Checked here as well, because the dictionary action calls this overload directly.
    if (!ShouldExecute()) return;
    const std::string text = Text(parameters);
    TarvoLog(*this, ".CustomEvent key: " + key + " , value: " + text);
    Json body = Json::object();
    body["gaid"] = _gaid;
    body["seid"] = _seid;
    body["event_name"] = key;
    // The parameters travel as JSON text inside the JSON body and are thus escaped once more:
    // {"value":5.0} becomes "{\"value\":5.0}".
    body["event_data"] = text;
    engine::Handle<TarvoTarvometrics> self(this);
    // Not awaited: the caller goes on at once and the outcome shows only in the log. The callbacks
    // copy key and text because they run after this method has returned.
    StartRoutine(TarvometricsApi::CustomEvent(
        std::move(body),
        [self, key, text](const TarvometricsResponseCustomEvent&) {
            if (TarvoTarvometrics* s = self.Get()) TarvoLog(*s, ".CustomEvent success key: " + key + " , value: " + text);
        },
        [self, key, text](const TarvometricsResponse& e) {
            if (TarvoTarvometrics* s = self.Get())
                TarvoLog(*s, ".CustomEvent error key: " + key + " , value: " + text + " , error: " + e.Error);
        },
        eventTimeout_));
}

void TarvoTarvometrics::OnAdRevenueEarnedMax(const Tarvo_::TarvoMaxAdRevenue& r) {
    // CustomEvent checks again; asking here first spares building the map when nothing would be
    // sent.
    if (!ShouldExecute()) return;
    Json latency = Json::object();
    for (const auto& [network, ms] : r.latencyNetwork) latency[network] = ms;  // a repeated network keeps the last
    Json map = Json::object();
    map["platform"] = r.platform;
    map["adType"] = r.adType;
    map["adUnitId"] = r.adUnitId;
    map["placement"] = r.placement;
    // A revenue that is not finite is sent as null, which keeps it distinct from a revenue of 0.
    map["revenue"] = std::isfinite(r.revenue) ? Json(r.revenue) : Json(nullptr);
    map["precision"] = r.precision;
    map["network"] = r.network;
    map["networkPlacement"] = r.networkPlacement;
    map["dspName"] = r.dspName;
    map["creativeId"] = r.creativeId;
    map["waterfallName"] = r.waterfallName;
    map["testName"] = r.testName;
    map["latency"] = r.latency;
    map["latencyNetwork"] = std::move(latency);
    CustomEvent("t_ad_revenue_max", map);
}

void TarvoTarvometrics::OnAttributionChangedAppsflyer(const std::string&, const std::string& value, const std::string& type) {
    if (!ShouldExecute()) return;
    Json map = Json::object();
    // With exceptions off, parse gives a discarded value for bad text. Text over the limits is
    // given the same value without being parsed, so one test below covers both.
    Json parsed = ReadableJson(value) ? Json::parse(value, nullptr, false) : Json(Json::value_t::discarded);
    // {"a":1} is stored as an object and 12 as a number, while a bare word such as organic is no
    // JSON and is stored as text.
    map["value"] = parsed.is_discarded() ? Json(value) : std::move(parsed);
    map["type"] = type;
    HandleAttribution(map);
}

void TarvoTarvometrics::HandleAttribution(const Json& map) {
    if (!ShouldExecute()) return;
    const std::string text = Text(map);
    TarvoLog(*this, ".HandleAttribution value: " + text);
    Json body = Json::object();
    // Adds buid and deid to the ids a custom event carries.
    body["gaid"] = _gaid;
    body["buid"] = _buid;
    body["deid"] = _deid;
    body["seid"] = _seid;
    body["event_data"] = text;
    engine::Handle<TarvoTarvometrics> self(this);
    // Goes to the API host, yet with the event timeout, and is not awaited either.
    StartRoutine(TarvometricsApi::HandleAttribution(
        std::move(body),
        [self, text](const TarvometricsResponseHandleAttribution&) {
            if (TarvoTarvometrics* s = self.Get()) TarvoLog(*s, ".HandleAttribution success value: " + text);
        },
        [self, text](const TarvometricsResponse& e) {
            if (TarvoTarvometrics* s = self.Get())
                TarvoLog(*s, ".HandleAttribution error value: " + text + " , error: " + e.Error);
        },
        eventTimeout_));
}

namespace {
// The constant exists for its initialiser, which registers the class under its name during static
// initialisation. The comma expression turns the call into the value true.
[[maybe_unused]] const bool kRegistered =
    (engine::Register<TarvoTarvometrics, engine::Component>("TarvoTarvometrics"), true);
}  // namespace

}  // namespace Olvar::TarvoSDK::Runtime::Tarvometrics_
