/*
 * Turns each backend call into one POST routine. The public functions choose host, route and
 * answer type and pass the serialised body to HttpPost, which waits for the client, parses the
 * answer and calls the success or the error callback. Settings and client sit in one static state
 * shared by all requests. Configure has to come before the first request: until then both hosts
 * are empty and an address would be the bare route.
 */
#include "sdk/tarvometrics/network/TarvometricsApi.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace Olvar::TarvoSDK::Runtime::Tarvometrics_::Network {
namespace {

using namespace Model;

struct ApiState {
    BackendSettings settings;
    std::unique_ptr<engine::net::HttpClient> client;
};

// Built at the first call, so use from another file's static initialiser would not depend on
// initialisation order.
ApiState& State() {
    static ApiState state;
    return state;
}

engine::net::HttpClient& Client() {
    ApiState& s = State();
    if (!s.client) s.client = std::make_unique<engine::net::HttpClient>();
    return *s.client;
}

// Invalid UTF-8 is replaced instead of making dump throw, so one bad byte in a name does not lose
// the request.
std::string BodyText(const nlohmann::ordered_json& body) {
    return body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The parameters are taken by value because the coroutine must own them: the callers pass
// temporaries, and references to those would dangle after the first suspension.
template <class R>
engine::Routine HttpPost(std::string url, std::string body, TarvometricsApi::Success<R> onSuccess,
                         TarvometricsApi::Failure onError, double timeoutSeconds, std::string route) {
    engine::net::HttpRequest request;
    request.url = std::move(url);
    request.body = std::move(body);
    request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    request.timeoutSeconds = timeoutSeconds;
    engine::net::HttpTask task = Client().Post(std::move(request));
    co_await engine::WaitTask(task);
    const engine::net::HttpResult& result = task.Result();
    TarvometricsResponse failure;
    if (result.ok) {
        // A fresh record for each request: a failed Parse can leave it partly filled, and it is
        // then dropped without reaching a callback.
        R response;
        std::string error;
        if (Parse(result.body, response, error)) {
            if (onSuccess) onSuccess(response);
            // Leaves before the shared failure path below, which handles both transport errors and
            // answers that do not parse.
            co_return;
        }
        failure.Error = "the answer is not the expected record: " + error;
    } else {
        failure.Error = result.error;
    }
    engine::Log::Warning("TarvometricsApi.HttpPost " + route + " failed: " + failure.Error);
    if (onError) onError(failure);
}

}  // namespace

void TarvometricsApi::Configure(const BackendSettings& settings) {
    ApiState& s = State();
    s.settings = settings;
    engine::net::HttpClientSettings http;
    http.caFile = settings.caFile;
    // The CA file is given to the client when it is built, so new settings need a new client.
    s.client = std::make_unique<engine::net::HttpClient>(http);
}

const std::string& TarvometricsApi::BaseURLAPI() { return State().settings.apiHost; }
const std::string& TarvometricsApi::BaseURLEvent() { return State().settings.eventHost; }
// This and WaitUntilIdle look at the client without making one: no client means 0 pending and
// already idle.
std::size_t TarvometricsApi::Pending() { return State().client ? State().client->Pending() : 0; }
bool TarvometricsApi::WaitUntilIdle(double maxSeconds) { return !State().client || State().client->WaitUntilIdle(maxSeconds); }
void TarvometricsApi::Shutdown() { State().client.reset(); }

engine::Routine TarvometricsApi::NewSession(Body body, Success<TarvometricsResponseNewSession> onSuccess, Failure onError,
                                            double timeoutSeconds) {
    // Address and body text are put together during this call, so a later change of settings or
    // body does not affect the request. The route is passed a second time for the failure log.
    return HttpPost<TarvometricsResponseNewSession>(BaseURLAPI() + RouteNameNewSession, BodyText(body), std::move(onSuccess),
                                                    std::move(onError), timeoutSeconds, RouteNameNewSession);
}

engine::Routine TarvometricsApi::HandleRemoteConfig(Body body, Success<TarvometricsResponseHandleRemoteConfig> onSuccess,
                                                    Failure onError, double timeoutSeconds) {
    return HttpPost<TarvometricsResponseHandleRemoteConfig>(BaseURLAPI() + RouteNameHandleRemoteConfig, BodyText(body),
                                                            std::move(onSuccess), std::move(onError), timeoutSeconds,
                                                            RouteNameHandleRemoteConfig);
}

engine::Routine TarvometricsApi::HandleAttribution(Body body, Success<TarvometricsResponseHandleAttribution> onSuccess,
                                                   Failure onError, double timeoutSeconds) {
    return HttpPost<TarvometricsResponseHandleAttribution>(BaseURLAPI() + RouteNameHandleAttribution, BodyText(body),
                                                           std::move(onSuccess), std::move(onError), timeoutSeconds,
                                                           RouteNameHandleAttribution);
}

engine::Routine TarvometricsApi::CustomEvent(Body body, Success<TarvometricsResponseCustomEvent> onSuccess, Failure onError,
                                             double timeoutSeconds) {
    // The one request that goes to the event host; the other three use the API host.
    return HttpPost<TarvometricsResponseCustomEvent>(BaseURLEvent() + RouteNameCustomEvent, BodyText(body),
                                                     std::move(onSuccess), std::move(onError), timeoutSeconds,
                                                     RouteNameCustomEvent);
}

}  // namespace Olvar::TarvoSDK::Runtime::Tarvometrics_::Network
