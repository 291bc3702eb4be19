#pragma once

#include "CTNHttpJobOutputs.h"
#include "ITNAccountLogin.h"
#include "STNCertificateRequest.h"
#include "STNUploadCertificate.h"
#include "ITNLoginState.h"
#include "CTNHttpResourceOutputs.h"
#include "ETNUPLOADTYPE.h"
#include "SResourceInfo.h"
#include "STNResourceListQuery.h"
#include "STNEffectInfo.h"
#include "STNEffectListParam.h"
#include "STNLoginInfo.h"
#include "STNMaterialUrlInfo.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <atomic>
#include <functional>
#include <mutex>

class CTNHttpTaskParameter;
struct CTNHttpTaskResponse;
class QJsonObject;
class QTimer;

// The network services' front: the login and its renewal, the material-centre and cloud-project
// requests. Until a login succeeds the program is logged out. A request to a server that is not
// configured (TNNetworkSettings.h) is answered at once, queued, as failed with "network fault";
// the first such answer of a run emits signalOffline.
//
// Threads: any for the state, kept under a lock; the login on the GUI thread. Made on the thread of
// the first call (the GUI thread, at start), where it reports results.
class QUrlQuery;

class CTNHttpGetEffectManager : public QObject, public ITNLoginState, public ITNAccountLogin {
    Q_OBJECT

public:
    static CTNHttpGetEffectManager* getInstance();

    bool isLoggedIn() const override;
    QString loginName() const override { return getAccount(); }
    // The account name given at login; empty while logged out.
    QString getAccount() const;
    // The account's unique id from the login reply; empty while logged out.
    QString getAccountOnlyId() const override;
    // What a successful login leaves; the token goes with every request and never into a record.
    void setLoggedIn(const QString& account, const QString& accountOnlyId, const QString& token);

    // The login (CTNHttpGetEffectManager_login.cpp). Keeps the account, the kind and the password
    // enciphered with the configured login key; the client key comes from the configuration.
    void setLoginInfo(const STNLoginInfo& info) override;
    // Logs in with the kept record: a multipart POST run on this thread, whose events keep
    // flowing meanwhile. A success keeps the token and the account id and (re)starts the renewal,
    // which logs in again every renewal interval while logged in. Every end tells the registered
    // material lists and emits signalLoginSuccess. GUI thread only.
    bool userLogin() override;
    bool lastLoginRefused() const override;
    // Forgets the token, stops the renewal and empties the saved "account" and "password".
    void logOut();
    // For tests: the renewal interval (30 minutes) and the login's time-out without progress.
    void setRenewalInterval(int milliseconds);
    void setLoginTimeout(int milliseconds);
    // For tests: the next answer without a server emits signalOffline again.
    void resetOfflineNotice() { m_offlineSaid = false; }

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
    QString lastError() const override;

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

    // The object-storage certificate of one file ("upload/sts/info" on the cloud server), run on the
    // calling thread, whose events keep flowing meanwhile (CTNHttpGetEffectManager_certificate.cpp).
    // On true the certificate is the server's; a refusal with code 3 sets its resultCode to 3 and
    // leaves the rest. False without a server. Any thread.
    bool getCloudServicesCertificate(const STNCertificateRequest& request, STNUploadCertificate& certificate);

    // Material-centre requests (CTNHttpGetEffectManager_materials.cpp), to the material server
    // (the mall server for view 0) with the environment's assembly id, client id and, for the
    // signature only, client secret (TNNetworkSettings.h).
    //
    // One page of the materials of a view (0 all, 1 bought, 2 made by the user), signed. False,
    // with lastError, for a page number, size or type below 1; an unknown view fails at once with
    // an empty message, a missing server with "network fault". The page comes as
    // signalGetAssetsFinish.
    bool getEffectInfos(const STNEffectListParam& param, int view);
    // The material's cover into its local cover path; its end comes as signalLoadAssetFinish.
    // False, fetching nothing, without an address or a local path.
    bool downloadCover(const STNEffectInfo& info);
    // The same for the preview video (signalLoadPreviewVideoFinish) and the creator's icon
    // (signalLoadCreatorIconFinish), both after the lists and covers.
    bool downloadPreviewVideo(const STNEffectInfo& info);
    bool downloadCreatorIcon(const STNEffectInfo& info);
    // Tells the material server that the template was used; nothing is reported, a failure only
    // leaves lastError.
    bool templateInteraction(const QString& id);
    // The material's package (the remembered record when there is one) into its local package
    // path, unless the file is there already (then true and no signal). Without a package address
    // the server is asked for one first (without a server it fails at once). Its end comes as
    // signalloadAssetBagFinish; false, fetching nothing, without a local path.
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
    // At the end of every login, with its result.
    void signalLoginSuccess(bool success);
    // The first request of the run that found no server has been answered.
    void signalOffline();
    // On the thread the service lives in, the GUI thread. The uuid is the material's id.
    void signalGetAssetsFinish(QList<STNEffectInfo> list, int total, QString taskId, bool success, QString message);
    void signalLoadAssetFinish(QString uuid, bool success, QString message);
    void signalloadAssetBagFinish(QString uuid, bool success, QString message);
    void signalLoadPreviewVideoFinish(QString uuid, bool success, QString message);
    void signalLoadCreatorIconFinish(QString uuid, bool success, QString message);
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
    // Answers a request that has no server, queued; the first answer of the run says so.
    void answerWithoutServer(std::function<void(const QString& message)> answer);
    // The address of the path on the cloud server; empty without one.
    static QUrl cloudUrl(const QString& path);
    // What a cloud server request carries unless it says otherwise: priority 5, then the headers
    // "Content-Type" (JSON) and "token" (left out while logged out).
    static void setCloudRequestDefaults(CTNHttpTaskParameter* task, const QString& token);
    // Fills a record of the kind for the cloud server, with the request defaults.
    void prepareCloudTask(CTNHttpTaskParameter& task, const QString& taskId, int kind, const QUrl& url) const;
    // A GET of the cloud server with the request defaults, for the worker pool.
    CTNHttpTaskParameter* newCloudGet(const QString& taskId, const QUrl& url) const;
    static void setJsonObjectBody(CTNHttpTaskParameter& task, const QJsonObject& body);
    // Runs the request on the calling thread, whose events keep flowing until it ends.
    static const CTNHttpTaskResponse* executeInline(CTNHttpTaskParameter& task);
    QString token() const;
    void setLastError(const QString& text);
    // The address of the path on the material server; empty without one.
    static QUrl materialUrl(const QString& path);
    // The downloads of a material's files (CTNHttpGetEffectManager_downloads.cpp).
    enum EMaterialFile { MaterialCover, MaterialPackage, MaterialPreviewVideo, MaterialCreatorIcon };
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
    STNLoginInfo m_loginInfo;
    bool m_loginRefused = false;
    QTimer* m_renewalTimer = nullptr;
    int m_renewalInterval = 1800000;
    int m_loginTimeout = 0;
    std::atomic<bool> m_offlineSaid { false };
    const QString m_machineId = QUuid::createUuid().toString().toUpper();
};
