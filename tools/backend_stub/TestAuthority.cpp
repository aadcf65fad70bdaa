/*
 * Builds a throwaway certificate authority and server certificates with OpenSSL, all in memory
 * except for the CA file written on request. The constructor makes the CA key and a certificate
 * signed with that same key; Issue then makes a fresh key for each server certificate and signs
 * with the CA key. Both follow one order: NewCert fills in the basics, then come the issuer name,
 * the extensions and last the signature, which covers the fields before it. A failed Check throws
 * std::runtime_error.
 */
#include "TestAuthority.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <stdexcept>

namespace backend_stub {
namespace {

struct PkeyFree {
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
};
struct X509Free {
    void operator()(X509* p) const { X509_free(p); }
};
struct BioFree {
    void operator()(BIO* p) const { BIO_free(p); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using Cert = std::unique_ptr<X509, X509Free>;
using Bio = std::unique_ptr<BIO, BioFree>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("test certificate: ") + what + " failed");
}

Pkey NewKey() {
    Pkey key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key generation");
    return key;
}

// OpenSSL builds the extension from its text form, looking at both certificates in the context:
// "hash" is worked out from the subject's public key, and "keyid:always" takes the issuer's
// subject key identifier. So the key must be set on `cert` first, and the CA must already carry
// its own identifier. X509_add_ext stores a copy, which is why ours is freed here.
void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
    Check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

Cert NewCert(EVP_PKEY* key, const std::string& commonName, long serial) {
    Cert cert(X509_new());
    Check(cert != nullptr, "certificate");
    // X.509 versions are counted from zero, so 2 means version 3, the one that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7L * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(cert.get()), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
    return cert;
}

std::string CertPem(X509* cert) {
    Bio bio(BIO_new(BIO_s_mem()));
    Check(bio && PEM_write_bio_X509(bio.get(), cert) == 1, "certificate text");
    char* data = nullptr;
    // The memory belongs to the BIO and has no terminating zero, so the text is copied by length
    // before `bio` goes.
    const long n = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(n));
}

std::string KeyPem(EVP_PKEY* key) {
    Bio bio(BIO_new(BIO_s_mem()));
    Check(bio && PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1, "key text");
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(n));
}

}  // namespace

// The CA itself has serial 1, so issued certificates count up from 2 and do not share its number.
struct TestAuthority::Keys {
    Pkey key;
    Cert cert;
    mutable long serial = 2;
};

TestAuthority::TestAuthority(const std::string& commonName) : keys_(std::make_unique<Keys>()) {
    keys_->key = NewKey();
    keys_->cert = NewCert(keys_->key.get(), commonName, 1);
    X509* c = keys_->cert.get();
    X509_set_issuer_name(c, X509_get_subject_name(c));
    AddExtension(c, c, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(c, c, NID_key_usage, "critical,keyCertSign,cRLSign");
    AddExtension(c, c, NID_subject_key_identifier, "hash");
    Check(X509_sign(c, keys_->key.get(), EVP_sha256()) > 0, "signing the CA");
    caPem_ = CertPem(c);
}

// Defined here, where Keys is complete, as the unique_ptr needs that to delete it.
TestAuthority::~TestAuthority() = default;

Certificate TestAuthority::Issue(const std::string& commonName, const std::string& subjectAltNames) const {
    Pkey key = NewKey();
    Cert cert = NewCert(key.get(), commonName, keys_->serial++);
    X509* c = cert.get();
    X509_set_issuer_name(c, X509_get_subject_name(keys_->cert.get()));
    AddExtension(c, keys_->cert.get(), NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(c, keys_->cert.get(), NID_key_usage, "critical,digitalSignature");
    AddExtension(c, keys_->cert.get(), NID_ext_key_usage, "serverAuth");
    AddExtension(c, keys_->cert.get(), NID_subject_alt_name, subjectAltNames);
    AddExtension(c, keys_->cert.get(), NID_authority_key_identifier, "keyid:always");
    Check(X509_sign(c, keys_->key.get(), EVP_sha256()) > 0, "signing the server certificate");
    return {CertPem(c), KeyPem(key.get())};
}

bool TestAuthority::WriteCertificate(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << caPem_;
    return static_cast<bool>(out.flush());
}

}  // namespace backend_stub
