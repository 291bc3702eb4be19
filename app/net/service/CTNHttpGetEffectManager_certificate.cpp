#include "CTNHttpGetEffectManager.h"

#include "CTNHTTPGetServicesCertificateOutput.h"
#include "CTNHttpTaskParameter.h"
#include "CTNHttpTaskResponse.h"
#include "CVxMessageLogger.h"
#include "TNNetworkSettings.h"

#include <QJsonObject>

namespace {

constexpr int kCertificatePriority = 6;
// The server's code for a refused certificate; the caller tells it apart from other failures.
constexpr int kRefusedCertificateCode = 3;

QJsonObject certificateBody(const STNCertificateRequest& request)
{
    QJsonObject body { { QStringLiteral("type"), request.type }, { QStringLiteral("extension"), request.extension },
        { QStringLiteral("isNeedCallback"), request.isNeedCallback },
        { QStringLiteral("uploadModule"), request.uploadModule }, { QStringLiteral("projectId"), request.projectId },
        { QStringLiteral("isDir"), request.isDir }, { QStringLiteral("uuid"), request.uuid },
        { QStringLiteral("threeTerminalProjectUuid"), request.threeTerminalProjectUuid } };
    if (!request.platform.isEmpty())
        body.insert(QStringLiteral("platform"), request.platform);
    return body;
}

} // namespace

bool CTNHttpGetEffectManager::getCloudServicesCertificate(
    const STNCertificateRequest& request, STNUploadCertificate& certificate, CTNInlineRequestStop* stop)
{
    const QUrl url = cloudUrl(QStringLiteral("upload/sts/info"));
    if (url.isEmpty()) {
        CVxMessageLogger().error("GetServicesCertificate:%s", NetworkFaultText);
        answerWithoutServer([](const QString&) {});
        return false;
    }
    CTNHttpTaskParameter task;
    prepareCloudTask(task, QStringLiteral("getCloudServicesCertificate"), CTNHttpTaskParameter::JsonPost, url);
    task.setPriority(kCertificatePriority);
    setJsonObjectBody(task, certificateBody(request));
    const CTNHttpTaskResponse* response = executeInline(task, stop);
    if (!response || !response->success) {
        CVxMessageLogger().error("GetServicesCertificate:%s", qPrintable(response ? response->errorText : QString()));
        return false;
    }
    // The reply carries the temporary credentials: neither it nor the certificate is ever logged.
    HTTP::CTNHTTPGetServicesCertificateOutput output;
    if (!output.parse(response->body)) {
        if (output.code() == kRefusedCertificateCode)
            certificate.resultCode = kRefusedCertificateCode;
        else
            CVxMessageLogger().error(
                "GetServicesCertificate JSON parsing failed\xEF\xBC\x9A%s", qPrintable(output.message()));
        return false;
    }
    certificate = output.certificate;
    return true;
}
