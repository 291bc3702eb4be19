#include "TNTestCertificates.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace {

struct SFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    void operator()(X509* certificate) const { X509_free(certificate); }
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using CKey = std::unique_ptr<EVP_PKEY, SFree>;
using CCertificate = std::unique_ptr<X509, SFree>;
using CBio = std::unique_ptr<BIO, SFree>;

void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(what);
}

CKey makeKey()
{
    CKey key(EVP_EC_gen("P-256"));
    check(key != nullptr, "EVP_EC_gen");
    return key;
}

void addExtension(X509* certificate, X509* issuer, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    check(extension != nullptr, "X509V3_EXT_conf_nid");
    const int added = X509_add_ext(certificate, extension, -1);
    X509_EXTENSION_free(extension);
    check(added == 1, "X509_add_ext");
}

CCertificate makeCertificate(EVP_PKEY* key, const char* commonName, long serial)
{
    CCertificate certificate(X509_new());
    check(certificate != nullptr, "X509_new");
    check(X509_set_version(certificate.get(), 2) == 1, "X509_set_version");
    check(ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial) == 1, "serial");
    check(X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600) != nullptr, "notBefore");
    check(X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 86400) != nullptr, "notAfter");
    check(X509_set_pubkey(certificate.get(), key) == 1, "X509_set_pubkey");
    X509_NAME* name = X509_get_subject_name(certificate.get());
    check(X509_NAME_add_entry_by_txt(
              name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0)
            == 1,
        "subject");
    return certificate;
}

void sign(X509* certificate, EVP_PKEY* issuerKey)
{
    check(X509_sign(certificate, issuerKey, EVP_sha256()) > 0, "X509_sign");
}

template <typename Write> QByteArray pemOf(Write write)
{
    CBio bio(BIO_new(BIO_s_mem()));
    check(bio != nullptr && write(bio.get()) == 1, "PEM_write");
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, int(size));
}

} // namespace

STNTestCertificates makeLoopbackCertificates()
{
    const CKey authorityKey = makeKey();
    const CCertificate authority = makeCertificate(authorityKey.get(), "Tarnelo test authority", 1);
    check(X509_set_issuer_name(authority.get(), X509_get_subject_name(authority.get())) == 1, "issuer");
    addExtension(authority.get(), authority.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(authority.get(), authority.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(authority.get(), authority.get(), NID_subject_key_identifier, "hash");
    sign(authority.get(), authorityKey.get());

    const CKey serverKey = makeKey();
    const CCertificate server = makeCertificate(serverKey.get(), "127.0.0.1", 2);
    check(X509_set_issuer_name(server.get(), X509_get_subject_name(authority.get())) == 1, "issuer");
    addExtension(server.get(), authority.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(server.get(), authority.get(), NID_key_usage, "critical,digitalSignature");
    addExtension(server.get(), authority.get(), NID_ext_key_usage, "serverAuth");
    addExtension(server.get(), authority.get(), NID_subject_alt_name, "IP:127.0.0.1");
    addExtension(server.get(), authority.get(), NID_authority_key_identifier, "keyid");
    sign(server.get(), authorityKey.get());

    STNTestCertificates certificates;
    certificates.authorityPem = pemOf([&](BIO* bio) { return PEM_write_bio_X509(bio, authority.get()); });
    certificates.serverPem = pemOf([&](BIO* bio) { return PEM_write_bio_X509(bio, server.get()); });
    certificates.serverKeyPem = pemOf([&](BIO* bio) {
        return PEM_write_bio_PrivateKey(bio, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr);
    });
    return certificates;
}
