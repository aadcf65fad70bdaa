#pragma once
// The SDK adapter of the publisher's analytics backend. When created (and enabled in the SDK
// configuration) it registers with the facade: the asynchronous analytics initialiser (opens the
// backend session), the level and custom-event actions, the remote-configuration refresh and
// getter, and the ad-revenue and attribution slots. Nothing is sent unless the session opened
// (ShouldExecute); with no backend host configured it says so once and sends nothing.
// State lives in memory only.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "sdk/tarvo/ITarvoThirdPartySdk.h"
#include "sdk/tarvo/Tarvo.h"
#include "sdk/tarvometrics/DeviceDescription.h"
#include "sdk/tarvometrics/network/model/TarvometricsResponses.h"

namespace Olvar::TarvoSDK::Runtime::Tarvometrics_ {

class TarvoTarvometrics : public engine::Component,
                          public Tarvo_::ITarvoThirdPartySdk,
                          public Tarvo_::ITarvoThirdPartySdkAsyncInitialization {
public:
    using Json = nlohmann::ordered_json;

    void OnCreate() override;
    // The HTTP client goes with the adapter, before the process's libraries are torn down.
    void OnDestroy() override;

    std::string DpsTemplateIdOrName() const override { return "Tarvometrics"; }
    // Not supported: the session needs the asynchronous start.
    void Initialize(const Tarvo_::TarvoPrivacyFunctions& privacy) override;
    engine::Routine InitializeAsync(Tarvo_::TarvoPrivacyFunctions privacy) override;

    bool ShouldExecute() const;
    void LevelStart(int level);
    void LevelComplete(int level);
    void LevelFail(int level);
    void CustomEvent(const std::string& key, float value);
    void CustomEvent(const std::string& key, const Json& parameters);
    engine::Routine RefreshRemoteConfigs();
    Json GetRemoteConfig(const std::string& key, const Json& defaultValue) const;
    void OnAdRevenueEarnedMax(const Tarvo_::TarvoMaxAdRevenue& revenue);
    void OnAttributionChangedAppsflyer(const std::string& key, const std::string& value, const std::string& type);
    void HandleAttribution(const Json& map);

    // The session body as NewSession sends it (members in the backend's order).
    Json NewSessionBody() const;

private:
    bool Enabled() const;
    void OnNewSession(const Network::Model::TarvometricsResponseNewSession& r);

    bool _hasConsent = false;
    bool _initialized = false;
    bool _initializedWithErrors = false;
    std::string _gaid, _buid, _deid, _geid, _seid;
    int _seno = 0;
    bool _t = false;
    std::string _exid, _exidx;
    Json _rc = Json::object();
    bool rcReceived_ = false;
    std::string _gameId;
    DeviceDescription device_;
    bool _advertisingTrackingEnabled = true;
    std::string _advertisingId;  // empty: none
    double requestTimeout_ = 10.0;
    double eventTimeout_ = 30.0;
};

}  // namespace Olvar::TarvoSDK::Runtime::Tarvometrics_
