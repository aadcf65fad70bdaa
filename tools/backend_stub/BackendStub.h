#pragma once
// A stand-in of the publisher's analytics backend: an HTTPS server on the loopback that answers
// the four routes with the shapes the client reads, records every request that reaches a route,
// and can be told to answer slowly, with a server error, with garbage or not at all.
//
// It listens on 127.0.0.1 at a port the system picks (or the one given) from the moment it is
// made until Stop or destruction. Requests run on the server's own threads.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestAuthority.h"

namespace backend_stub {

inline constexpr const char* kNewSession = "/v1/newSession";
inline constexpr const char* kHandleRemoteConfig = "/v1/handleRemoteConfig";
inline constexpr const char* kHandleAttribution = "/v1/handleAttribution";
inline constexpr const char* kCustomEvent = "/v1/customEvent";

enum class Behaviour {
    Answer,       // 200 with the route's JSON answer
    Slow,         // the same, after SlowSeconds()
    ServerError,  // 500 with a short text
    Garbage,      // 200 with a body that is not JSON
    NoAnswer,     // holds the connection without answering until the stub stops
};

struct RecordedRequest {
    std::string path;
    std::string body;
    std::string contentType;
    std::string accept;
};

class BackendStub {
public:
    // Serves with `certificate` (PEM); `port` 0 lets the system choose.
    explicit BackendStub(const Certificate& certificate, int port = 0);
    ~BackendStub();
    BackendStub(const BackendStub&) = delete;
    BackendStub& operator=(const BackendStub&) = delete;

    bool Listening() const;
    int Port() const;
    std::string Url() const;  // "https://127.0.0.1:<port>"

    // For every route, or for one route (its path).
    void SetBehaviour(Behaviour behaviour, const std::string& route = "");
    void SetSlowSeconds(double seconds);
    // The "Rc" object of the remote-configuration answer, as JSON text (an object).
    void SetRemoteConfig(const std::string& jsonObject);

    std::vector<RecordedRequest> Requests() const;
    std::vector<RecordedRequest> RequestsTo(const std::string& route) const;
    // Called on a server thread for every request that reaches a route, after it is recorded.
    void OnRequest(std::function<void(const RecordedRequest&)> listener);

    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace backend_stub
