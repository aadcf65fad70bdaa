#pragma once
// HTTPS requests on libcurl, run on one worker thread of the client and observed by the frame.
//
//   engine::net::HttpTask task = client.Post(request);
//   co_await engine::WaitTask(task);          // IsDone() is checked once per frame
//   const engine::net::HttpResult& r = task.Result();
//
// Post only queues the request and wakes the worker, so the main thread pays a copy of the
// request and a lock. The worker runs every queued request at once (several may be in flight)
// and finishes each with its result.
//
// Security: TLS certificate and host-name verification are always on and cannot be turned off;
// the trusted certificates are the system's, or those of the CA file the settings name. Only
// https:// URLs are sent and redirects are not followed. Answers larger than the body limit
// fail. Every request has a timeout (its own, or the client's default).
//
// Destroying the client aborts what is in flight: those tasks finish with an error.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/HttpRequest.h"

namespace engine::net {

struct HttpClientSettings {
    std::string caFile;                     // PEM bundle to trust instead of the system's; empty: the system's
    double defaultTimeoutSeconds = 30.0;    // for requests that name none
    double connectTimeoutSeconds = 10.0;    // connecting and the TLS handshake, within the timeout
    std::size_t maxResponseBytes = 1 << 20; // bodies above this fail
};

class HttpTask {
public:
    HttpTask() = default;
    // True once the result is there (an empty task counts as done, with a failed result).
    bool IsDone() const;
    // The outcome; meaningful once IsDone().
    const HttpResult& Result() const;

    struct State;
    explicit HttpTask(std::shared_ptr<State> state) : state_(std::move(state)) {}

private:
    std::shared_ptr<State> state_;
};

class HttpClient {
public:
    explicit HttpClient(HttpClientSettings settings = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpTask Post(HttpRequest request);

    const HttpClientSettings& Settings() const { return settings_; }
    // Requests queued or in flight now.
    std::size_t Pending() const;
    // Blocks until nothing is pending or `maxSeconds` of wall time have passed; true when idle.
    // For hosts whose clock is virtual (headless runs) and for letting posts land before quitting.
    bool WaitUntilIdle(double maxSeconds) const;

private:
    struct Worker;
    HttpClientSettings settings_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine::net
