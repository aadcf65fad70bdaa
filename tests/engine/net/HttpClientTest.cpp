// The HTTPS client against the backend stand-in on the loopback: answers and their bodies, TLS
// refusals (wrong host, unknown CA), a server that is down, slow or answering errors, and the
// limits on what is sent and read.

#include <gtest/gtest.h>

#include <string>

#include "engine/net/HttpClient.h"
#include "support/StubBackend.h"
#include "support/TempDataFolder.h"

namespace {

using backend_stub::Behaviour;
using testing_support::StubBackend;
using testing_support::WaitFor;

// A timeout of 0 means the request brings none of its own and the client's default applies.
engine::net::HttpRequest Post(const std::string& url, double timeout = 5.0) {
    engine::net::HttpRequest r;
    r.url = url;
    r.body = R"({"a":"1"})";
    r.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    r.timeoutSeconds = timeout;
    return r;
}

// Blocks the test until the task is done or WaitFor gives up. Running out of time is recorded as a
// failure, but the result is still read and returned.
engine::net::HttpResult Send(engine::net::HttpClient& client, engine::net::HttpRequest request) {
    engine::net::HttpTask task = client.Post(std::move(request));
    EXPECT_TRUE(WaitFor([&] { return task.IsDone(); })) << "the request never finished";
    return task.Result();
}

class HttpClientTest : public ::testing::Test {
protected:
    // Belongs to the fixture, so the folder outlives the stub servers created from it in the test
    // bodies.
    testing_support::TempDataFolder folder{"barkeep-http"};
};

TEST_F(HttpClientTest, PostsTheBodyWithItsHeadersAndReadsTheAnswer) {
    StubBackend stub(folder.Path());
    engine::net::HttpClient client({stub.caFile});
    const auto r = Send(client, Post(stub.server->Url() + "/v1/newSession"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_NE(r.body.find("\"SeID\""), std::string::npos);
    const auto seen = stub.server->Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body, R"({"a":"1"})");
    EXPECT_EQ(seen[0].contentType, "application/json");
    EXPECT_EQ(seen[0].accept, "application/json");
    // A finished request must no longer be counted, even though its result is still held by the
    // caller.
    EXPECT_EQ(client.Pending(), 0u);
}

TEST_F(HttpClientTest, RefusesACertificateForAnotherHostOrFromAnUnknownAuthority) {
    // A certificate the client's CA signed, but for another name.
    StubBackend otherHost(folder.Path(), "DNS:backend.example.org");
    // Trusting the CA here leaves the wrong host name as the reason to refuse the certificate.
    engine::net::HttpClient trustsIt({otherHost.caFile});
    auto r = Send(trustsIt, Post(otherHost.server->Url() + "/v1/newSession"));
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    // The check has to come before anything is sent: an error returned after the body had gone out
    // would still leave a request recorded here.
    EXPECT_TRUE(otherHost.server->Requests().empty()) << "a body reached a server that failed verification";

    // The right name, signed by a CA the client does not trust (the system's bundle).
    StubBackend unknownCa(folder.Path());
    engine::net::HttpClient systemTrust;
    r = Send(systemTrust, Post(unknownCa.server->Url() + "/v1/newSession"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(unknownCa.server->Requests().empty());
}

TEST_F(HttpClientTest, FailuresEndTheRequestWithAReason) {
    StubBackend stub(folder.Path());
    engine::net::HttpClient client({stub.caFile});
    struct Case {
        Behaviour behaviour;
        int status;
    };
    // An error answer has a status but is still not ok. Without a complete answer the status stays
    // 0, so callers can tell the two kinds of failure apart.
    for (const Case c : {Case{Behaviour::ServerError, 500}, Case{Behaviour::NoAnswer, 0}, Case{Behaviour::Slow, 0}}) {
        stub.server->SetBehaviour(c.behaviour);
        // Far longer than the 0.5 s timeout, so the slow case ends by the client's clock and not
        // by a late answer.
        stub.server->SetSlowSeconds(30);
        const auto r = Send(client, Post(stub.server->Url() + "/v1/customEvent", 0.5));
        EXPECT_FALSE(r.ok) << static_cast<int>(c.behaviour);
        EXPECT_EQ(r.status, c.status) << static_cast<int>(c.behaviour);
        EXPECT_FALSE(r.error.empty());
    }
    // Nothing listening: the port of a server that has stopped.
    const std::string url = stub.server->Url();
    // The address was copied beforehand, so the request goes to a port that was in use a moment
    // ago and now refuses connections.
    stub.server->Stop();
    const auto down = Send(client, Post(url + "/v1/customEvent"));
    EXPECT_FALSE(down.ok);
    EXPECT_EQ(down.status, 0);
}

TEST_F(HttpClientTest, SendsOnlyHttpsAndEveryRequestHasATimeout) {
    StubBackend stub(folder.Path());
    // The server never answers, so nothing but a timeout can end the second request below.
    stub.server->SetBehaviour(Behaviour::NoAnswer);
    engine::net::HttpClientSettings settings{stub.caFile};
    settings.defaultTimeoutSeconds = 0.5;
    engine::net::HttpClient client(settings);
    auto r = Send(client, Post("http://127.0.0.1:" + std::to_string(stub.server->Port()) + "/v1/customEvent"));
    EXPECT_FALSE(r.ok);
    // The error names the scheme it wants, which separates this refusal from a timeout or a failed
    // connection.
    EXPECT_NE(r.error.find("https"), std::string::npos);
    // No timeout of its own: the client's default ends it.
    r = Send(client, Post(stub.server->Url() + "/v1/customEvent", 0.0));
    EXPECT_FALSE(r.ok);
}

TEST_F(HttpClientTest, AnAnswerOverTheLimitFails) {
    StubBackend stub(folder.Path());
    // The quotes, braces and key bring the body to 4010 bytes, about four times the limit set
    // below.
    stub.server->SetRemoteConfig("{\"big\":\"" + std::string(4000, 'x') + "\"}");
    engine::net::HttpClientSettings settings{stub.caFile};
    settings.maxResponseBytes = 1000;
    engine::net::HttpClient client(settings);
    const auto r = Send(client, Post(stub.server->Url() + "/v1/handleRemoteConfig"));
    // The answer is dropped as a failure rather than handed over cut short.
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("larger than 1000 bytes"), std::string::npos) << r.error;
}

TEST_F(HttpClientTest, ShuttingDownEndsWhatIsInFlight) {
    StubBackend stub(folder.Path());
    stub.server->SetBehaviour(Behaviour::NoAnswer);
    // Declared outside the block so that it outlives the client and can be asked for its result
    // afterwards.
    engine::net::HttpTask task;
    {
        engine::net::HttpClient client({stub.caFile});
        task = client.Post(Post(stub.server->Url() + "/v1/customEvent", 60));
        // Waits until the server has the request, so the client is destroyed with it truly in
        // flight and not still queued.
        ASSERT_TRUE(WaitFor([&] { return !stub.server->Requests().empty(); }));
    }
    // Asked without waiting: the client's destructor must have completed the task before
    // returning, long before the 60 s timeout.
    ASSERT_TRUE(task.IsDone());
    EXPECT_FALSE(task.Result().ok);
}

}  // namespace
