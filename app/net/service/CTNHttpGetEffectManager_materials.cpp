#include "CTNHttpGetEffectManager.h"

#include "CTNAssetInfoHelper.h"
#include "CTNHttpMaterialOutputs.h"
#include "CTNHttpTaskParameter.h"
#include "CTNHttpTaskResponse.h"
#include "CTNHttpThreadManager.h"
#include "CTNSDKCommonInterface.h"
#include "CVxMessageLogger.h"
#include "TNWebAddress_p.h"
#include "TNNetworkSettings.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTimer>
#include <QUrlQuery>

namespace {

// The extra values a material request carries to its reply, beside kMaterialIdValue.
const QString kViewValue = QStringLiteral("authed");
const QString kFolderValue = QStringLiteral("bagFolder");

constexpr int kListPriority = 6;
constexpr int kPackagePriority = 5;
// The server's code for a material the account may not fetch; its message is not shown.
constexpr int kRefusedMaterialCode = -2;

QString nonce()
{
    return QString::number(QDateTime::currentSecsSinceEpoch());
}

QString listPath(int view)
{
    switch (view) {
    case 0:
        return QStringLiteral("materialcenter/mall/custom/listAllAssemblyMaterial");
    case 1:
        return QStringLiteral("materialcenter/tarnelo/material/listAuthed");
    case 2:
        return QStringLiteral("materialcenter/tarnelo/material/listPrivate");
    default:
        return QString();
    }
}

// The folder where the materials of the type keep their files, ending in "/".
QString materialFolder(int type, int category, int kind)
{
    QString name;
    CTNAssetInfoHelper::getAssetTypeName(STNMaterialType { type, category, kind }, name);
    return CTNSDKCommonInterface::getEffectCacheDir() + QLatin1Char('/') + name + QLatin1Char('/');
}

} // namespace

QUrl CTNHttpGetEffectManager::materialUrl(const QString& path)
{
    return serverUrl(ETNServer::Material, path);
}

QString CTNHttpGetEffectManager::signQuery(QUrlQuery& query)
{
    QMap<QString, QString> items;
    for (const auto& item : query.queryItems(QUrl::PrettyDecoded))
        items.insert(item.first, item.second);
    QString text;
    for (auto item = items.cbegin(); item != items.cend(); ++item)
        if (!item.value().isEmpty())
            text += QStringLiteral("%1=%2&").arg(item.key(), item.value());
    // The secret is configuration of the account and is never sent.
    text += QStringLiteral("clientSecret=%1").arg(materialClientSecret());
    const QString sign
        = QString::fromLatin1(QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Md5).toHex());
    query.addQueryItem(QStringLiteral("sign"), sign);
    return sign;
}

QString CTNHttpGetEffectManager::machineId() const
{
    return m_machineId;
}

bool CTNHttpGetEffectManager::getEffectInfos(const STNEffectListParam& param, int view)
{
    if (param.pageNum < 1 || param.pageSize < 1 || param.type < 1) {
        setLastError(QStringLiteral("getEffectInfos param inVailed!"));
        return false;
    }
    const QString path = listPath(view);
    if (path.isEmpty()) {
        // No such list: it fails as a request the server cannot answer.
        const QString taskId = param.taskId;
        QTimer::singleShot(0, this, [this, taskId] { emit signalGetAssetsFinish({}, 0, taskId, false, QString()); });
        return true;
    }
    // The list of all materials comes from the mall server.
    QUrl url = serverUrl(view == 0 ? ETNServer::Mall : ETNServer::Material, path);
    if (url.isEmpty()) {
        const QString taskId = param.taskId;
        answerWithoutServer([this, taskId](const QString& message) {
            setLastError(message);
            emit signalGetAssetsFinish({}, 0, taskId, false, message);
        });
        return true;
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("assemblyId"), materialAssemblyId());
    query.addQueryItem(QStringLiteral("clientId"), materialClientId());
    query.addQueryItem(QStringLiteral("nonceStr"), nonce());
    query.addQueryItem(QStringLiteral("machineId"), machineId());
    query.addQueryItem(QStringLiteral("pageNum"), QString::number(param.pageNum));
    query.addQueryItem(QStringLiteral("pageSize"), QString::number(param.pageSize));
    query.addQueryItem(QStringLiteral("type"), QString::number(param.type));
    const std::pair<const char*, int> optional[] = {
        { "category", param.category }, { "kind", param.kind }, { "ratioFlag", param.ratioFlag }, { "ratio", param.ratio }
    };
    for (const auto& item : optional)
        if (item.second != -1)
            query.addQueryItem(QString::fromLatin1(item.first), QString::number(item.second));
    if (!param.keyword.isEmpty()) {
        query.addQueryItem(QStringLiteral("keyword"), param.keyword);
        query.addQueryItem(QStringLiteral("sdkVerskon"), param.sdkVersion);
    }
    signQuery(query);
    url.setQuery(query);

    auto* task = new CTNHttpTaskParameter;
    task->setTaskId(param.taskId);
    task->setTaskType(CTNHttpTaskParameter::Get);
    task->setPriority(kListPriority);
    task->setUrl(url.toString());
    task->addHeader(QStringLiteral("token"), token());
    task->setExtraValue(kViewValue, QString::number(view));
    // Each page is read with the folder of its own request, so that two lists asking in turn keep
    // their materials' files apart.
    task->setExtraValue(kFolderValue, materialFolder(param.type, param.category, param.kind));
    connect(
        task, &CTNHttpTaskParameter::signalTaskResponse, this, [this, task] { takeEffectInfos(task); },
        Qt::QueuedConnection);
    return CTNHttpThreadManager::getInstance()->addTask(task);
}

void CTNHttpGetEffectManager::takeEffectInfos(CTNHttpTaskParameter* task)
{
    HTTP::CTNHTTPGetEffectInfoOutput output;
    output.folder = task->getExtraValue(kFolderValue);
    output.requestAuthed = task->getExtraValue(kViewValue).toInt();
    const CTNHttpTaskResponse* response = task->getResponse();
    bool success = false;
    QString message;
    if (response && response->success) {
        QDir().mkpath(output.folder);
        success = output.parse(response->body);
        message = success ? QString() : output.message();
    } else {
        message = response ? response->errorText : QString();
    }
    const QString taskId = task->getTaskId();
    if (!success) {
        CVxMessageLogger().error("GetAssertInfo failed strErrorMsg %s", qPrintable(message));
        setLastError(message);
    }
    task->deleteLater();
    emit signalGetAssetsFinish(success ? output.effectList : QList<STNEffectInfo>(), success ? output.total : 0,
        taskId, success, message);
}

void CTNHttpGetEffectManager::rememberEffectInfo(const QString& uuid, const STNEffectInfo& info)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_effectInfos.insert(uuid, info);
}

STNEffectInfo CTNHttpGetEffectManager::rememberedEffectInfo(const STNEffectInfo& info) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_effectInfos.value(info.id, info);
}

bool CTNHttpGetEffectManager::loadAssetBag(const STNEffectInfo& record)
{
    const STNEffectInfo info = rememberedEffectInfo(record);
    // Without a path inside the material folder nothing is fetched.
    if (info.packagePath.isEmpty())
        return false;
    const bool present = QFileInfo::exists(info.packagePath);
    if (!info.packageUrl.isEmpty()) {
        if (!present)
            return queueMaterialDownload(MaterialPackage, info.id, info.packageUrl, info.packagePath);
        return true;
    }
    const QUrl url = materialUrl(QStringLiteral("materialcenter/mall/custom/materialInteraction"));
    if (url.isEmpty()) {
        const QString id = info.id;
        answerWithoutServer([this, id](const QString& message) { emit signalloadAssetBagFinish(id, false, message); });
        return true;
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("materialId"), info.id);
    query.addQueryItem(QStringLiteral("action"), QString::number(present ? 2 : 1));
    query.addQueryItem(QStringLiteral("assemblyId"), materialAssemblyId());
    query.addQueryItem(QStringLiteral("clientId"), materialClientId());
    query.addQueryItem(QStringLiteral("nonceStr"), nonce());
    query.addQueryItem(QStringLiteral("machineId"), machineId());
    // The query only feeds the signature; the body carries the items.
    const QString sign = signQuery(query);
    QJsonObject body;
    for (const auto& item : query.queryItems(QUrl::PrettyDecoded))
        body.insert(item.first, item.second);
    body.insert(QStringLiteral("sign"), sign);

    auto* task = new CTNHttpTaskParameter;
    task->setTaskId(info.id + QStringLiteral("bagid"));
    task->setTaskType(CTNHttpTaskParameter::JsonPost);
    task->setPriority(kPackagePriority);
    task->setUrl(url.toString());
    setCloudRequestDefaults(task, token());
    task->setFilePath(info.packagePath);
    task->setJsonBody(QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)));
    task->setExtraValue(kMaterialIdValue, info.id);
    task->setExtraValue(QStringLiteral("packagePath"), info.packagePath);
    connect(
        task, &CTNHttpTaskParameter::signalTaskResponse, this, [this, task] { takePackageAddress(task); },
        Qt::QueuedConnection);
    return CTNHttpThreadManager::getInstance()->addTask(task);
}

void CTNHttpGetEffectManager::takePackageAddress(CTNHttpTaskParameter* task)
{
    const QString id = task->getExtraValue(kMaterialIdValue);
    const QString packagePath = task->getExtraValue(QStringLiteral("packagePath"));
    const CTNHttpTaskResponse* response = task->getResponse();
    HTTP::CTNHTTPGetAssetbagUrlOutput output;
    QString message;
    bool parsed = false;
    if (response && response->success) {
        parsed = output.parse(response->body);
        message = output.code() == kRefusedMaterialCode ? QString() : output.message();
    } else {
        message = response ? response->errorText : QString();
    }
    delete task;
    if (!parsed) {
        CVxMessageLogger().error("get package address failed %s", qPrintable(message));
        emit signalloadAssetBagFinish(id, false, message);
        return;
    }
    if (QFileInfo::exists(packagePath))
        return;
    const QString url = output.packageUrl;
    QTimer::singleShot(100, this, [this, id, url, packagePath] {
        if (!queueMaterialDownload(MaterialPackage, id, url, packagePath))
            emit signalloadAssetBagFinish(id, false, QStringLiteral("no package address"));
    });
}

bool CTNHttpGetEffectManager::templateInteraction(const QString& id)
{
    const QUrl url = materialUrl(QStringLiteral("materialcenter/tarnelo/templateInteraction"));
    if (url.isEmpty()) {
        answerWithoutServer([this](const QString& message) { setLastError(message); });
        return true;
    }
    auto* task = new CTNHttpTaskParameter;
    task->setTaskId(id);
    task->setTaskType(CTNHttpTaskParameter::JsonPost);
    task->setUrl(url.toString());
    setCloudRequestDefaults(task, token());
    task->setPriority(CTNHttpTaskParameter::DefaultPriority);
    const QJsonObject body { { QStringLiteral("id"), id }, { QStringLiteral("action"), QStringLiteral("1") } };
    task->setJsonBody(QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact)));
    connect(
        task, &CTNHttpTaskParameter::signalTaskResponse, this,
        [this, task] {
            const CTNHttpTaskResponse* response = task->getResponse();
            HTTP::CTNHTTPParameterOutput output;
            if (!response || !response->success)
                setLastError(response ? response->errorText : QString());
            else if (!output.parse(response->body))
                setLastError(output.message());
            task->deleteLater();
        },
        Qt::QueuedConnection);
    return CTNHttpThreadManager::getInstance()->addTask(task);
}

bool CTNHttpGetEffectManager::getMaterialUrl(const QStringList& ids, QMap<QString, STNMaterialUrlInfo>& materials)
{
    const QUrl url = materialUrl(QStringLiteral("materialcenter/material/all"));
    if (ids.isEmpty() || url.isEmpty())
        return false;
    materials.clear();
    CTNHttpTaskParameter task;
    task.setTaskId(QStringLiteral("getMaterialUrl"));
    task.setTaskType(CTNHttpTaskParameter::JsonPost);
    task.setUrl(url.toString());
    setCloudRequestDefaults(&task, token());
    task.setJsonBody(QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact)));
    if (!executeBlockingTask(task, "GetMaterialUrl timeout "))
        return false;
    const CTNHttpTaskResponse* response = task.getResponse();
    if (!response || !response->success) {
        CVxMessageLogger().error("getMaterialUrl failed:%s%s", qPrintable(response ? response->errorText : QString()),
            qPrintable(shownAddress(url)));
        return false;
    }
    HTTP::CTNHttpGetMaterialUrlOutput output;
    if (!output.parse(response->body)) {
        CVxMessageLogger().error(
            "getMaterialUrl analysis failed:%s%s", qPrintable(output.message()), qPrintable(url.toString()));
        return false;
    }
    materials = output.materialMap;
    return true;
}
