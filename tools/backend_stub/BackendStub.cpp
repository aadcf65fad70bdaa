/*
 * Runs an HTTPS server on the loopback address that records the POST requests to four routes and
 * answers them in a way the test selects. The constructor binds the port and starts the listening
 * thread; from then on each request passes through Impl::Handle on a server thread, while the test
 * changes settings and reads the record from its own. The two sides meet under one mutex, and Stop
 * wakes held requests before it joins the listening thread.
 */
#include "BackendStub.h"

#include <httplib.h>
#include <openssl/pem.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace backend_stub {
namespace {

// Returns null when the text holds no readable certificate; otherwise the caller owns the result
// and must free it. The BIO reads straight from `pem` without copying it.
X509* ReadCert(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* cert = bio ? PEM_read_bio_X509(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    return cert;
}

EVP_PKEY* ReadKey(const std::string& pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    return key;
}

}  // namespace

// The mutex guards the members declared after it. `server`, `thread` and `port` are set up by the
// constructor and lie outside it.
struct BackendStub::Impl {
    std::unique_ptr<httplib::SSLServer> server;
    std::thread thread;
    int port = -1;

    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    Behaviour all = Behaviour::Answer;
    std::map<std::string, Behaviour> perRoute;
    double slowSeconds = 2.0;
    std::string remoteConfig = "{}";
    std::vector<RecordedRequest> requests;
    std::function<void(const RecordedRequest&)> listener;
    int sessions = 0;

    // Call with the mutex held. A route's own setting wins over the general one.
    Behaviour BehaviourFor(const std::string& route) const {
        auto it = perRoute.find(route);
        return it != perRoute.end() ? it->second : all;
    }

    // Call with the mutex held, as it changes `sessions`. Handle calls it before looking at the
    // behaviour, so a session request that ends in an error uses up a number too. The first gives
    // "stub-se-1" with SeNo 1.
    std::string AnswerFor(const std::string& route) {
        if (route == kNewSession) {
            const std::string n = std::to_string(++sessions);
            return R"({"GaID":"stub-ga","BuID":"stub-bu","DeID":"stub-de","GeID":"stub-ge","SeID":"stub-se-)" + n +
                   R"(","SeNo":)" + n + "}";
        }
        // The configuration is inserted as it is, so it must be valid JSON for the answer to be.
        if (route == kHandleRemoteConfig)
            return R"({"T":true,"ExID":"stub-ex","ExIDX":"stub-exidx","Rc":)" + remoteConfig + "}";
        return "{}";
    }

    void Handle(const std::string& route, const httplib::Request& req, httplib::Response& res) {
        RecordedRequest record{route, req.body, req.get_header_value("Content-Type"), req.get_header_value("Accept")};
        std::function<void(const RecordedRequest&)> notify;
        Behaviour behaviour;
        std::string answer;
        double slow;
        {
            // Everything the request needs is copied here in one go, so a setting changed later
            // affects only later requests. Recording comes first, so a request that is held back
            // is already visible to the test.
            std::lock_guard lock(mutex);
            requests.push_back(record);
            notify = listener;
            behaviour = BehaviourFor(route);
            answer = AnswerFor(route);
            slow = slowSeconds;
        }
        // Called without the lock, so the listener may call the stub's own methods; with this
        // non-recursive mutex held, that would deadlock.
        if (notify) notify(record);
        // Waiting releases the mutex, so other requests carry on. A slow request goes on to its
        // normal answer when the time is up, while one without an answer leaves only through the
        // 503 at stop.
        if (behaviour == Behaviour::Slow || behaviour == Behaviour::NoAnswer) {
            std::unique_lock lock(mutex);
            if (behaviour == Behaviour::Slow)
                wake.wait_for(lock, std::chrono::duration<double>(slow), [this] { return stopping; });
            else
                wake.wait(lock, [this] { return stopping; });
            if (stopping) {
                res.status = 503;
                return;
            }
        }
        switch (behaviour) {
            case Behaviour::ServerError:
                res.status = 500;
                res.set_content("stub: server error", "text/plain");
                return;
            // Claims success and JSON, so the client gets as far as parsing the body before it
            // fails.
            case Behaviour::Garbage:
                res.status = 200;
                res.set_content("<html>this is not JSON", "application/json");
                return;
            default:
                res.status = 200;
                res.set_content(answer, "application/json");
        }
    }
};

// A bad certificate or key, or a port that cannot be bound, returns early with no thread started,
// which Listening reports as false.
BackendStub::BackendStub(const Certificate& certificate, int port) : impl_(std::make_unique<Impl>()) {
    X509* cert = ReadCert(certificate.certPem);
    EVP_PKEY* key = ReadKey(certificate.keyPem);
    if (cert && key) impl_->server = std::make_unique<httplib::SSLServer>(cert, key);
    // The server's SSL context holds its own references, so these are released whether or not a
    // server was made.
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!impl_->server || !impl_->server->is_valid()) return;
    for (const char* route : {kNewSession, kHandleRemoteConfig, kHandleAttribution, kCustomEvent}) {
        const std::string r = route;
        // The handler captures `this`, so the stub must stay at its address while the server runs.
        impl_->server->Post(r, [this, r](const httplib::Request& req, httplib::Response& res) { impl_->Handle(r, req, res); });
    }
    impl_->server->set_read_timeout(5, 0);
    impl_->server->set_keep_alive_timeout(1);  // idle connections free their server thread soon
    impl_->server->set_tcp_nodelay(true);      // answers leave at once, not after a delayed ACK
    // Port 0 takes a free port chosen by the system. Binding before the thread starts means Port
    // is known when the constructor returns.
    impl_->port = port == 0 ? impl_->server->bind_to_any_port("127.0.0.1")
                            : (impl_->server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (impl_->port <= 0) return;
    // The constructor then waits until the server is running, so a Stop straight afterwards finds
    // a server it can stop and the join does not hang.
    impl_->thread = std::thread([s = impl_->server.get()] { s->listen_after_bind(); });
    while (!impl_->server->is_running()) std::this_thread::yield();
}

BackendStub::~BackendStub() { Stop(); }

bool BackendStub::Listening() const { return impl_->port > 0 && impl_->thread.joinable(); }
int BackendStub::Port() const { return impl_->port; }
std::string BackendStub::Url() const { return "https://127.0.0.1:" + std::to_string(impl_->port); }

// An empty route sets the general behaviour and drops all the routes' own settings, so set the
// exceptions after it.
void BackendStub::SetBehaviour(Behaviour behaviour, const std::string& route) {
    std::lock_guard lock(impl_->mutex);
    if (route.empty()) {
        impl_->all = behaviour;
        impl_->perRoute.clear();
    } else {
        impl_->perRoute[route] = behaviour;
    }
}

void BackendStub::SetSlowSeconds(double seconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->slowSeconds = seconds;
}

void BackendStub::SetRemoteConfig(const std::string& jsonObject) {
    std::lock_guard lock(impl_->mutex);
    impl_->remoteConfig = jsonObject;
}

std::vector<RecordedRequest> BackendStub::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

// Filters the copy that Requests returns; taking the mutex here around that call would deadlock.
std::vector<RecordedRequest> BackendStub::RequestsTo(const std::string& route) const {
    std::vector<RecordedRequest> out;
    for (auto& r : Requests())
        if (r.path == route) out.push_back(r);
    return out;
}

// A request already in Handle may still call the previous listener after this returns, so what
// that listener refers to must live on until such calls end.
void BackendStub::OnRequest(std::function<void(const RecordedRequest&)> listener) {
    std::lock_guard lock(impl_->mutex);
    impl_->listener = std::move(listener);
}

// The flag is set under the mutex so that a handler about to wait cannot miss the wake-up. Held
// handlers must be woken first, because the listening thread ends only after they return. A second
// call, such as the destructor's, finds no thread left to join.
void BackendStub::Stop() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
    if (impl_->server) impl_->server->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace backend_stub
