#pragma once
// The backend stand-in for a test: a CA made for the test, a server certificate from it for
// 127.0.0.1, the server on an ephemeral loopback port, and the CA written to a file in `folder`
// for the client to trust.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "BackendStub.h"
#include "TestAuthority.h"

namespace testing_support {

struct StubBackend {
    explicit StubBackend(const std::string& folder, const std::string& altNames = "IP:127.0.0.1,DNS:localhost")
        : authority("Barkeep test CA"),
          caFile(folder + "/test-ca.pem"),
          server(std::make_unique<backend_stub::BackendStub>(authority.Issue("127.0.0.1", altNames))) {
        authority.WriteCertificate(caFile);
    }
    backend_stub::TestAuthority authority;
    std::string caFile;
    std::unique_ptr<backend_stub::BackendStub> server;
};

// Polls `done` until it holds or `seconds` of wall time pass (the work runs on other threads).
inline bool WaitFor(const std::function<bool()>& done, double seconds = 20.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

}  // namespace testing_support
