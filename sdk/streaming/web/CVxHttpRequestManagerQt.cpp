#include "CVxHttpRequestManagerQt.h"

#include "CVxHttpRequestQt_p.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QThread>

CVxHttpRequestManagerQt::CVxHttpRequestManagerQt()
    : m_accessManager(std::make_unique<QNetworkAccessManager>())
    , m_tlsConfiguration(std::make_unique<QSslConfiguration>(QSslConfiguration::defaultConfiguration()))
{
    m_tlsConfiguration->setPeerVerifyMode(QSslSocket::VerifyPeer);
}

CVxHttpRequestManagerQt::~CVxHttpRequestManagerQt()
{
    // The replies belong to the access manager: the requests let go of them first.
    shutDown();
}

bool CVxHttpRequestManagerQt::addCaCertificatesFile(const CVxString& path)
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(path.toQString(), QSsl::Pem);
    if (certificates.isEmpty())
        return false;
    m_tlsConfiguration->setCaCertificates(m_tlsConfiguration->caCertificates() + certificates);
    // Kept connections go on with the TLS settings they were opened with.
    m_accessManager->clearConnectionCache();
    return true;
}

CVxRefPtr<CVxHttpRequest> CVxHttpRequestManagerQt::DoCreateRequest(
    std::int32_t id, std::int32_t method, const CVxString& url, std::int32_t priority)
{
    return CVxRefPtr<CVxHttpRequest>(new CVxHttpRequestQt(this, id, method, url, priority));
}

std::unique_ptr<CVxHttpRequestManagerQt> CreateHttpRequestManagerQt()
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        qWarning("You can't create CVxHttpRequestManagerQt in non-main thread!");
        return nullptr;
    }
    return std::unique_ptr<CVxHttpRequestManagerQt>(new CVxHttpRequestManagerQt());
}
