#include "CTNHttpProjectOutputs.h"

#include "TNCloudReading_p.h"
#include "TNReplyReading_p.h"

#include <QJsonArray>

namespace HTTP {

bool CTNHttpGetCloudTProjectOutput::parse(const QString& body)
{
    QJsonValue data;
    if (!parseEnvelope(body, data))
        return false;
    const QJsonObject payload = objectOf(data);
    readInteger(payload, "projectCount", projectCount);
    const QJsonValue projects = payload.value(QLatin1String("projectList"));
    if (!projects.isArray())
        return true;
    for (const QJsonValue& entry : projects.toArray()) {
        const SProjectInfo project = readProject(objectOf(entry), EProjectReply::List);
        if (!project.multiProjectUrl.isEmpty())
            multiProjectModifyTimes.insert(project.projectId, project.modifyAt);
        projectList.append(project);
    }
    return true;
}

bool CTNHttpUpdate3TProjectOutput::parse(const QString& body)
{
    QJsonValue data;
    if (!parseEnvelope(body, data))
        return false;
    project = readProject(objectOf(data), EProjectReply::Update);
    return true;
}

bool CTNHttpBatchQueryCloudProOutput::parse(const QString& body)
{
    QJsonValue data;
    if (!parseEnvelope(body, data))
        return false;
    const QJsonValue projects = objectOf(data).value(QLatin1String("projectList"));
    if (!projects.isArray())
        return true;
    for (const QJsonValue& entry : projects.toArray()) {
        const QJsonObject project = objectOf(entry);
        modifyTimes.insert(textForm(project, "id"), millisecondsFromSeconds(textForm(project, "modifyAt")));
    }
    return true;
}

} // namespace HTTP
