/*
 * Runs HTTPS POST requests on one background thread through a libcurl multi handle. Post puts the
 * request and a shared state in a locked queue and wakes the worker; Run drains the queue, starts
 * the transfers, drives them and turns finished ones into results. The caller's HttpTask holds the
 * same state, whose atomic flag publishes the result. Apart from the wakeup call, the multi handle
 * is used by other threads only before the worker starts and after it is joined, so it needs no
 * lock.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine::net {

// Shared by the caller's task and the worker. `result` is a plain field: it is written once,
// before `done` is set with release order, and may be read only after IsDone() has returned true.
struct HttpTask::State {
    std::atomic<bool> done{false};
    HttpResult result;
};

bool HttpTask::IsDone() const { return !state_ || state_->done.load(std::memory_order_acquire); }

const HttpResult& HttpTask::Result() const {
    static const HttpResult kNoTask{false, 0, {}, "no request was made"};
    return state_ ? state_->result : kNoTask;
}

namespace {

// Must come before any other libcurl call. call_once makes clients created on several threads at
// once wait for the same single initialisation.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

constexpr int kMaxHostConnections = 4;

// The lower bound matters because libcurl reads a timeout of 0 as "no limit" or "use the default".
// The upper bound, one day, is 86,400,000 ms and fits a 32-bit long.
long Milliseconds(double seconds) { return static_cast<long>(std::clamp(seconds, 0.001, 86400.0) * 1000.0); }

// One request on the worker: the easy handle and what its callbacks fill.
struct Transfer {
    // libcurl keeps pointers to the body, the header list and the error buffer instead of copying
    // them, so a Transfer lives on the heap and must not move or die while its handle is in use.
    HttpRequest request;
    std::shared_ptr<HttpTask::State> state;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string received;
    std::size_t limit = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // The handle goes first because it still refers to the header list.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

// The limit is inclusive: with a limit of 100 and 90 bytes received, 10 more are accepted and 11
// are refused. The flag lets Complete tell this stop from other write errors.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (t.received.size() + bytes > t.limit) {
        t.tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t.received.append(data, bytes);
    return bytes;
}

// The result must be stored before the flag: the release store pairs with the acquire load in
// IsDone().
void Finish(Transfer& t, HttpResult result) {
    t.state->result = std::move(result);
    t.state->done.store(true, std::memory_order_release);
}

}  // namespace

struct HttpClient::Worker {
    explicit Worker(const HttpClientSettings& s) : settings(s), multi(curl_multi_init()) {
        if (multi) {
            // A few connections per host, reused; requests beyond wait in the client's queue
            // (their timeouts run meanwhile) instead of opening a connection each.
            curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(kMaxHostConnections));
            curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(2 * kMaxHostConnections));
        }
        // Started last, so that Run finds the multi handle and its limits already set.
        thread = std::thread([this] { Run(); });
    }
    ~Worker() {
        {
            // The flag is set under the lock Run reads it with, then the wakeup ends a poll in
            // progress. The join has to come before the cleanup because Run uses the multi handle
            // until it returns.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        if (multi) curl_multi_wakeup(multi);
        thread.join();
        if (multi) curl_multi_cleanup(multi);
    }

    void Queue(HttpRequest request, std::shared_ptr<HttpTask::State> state) {
        {
            std::lock_guard lock(mutex);
            queue.emplace_back(std::move(request), std::move(state));
        }
        pending.fetch_add(1, std::memory_order_relaxed);
        if (multi) curl_multi_wakeup(multi);
    }

    void Run();
    void Start(HttpRequest request, std::shared_ptr<HttpTask::State> state);
    void Complete(CURL* easy, CURLcode code);
    void Done(Transfer& t, HttpResult result) {
        Finish(t, std::move(result));
        {
            // Taking the lock keeps the decrement from falling between WaitUntilIdle's check and
            // its sleep, where the notification would be lost. The result is published first, so
            // it is readable by the time the count drops.
            std::lock_guard lock(idleMutex);
            pending.fetch_sub(1, std::memory_order_relaxed);
        }
        idle.notify_all();
    }

    HttpClientSettings settings;
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::deque<std::pair<HttpRequest, std::shared_ptr<HttpTask::State>>> queue;
    bool stopping = false;
    std::vector<std::unique_ptr<Transfer>> active;
    std::atomic<std::size_t> pending{0};
    mutable std::mutex idleMutex;
    mutable std::condition_variable idle;
    std::thread thread;
};

void HttpClient::Worker::Start(HttpRequest request, std::shared_ptr<HttpTask::State> state) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->state = std::move(state);
    t->limit = settings.maxResponseBytes;
    if (t->request.url.rfind("https://", 0) != 0) {
        Done(*t, {false, 0, {}, "only https:// addresses are sent, not '" + t->request.url + "'"});
        return;
    }
    t->easy = curl_easy_init();
    if (!t->easy || !multi) {
        Done(*t, {false, 0, {}, "the HTTP library could not start a request"});
        return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) {
        curl_easy_setopt(e, CURLOPT_CAINFO, settings.caFile.c_str());
        // Clears the default certificate directory, which would otherwise be trusted alongside the
        // named file.
        curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }
    // Zero or a negative value selects the default. Connecting never gets longer than the whole
    // request: a timeout of 5 s with a connect limit of 10 s gives 5 for both.
    const double timeout = t->request.timeoutSeconds > 0.0 ? t->request.timeoutSeconds : settings.defaultTimeoutSeconds;
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(timeout));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(std::min(timeout, settings.connectTimeoutSeconds)));
    // Lets libcurl refuse an answer by its announced length; OnBody enforces the same limit on the
    // bytes that arrive.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxResponseBytes));
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->request.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->request.body.size()));
    for (const auto& [name, value] : t->request.headers)
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    t->headers = curl_slist_append(t->headers, "Expect:");  // no 100-continue round trip
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
        Done(*t, {false, 0, {}, "the HTTP library could not queue the request"});
        return;
    }
    active.push_back(std::move(t));
}

void HttpClient::Worker::Complete(CURL* easy, CURLcode code) {
    auto it = std::find_if(active.begin(), active.end(), [easy](const auto& t) { return t->easy == easy; });
    if (it == active.end()) return;
    std::unique_ptr<Transfer> t = std::move(*it);
    active.erase(it);
    curl_multi_remove_handle(multi, easy);
    HttpResult r;
    // The status remains 0 when no response arrived. Redirects are not followed, so a 301 ends as
    // the error "HTTP 301".
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (code != CURLE_OK) {
        if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            r.error = "the answer is larger than " + std::to_string(settings.maxResponseBytes) + " bytes";
        else
            r.error = t->errorText[0] ? std::string(t->errorText) : std::string(curl_easy_strerror(code));
    } else if (r.status < 200 || r.status > 299) {
        r.error = "HTTP " + std::to_string(r.status);
    } else {
        r.ok = true;
    }
    // The body is handed over on failure too, so an error answer's text can be read; after an
    // aborted transfer it is only the part received.
    r.body = std::move(t->received);
    Done(*t, std::move(r));
}

void HttpClient::Worker::Run() {
    while (true) {
        std::deque<std::pair<HttpRequest, std::shared_ptr<HttpTask::State>>> arrived;
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            // Swapping keeps the lock short: transfers are set up outside it, so Post does not
            // wait for libcurl.
            arrived.swap(queue);
        }
        for (auto& [request, state] : arrived) Start(std::move(request), std::move(state));
        if (!multi) continue;
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        // Complete gets the handle and code by value because the message stops being valid once
        // the handle is removed from the multi handle.
        while (CURLMsg* m = curl_multi_info_read(multi, &left))
            if (m->msg == CURLMSG_DONE) Complete(m->easy_handle, m->data.result);
        // Sleeps until there is socket activity, a wakeup or one second has passed. A wakeup sent
        // while the thread is not polling ends the next poll at once, so a request queued
        // meanwhile is not delayed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Shut down: what is still queued or in flight ends as failed.
    std::deque<std::pair<HttpRequest, std::shared_ptr<HttpTask::State>>> left;
    {
        std::lock_guard lock(mutex);
        left.swap(queue);
    }
    for (auto& [request, state] : left) {
        state->result = {false, 0, {}, "the HTTP client was shut down"};
        state->done.store(true, std::memory_order_release);
    }
    // Handles must leave the multi handle before clear() destroys them.
    for (auto& t : active) {
        curl_multi_remove_handle(multi, t->easy);
        Finish(*t, {false, 0, {}, "the HTTP client was shut down"});
    }
    active.clear();
}

HttpClient::HttpClient(HttpClientSettings settings) : settings_(std::move(settings)) {
    InitCurlOnce();
    worker_ = std::make_unique<Worker>(settings_);
    if (!worker_->multi) engine::Log::Error("HttpClient: the HTTP library did not start; every request will fail");
}

HttpClient::~HttpClient() = default;

// The task and the worker share ownership of the state, so dropping the task does not cancel the
// request, and a task may outlive the client.
HttpTask HttpClient::Post(HttpRequest request) {
    auto state = std::make_shared<HttpTask::State>();
    worker_->Queue(std::move(request), state);
    return HttpTask(std::move(state));
}

std::size_t HttpClient::Pending() const { return worker_->pending.load(std::memory_order_relaxed); }

// A negative time counts as 0, which only checks the count.
bool HttpClient::WaitUntilIdle(double maxSeconds) const {
    std::unique_lock lock(worker_->idleMutex);
    return worker_->idle.wait_for(lock, std::chrono::duration<double>(std::max(0.0, maxSeconds)),
                                  [this] { return worker_->pending.load(std::memory_order_relaxed) == 0; });
}

}  // namespace engine::net
