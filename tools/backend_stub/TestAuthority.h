#pragma once
// A certificate authority made in memory when a test or the stand-in server starts, and the
// server certificates it signs. Nothing here is meant for real use: the keys live only as long
// as the process and are never trusted by the system.

#include <memory>
#include <string>

namespace backend_stub {

struct Certificate {
    std::string certPem;
    std::string keyPem;
};

class TestAuthority {
public:
    // A self-signed CA certificate with this common name and a fresh P-256 key.
    explicit TestAuthority(const std::string& commonName);
    ~TestAuthority();
    TestAuthority(const TestAuthority&) = delete;
    TestAuthority& operator=(const TestAuthority&) = delete;

    // A server certificate for the given subject alternative names, in OpenSSL's notation
    // ("IP:127.0.0.1,DNS:localhost"), signed by this CA.
    Certificate Issue(const std::string& commonName, const std::string& subjectAltNames) const;

    const std::string& CertificatePem() const { return caPem_; }
    // Writes the CA certificate as PEM; false when the file could not be written.
    bool WriteCertificate(const std::string& path) const;

private:
    struct Keys;
    std::unique_ptr<Keys> keys_;
    std::string caPem_;
};

}  // namespace backend_stub
