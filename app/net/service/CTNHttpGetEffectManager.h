#pragma once

#include "CTNHttpJobOutputs.h"
#include "CTNHttpResourceOutputs.h"
#include "ETNUPLOADTYPE.h"
#include "SResourceInfo.h"
#include "STNResourceListQuery.h"
#include "STNEffectInfo.h"
#include "STNEffectListParam.h"
#include "STNMaterialUrlInfo.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <mutex>

class CTNHttpTaskParameter;

// The network services' front: the login state and the cloud-project requests the project code
// makes. The login itself sets the state; until it has, the program is logged out and asks the
// server nothing.
//
// Threads: any; the state is kept under a lock. Made on the thread of the first call (the GUI
// thread, at start), where it reports finished downloads.
class QUrlQuery;

class CTNHttpGetEffectManager : public QObject {
    Q_OBJECT

public:
    static CTNHttpGetEffectManager* getInstance();

    bool isLoggedIn() const;
    // The account name given at login; empty while logged out.
    QString getAccount() const;
    // The account's unique id from the login reply; empty while logged out.
    QString getAccountOnlyId() const;
    // What a successful login leaves; the token goes with every request and never into a record.
    void setLoggedIn(const QString& account, const QString& accountOnlyId, const QString& token);
    void logOut();

    // Project id -> modifyAt (milliseconds) of the account's projects kept as multi-projects:
    // "project/list" (sort 2, page 0, page size 200, types 7) from the server of the setting
    // "Network/CloudServer", waited for at most 60 s. Empty while logged out, without a server, or
    // when the request fails or times out.
    QMap<QString, qint64> getCloudProjectList() const;

    // The cloud resources met so far, by public path (the resource's address): what the material
    // and cloud replies and the project documents tell of them, kept for the rest of the run.
    // A copy of the entry; a default record for an empty or unknown path.
    SResourceInfo getResourceInfo(const QString& publicPath) const;
    // Every entry, in the order of their paths.
    QList<SResourceInfo> resources() const;
    // Replaces the entry; nothing for an empty path.
    void setResourceInfo(const QString& publicPath, const SResourceInfo& info);

    // The cloud resource address of a media path (for web media its playlist path).
    QMap<QString, QString> resourceAddresses() const;
    // Nothing for an empty path.
    void setResourceAddress(const QString& mediaPath, const QString& address);
    // A newly opened draft names its own resources.
    void clearResourceAddresses();

    // The address of the resource's thumbnail at whole seconds: from its strip's prefix
    // ("<prefix>-<seconds x interval, 7 digits>.<extension>"), else its listed thumbnail at exactly
    // that time; empty when there is none.
    QString thumbnailUrl(const QString& publicPath, qint64 seconds) const;

    // Queues a download of the address to the local file, making its folder; whether it was
    // queued. Its end comes as signalloadFileFinish with the task id.
    bool downLoadFile(const QString& taskId, const QString& localPath, const QString& url, bool raisePriority);

    // Downloads the address into the local file and waits for the end, at most 60 s, without
    // processing the caller's events (CTNHttpGetEffectManager_blocking.cpp). The folder is made
    // first; a download that fails leaves no file and its reason in lastError.
    bool syncDownLoadFile(const QString& taskId, const QString& localPath, const QString& url);
    QString lastError() const;

    // Asks the cloud server of "Network/CloudServer" for the state of a server job; the answer
    // comes as signalJobProgress on the service's thread, a failed request as a failed job
    // (CTNHttpGetEffectManager_jobs.cpp). False, asking nothing, without a server or a job id.
    bool getJobinfo(const QString& taskId, const QString& jobId, ETNUPLOADTYPE type);

    // Asks the cloud server for every resource of the cloud project ("resource/list"); a list that
    // arrives and parses replaces the resources met so far (CTNHttpGetEffectManager_resources.cpp).
    // signalParseResourceFileFinished follows in every case, also at once without a server or a
    // project id (false then).
    bool getClipResourceList(const QString& taskId, const QString& projectId);
    // A page of cloud resources ("resource/list", never merged); the resources met are kept and
    // the page comes as signalGetResourceList. False, asking nothing, without a server.
    bool getResourceList(const QString& taskId, const STNResourceListQuery& query);
    // Asks the cloud server to reverse the resource ("resource/reverse"); the answer (a job that
    // makes the reversed resource, or the reversed resource once made) comes as
    // signalGetResourceReverse with the id in decimal as task id. False, asking nothing, without
    // a server.
    bool getResourceReverse(qulonglong resourceId);
    // Downloads the address into the local file, making its folder; its end comes as
    // signalloadResourceFileFinish with the task and the path. False without an address or a path.
    bool downResourceFile(const QString& taskId, const QString& url, const QString& localPath);

    // Material-centre requests (CTNHttpGetEffectManager_materials.cpp), to the server of the setting
    // "Network/MaterialServer" with the account's "Network/MaterialAssemblyId",
    // "Network/MaterialClientId" and, for the signature only, "Network/MaterialClientSecret".
    //
    // One page of the materials of a view (0 all, 1 bought, 2 made by the user), signed. False,
    // with lastError, for a page number, size or type below 1, and false without a server; an
    // unknown view fails at once with an empty message. The page comes as signalGetAssetsFinish.
    bool getEffectInfos(const STNEffectListParam& param, int view);
    // The material's cover into its local cover path; its end comes as signalLoadAssetFinish.
    // False, fetching nothing, without an address or a local path.
    bool downloadCover(const STNEffectInfo& info);
    // The material's package (the remembered record when there is one) into its local package
    // path, unless the file is there already (then true and no signal). Without a package address
    // the server is asked for one first. Its end comes as signalloadAssetBagFinish; false,
    // fetching nothing, without a local path or a server.
    bool loadAssetBag(const STNEffectInfo& info);
    // The materials of the ids ("materialcenter/material/all"), waited for at most 60 s without
    // processing the caller's events: the map becomes the reply's, by id. False, asking nothing and
    // leaving the map, for no ids or without a server; false, the map emptied, when the request
    // fails, times out or its reply does not parse.
    bool getMaterialUrl(const QStringList& ids, QMap<QString, STNMaterialUrlInfo>& materials);
    // The record later downloads of the material use.
    void rememberEffectInfo(const QString& uuid, const STNEffectInfo& info);
    // Sent with every material request: made once per run.
    QString machineId() const;
    // Adds "sign" to the query: the MD5 of its non-empty items in name order, then the client
    // secret; the digest as 32 lower-case hexadecimal digits.
    static QString signQuery(QUrlQuery& query);

signals:
    // On the thread the service lives in, the GUI thread. The uuid is the material's id.
    void signalGetAssetsFinish(QList<STNEffectInfo> list, int total, QString taskId, bool success, QString message);
    void signalLoadAssetFinish(QString uuid, bool success, QString message);
    void signalloadAssetBagFinish(QString uuid, bool success, QString message);
    // On the thread the service lives in. The message is empty on success.
    void signalloadFileFinish(QString taskId, bool success, QString message);
    void signalJobProgress(QString taskId, HTTP::CTNHttpJobProgressOutput output, QString message, ETNUPLOADTYPE type);
    void signalParseResourceFileFinished();
    // The output is valid only during the emission: receivers on the service's thread, connected
    // directly, read it there.
    void signalGetResourceList(QString taskId, HTTP::CTNHttpGetResourceOutput& output, QString message, bool success);
    void signalGetResourceReverse(
        QString taskId, HTTP::CTNHttpGetResourceReverseOutput output, QString message, bool success);
    void signalloadResourceFileFinish(QString taskId, QString localPath, bool success, QString message);
    // A server-side reverse of a clip has finished; the record describes the reversed resource.
    void signalResetFootageInfoAfterReverse(const SResourceInfo& resource);

private:
    CTNHttpGetEffectManager() = default;
    // The address of the path on the cloud server; empty without one.
    static QUrl cloudUrl(const QString& path);
    // What a cloud server request carries unless it says otherwise: priority 5, then the headers
    // "Content-Type" (JSON) and "token" (left out while logged out).
    static void setCloudRequestDefaults(CTNHttpTaskParameter* task, const QString& token);
    // A GET of the cloud server with the request defaults, for the worker pool.
    CTNHttpTaskParameter* newCloudGet(const QString& taskId, const QUrl& url) const;
    QString token() const;
    void setLastError(const QString& text);
    // The address of the path on the material server; empty without one.
    static QUrl materialUrl(const QString& path);
    enum EMaterialFile { MaterialCover, MaterialPackage };
    bool queueMaterialDownload(EMaterialFile file, const QString& id, const QString& url, const QString& localPath);
    void takeEffectInfos(CTNHttpTaskParameter* task);
    void takePackageAddress(CTNHttpTaskParameter* task);
    STNEffectInfo rememberedEffectInfo(const STNEffectInfo& info) const;

    mutable std::mutex m_lock;
    bool m_loggedIn = false;
    QString m_account;
    QString m_accountOnlyId;
    QString m_token;
    QMap<QString, SResourceInfo> m_resources;
    QMap<QString, QString> m_resourceAddresses;
    QString m_lastError;
    QMap<QString, STNEffectInfo> m_effectInfos;
    const QString m_machineId = QUuid::createUuid().toString().toUpper();
};
