#include "CTNHttpGetEffectManager.h"

#include "CTNHTTPParameterOutputBase.h"
#include "CTNHttpTaskParameter.h"
#include "CTNHttpTaskResponse.h"
#include "CVxMessageLogger.h"
#include "TNNetworkSettings.h"

bool CTNHttpGetEffectManager::uploadTemplate(const STNTemplateUploadInfo& info)
{
    const QString taskId = QStringLiteral("uploadTemplate");
    const QUrl url = materialUrl(QStringLiteral("materialcenter/tarnelo/material/upload"));
    if (url.isEmpty()) {
        answerWithoutServer([this, taskId](const QString& message) {
            emit signaluploadTemplateFinish(taskId, false, tr("Failed to uploadTemplate") + QLatin1Char(':') + message);
        });
        return true;
    }
    auto* task = new CTNHttpTaskParameter;
    task->setTaskId(taskId);
    task->setTaskType(CTNHttpTaskParameter::BoundaryMultipartPost);
    task->setPriority(5);
    task->setUrl(url.toString());
    task->addHeader(QStringLiteral("token"), token());
    task->newMultiPart();
    // A file that cannot be read is left out; the server decides whether the form is enough.
    task->addFilePart(QStringLiteral("materialFile"), info.materialFile, CTNHttpTaskParameter::BinaryContent);
    task->addFilePart(QStringLiteral("coverFile"), info.coverFile, CTNHttpTaskParameter::PngContent);
    task->addFilePart(QStringLiteral("previewVideoFile"), info.previewVideoFile, CTNHttpTaskParameter::VideoContent);
    task->addFormField(QStringLiteral("customDisplayName"), info.customDisplayName);
    task->addFormField(QStringLiteral("description"), info.description);
    task->addFormField(QStringLiteral("descriptionZhCn"), info.descriptionZhCn);
    task->addFormField(QStringLiteral("materialType"), QString::number(info.materialType));
    task->addFormField(QStringLiteral("ratioFlag"), QString::number(info.ratioFlag));
    task->addFormField(QStringLiteral("intelTags"), info.intelTags);
    task->addFormField(QStringLiteral("category"), QString::number(info.category));
    task->addFormField(QStringLiteral("kind"), QString::number(info.kind));
    CVxMessageLogger().info(
        "TARNELLoger:[CTNHttpGetEffectManager::uploadTemplate]:[URL]:%s", qPrintable(url.toString()));
    return queueTask(task, [this](const CTNHttpTaskParameter& answered, const CTNHttpTaskResponse* response) {
        // After a failed transport the body is empty and does not parse.
        HTTP::CTNHTTPParameterOutput output;
        const bool success = response && output.parse(response->body);
        QString message;
        if (!success) {
            message = tr("Failed to uploadTemplate");
            if (output.code() != HTTP::CTNHTTPParameterOutputBase::SilentFailureCode) {
                message += QLatin1Char(':') + output.message();
                CVxMessageLogger().error(
                    "TARNELLoger:[CTNHttpGetEffectManager::slotuploadTemplateResponse:]%s", qPrintable(message));
            }
        }
        emit signaluploadTemplateFinish(answered.getTaskId(), success, message);
    });
}
