#pragma once

#include "CVxHttpRequestManager.h"

#include <memory>

class QNetworkAccessManager;
class QSslConfiguration;

// The HTTP request manager over Qt Network: requests go out through its QNetworkAccessManager, and
// "https://" requests carry its TLS configuration, Qt's default one with peer certificates verified,
// so that a certificate that does not verify fails the request.
//
// Threads: the Qt application's main thread, where it is made and where Qt delivers the replies.
class CVxHttpRequestManagerQt : public CVxHttpRequestManager {
public:
    ~CVxHttpRequestManagerQt() override;

    QNetworkAccessManager* accessManager() const { return m_accessManager.get(); }
    const QSslConfiguration& tlsConfiguration() const { return *m_tlsConfiguration; }
    // Trusts the certificate authorities of a PEM file beside the system's for later requests;
    // false, trusting nothing more, when the file holds no certificate.
    bool addCaCertificatesFile(const CVxString& path);

protected:
    CVxRefPtr<CVxHttpRequest> DoCreateRequest(
        std::int32_t id, std::int32_t method, const CVxString& url, std::int32_t priority) override;

private:
    friend std::unique_ptr<CVxHttpRequestManagerQt> CreateHttpRequestManagerQt();

    CVxHttpRequestManagerQt();

    std::unique_ptr<QNetworkAccessManager> m_accessManager;
    std::unique_ptr<QSslConfiguration> m_tlsConfiguration;
};

// A new Qt manager; null, with Qt's warning, off the Qt application's thread (or without one).
std::unique_ptr<CVxHttpRequestManagerQt> CreateHttpRequestManagerQt();
