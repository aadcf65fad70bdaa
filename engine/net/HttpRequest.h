#pragma once
// One HTTPS request and its outcome, as the HTTP client takes and gives them.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine::net {

struct HttpRequest {
    std::string url;  // https:// only; anything else is refused before it is sent
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    // The whole transfer must end within this many seconds. Every request has a bound: at or
    // below 0 the client's default applies, so a stalled connection never waits forever.
    double timeoutSeconds = 0.0;
};

struct HttpResult {
    bool ok = false;         // a 2xx answer whose body arrived whole
    long status = 0;         // the HTTP status, 0 when no answer came
    std::string body;        // the answer's body (also for non-2xx answers), at most the client's limit
    std::string error;       // why it failed: transport, TLS, timeout, size or the HTTP status
};

}  // namespace engine::net
