#pragma once
// The four requests to the publisher's analytics backend and the POST routine they share.
// Every request is a routine that waits across frames for the HTTP client (which works off the
// main thread); its callbacks run on the main thread. Bodies are JSON objects of text members,
// sent as UTF-8 without byte-order mark with "Content-Type" and "Accept" set to
// "application/json". A failed request (transport, TLS, timeout, a non-2xx answer, or a body
// that is not the expected record) logs its error text once and calls the error callback.
// There are no retries.

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Routine.h"
#include "sdk/tarvometrics/BackendSettings.h"
#include "sdk/tarvometrics/network/model/TarvometricsResponses.h"

namespace Olvar::TarvoSDK::Runtime::Tarvometrics_::Network {

class TarvometricsApi {
public:
    static constexpr const char* RouteNameNewSession = "/v1/newSession";
    static constexpr const char* RouteNameHandleAttribution = "/v1/handleAttribution";
    static constexpr const char* RouteNameHandleRemoteConfig = "/v1/handleRemoteConfig";
    static constexpr const char* RouteNameCustomEvent = "/v1/customEvent";

    // Points the requests at these hosts and makes the HTTP client (trusting the settings' CA
    // file, or the system's).
    static void Configure(const BackendSettings& settings);
    static const std::string& BaseURLAPI();
    static const std::string& BaseURLEvent();

    template <class R>
    using Success = std::function<void(const R&)>;
    using Failure = std::function<void(const Model::TarvometricsResponse&)>;
    using Body = nlohmann::ordered_json;

    static engine::Routine NewSession(Body body, Success<Model::TarvometricsResponseNewSession> onSuccess,
                                      Failure onError, double timeoutSeconds);
    static engine::Routine HandleRemoteConfig(Body body, Success<Model::TarvometricsResponseHandleRemoteConfig> onSuccess,
                                              Failure onError, double timeoutSeconds);
    static engine::Routine HandleAttribution(Body body, Success<Model::TarvometricsResponseHandleAttribution> onSuccess,
                                             Failure onError, double timeoutSeconds);
    static engine::Routine CustomEvent(Body body, Success<Model::TarvometricsResponseCustomEvent> onSuccess,
                                       Failure onError, double timeoutSeconds);

    // Requests queued or in flight in the HTTP client.
    static std::size_t Pending();
    // Blocks until no request is pending, at most `maxSeconds` of wall time (see HttpClient).
    static bool WaitUntilIdle(double maxSeconds);
    // Ends the HTTP client (what is in flight fails); the next request makes a new one.
    static void Shutdown();
};

}  // namespace Olvar::TarvoSDK::Runtime::Tarvometrics_::Network
