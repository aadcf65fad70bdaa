// backend_stub: the stand-in of the publisher's analytics backend, for watching what a session
// sends. It makes a CA and a certificate for 127.0.0.1 at start, writes the CA to a file and
// prints every request that arrives:
//
//   backend_stub [--port N] [--ca FILE]
//   barkeep --backend https://127.0.0.1:N --backend-ca FILE

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "BackendStub.h"
#include "TestAuthority.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }
}  // namespace

int main(int argc, char** argv) {
    int port = 8443;
    std::string caPath = "backend_stub_ca.pem";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (a == "--ca" && i + 1 < argc) {
            caPath = argv[++i];
        } else {
            std::cerr << "usage: backend_stub [--port N (0: any)] [--ca FILE]\n";
            return 2;
        }
    }
    backend_stub::TestAuthority authority("Barkeep backend stub CA");
    if (!authority.WriteCertificate(caPath)) {
        std::cerr << "backend_stub: cannot write the CA certificate to " << caPath << "\n";
        return 1;
    }
    backend_stub::BackendStub stub(authority.Issue("127.0.0.1", "IP:127.0.0.1,DNS:localhost"), port);
    if (!stub.Listening()) {
        std::cerr << "backend_stub: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    std::mutex printing;
    stub.OnRequest([&printing](const backend_stub::RecordedRequest& r) {
        std::lock_guard lock(printing);
        std::cout << r.path << " " << r.body << std::endl;
    });
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::cout << "backend_stub: listening on " << stub.Url() << "\n"
              << "  play against it: barkeep --backend " << stub.Url() << " --backend-ca " << caPath << std::endl;
    while (!gStop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    stub.Stop();
    return 0;
}
