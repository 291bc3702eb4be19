#pragma once

#include "CTNHttpJobOutputs.h"
#include "CTNHttpProjectOutputs.h"
#include "CTNHttpResourceOutputs.h"
#include "ETNUPLOADTYPE.h"
#include "ITNAccountLogin.h"
#include "ITNLoginState.h"
#include "SResourceInfo.h"
#include "STNCertificateRequest.h"
#include "STNCloudProjectQuery.h"
#include "STNEffectInfo.h"
#include "STNEffectListParam.h"
#include "STNLoginInfo.h"
#include "STNMaterialUrlInfo.h"
#include "STNProjectUpdateInfo.h"
#include "STNResourceCreateInfo.h"
#include "STNResourceListQuery.h"
#include "STNTemplateUploadInfo.h"
#include "STNUploadCertificate.h"
#include "STNVideoCreateInfo.h"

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
class CTNInlineRequestStop;
struct CTNHttpTaskResponse;
class QJsonObject;
class QTimer;

// The network services' front: the login and its renewal, the material-centre and cloud-project
// requests. Until a login succeeds the program is logged out. A request to a server that is not
// configured (TNNetworkSettings.h) is answered at once, queued, as failed with "network fault";
// the first such answer of a run emits signalOffline.
//
// Threads: any for the state, kept under a lock; the login on the GUI thread. Made on the thread of
// the first call (the GUI thread, at start), where it reports results; it lives until
// shutdownNetwork.
class QUrlQuery;

class CTNHttpGetEffectManager : public QObject, public ITNLoginState, public ITNAccountLogin {
    Q_OBJECT

public:
    static CTNHttpGetEffectManager* getInstance();
    // Ends the network services at quit, on the GUI thread: the renewal stops, every request still
    // running or waiting is answered as cancelled and released, the worker pool goes, and so does
    // the service with its login; the next getInstance makes new ones. A second call does nothing.
    static void shutdownNetwork();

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

    // Requests of the cloud-project server ("Network/CloudServer"). Queued ones answer by their
    // signal on the service's thread; without a server they are answered so too, failed with
    // "network fault" (and true is returned). A request the pool refuses is never answered.
    //
    // Cloud projects (CTNHttpGetEffectManager_projects.cpp). A page of the account's projects
    // ("project/list"): signalget3TProjectsFinish.
    bool getCloudProjects(const STNCloudProjectQuery& query);
    // The modification times of the projects ("project/batchInfo"): signalBatchQueryCloudPro.
    bool batchQueryCloudPro(const QStringList& ids);
    // "project/delete": signalloadFileFinish, its task id the compact JSON text of the body.
    bool deleteCloudProjects(const QList<SProjectInfo>& projects);
    // A render of the project on the server ("video/create"): signalVideoCreateOnServer with the
    // job to poll (UPLOADTYPE_VIDEO_CREATE).
    bool videoCreateOnServer(const STNVideoCreateInfo& info);
    // Makes or changes the cloud project of uploaded files ("project/update"), run on the calling
    // thread, whose events keep flowing meanwhile. False without a server.
    bool create3TProject(const STNProjectUpdateInfo& info);

    // Blocking requests (CTNHttpGetEffectManager_blocking.cpp): run on a thread of their own while
    // the caller waits, without processing its events, at most the blocking wait (60 s). Any
    // thread. False, asking nothing, without a server.
    //
    // The modification times of the projects; the map is replaced on success only.
    bool syncBatchQueryCloudPro(const QStringList& ids, QMap<QString, qint64>& modifyTimes);
    // Project id -> modifyAt (milliseconds) of the account's projects kept as multi-projects
    // ("project/list", sort 2, page 0, page size 200, types 7). False, the map left as it was,
    // while logged out or when the server cannot be reached or answers no list.
    bool syncGetCloudProjects(QMap<QString, qint64>& modifyTimes);
    // Every resource of the project ("resource/list", never merged) into the output, whose folder
    // the caller sets; true when the list arrived and parsed.
    bool syncGetResourceList(const QString& projectId, HTTP::CTNHttpGetResourceOutput& output);
    // Downloads the address into the local file, making its folder. A download that fails leaves
    // no file; lastError becomes the failure's text (empty on success).
    bool syncDownLoadFile(const QString& taskId, const QString& localPath, const QString& url);
    QString lastError() const override;
    // For tests: how long a blocking request is waited for.
    void setBlockingWait(unsigned milliseconds) { m_blockingWait = milliseconds; }

    // The cloud resources met so far, by public path (the resource's url): what the resource lists
    // and the project documents tell of them, kept for the run.
    // A copy of the entry; a default record for an empty or unknown path.
    SResourceInfo getCachedResourceInfo(const QString& url) const;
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
    QString getResourceThumbnailUrl(const QString& url, qint64 seconds) const;

    // Queues a download of the address (any server) to the local file, making its folder; whether
    // it was queued. Its end comes as signalloadFileFinish with the task id, and with withProgress
    // its progress as signalloadFileProgress.
    bool downLoadFile(const QString& taskId, const QString& localPath, const QString& url, bool withProgress);

    // The state of a server job ("job/info"): signalJobProgress with the poller's kind; a failed
    // request reads as a failed job (CTNHttpGetEffectManager_jobs.cpp). False, asking nothing,
    // without a job id.
    bool getJobinfo(const QString& taskId, const QString& jobId, ETNUPLOADTYPE type);

    // Cloud resources (CTNHttpGetEffectManager_resources.cpp). Every resource of the cloud project
    // ("resource/list"); a list that arrives and parses replaces the resources met so far.
    // signalParseResourceFileFinished follows in every case (false, at once, without a project id).
    bool getClipResourceList(const QString& taskId, const QString& projectId);
    // A page of cloud resources ("resource/list", never merged); the resources met are kept and
    // the page comes as signalGetResourceList.
    bool getResourceList(const QString& taskId, const STNResourceListQuery& query);
    // One resource by its id ("resource/info"): signalGetResourceInfo with the id in decimal.
    bool getResourceInfo(qulonglong id);
    // Asks the server to reverse the resource ("resource/reverse"); the answer (a job that makes
    // the reversed resource, or the reversed resource once made) comes as signalGetResourceReverse
    // with the id in decimal as task id. Any thread.
    bool getResourceReverse(qulonglong resourceId);
    // Downloads the address into the local file, making its folder; its end comes as
    // signalloadResourceFileFinish with the task and the path. False without an address or a path.
    bool downResourceFile(const QString& taskId, const QString& url, const QString& localPath);
    // Registers an uploaded file as a cloud resource ("resource/create"), run on the calling
    // thread, whose events keep flowing meanwhile; on true the output holds the resource's id and
    // the job that processes it (UPLOADTYPE_RESOURCE). False without a server.
    bool createResource(const STNResourceCreateInfo& info, HTTP::CTNHttpCreateResourceOutput& output);

    // The object-storage certificate of one file ("upload/sts/info" on the cloud server), run on the
    // calling thread, whose events keep flowing meanwhile (CTNHttpGetEffectManager_certificate.cpp).
    // On true the certificate is the server's; a refusal with code 3 sets its resultCode to 3 and
    // leaves the rest. False without a server, or once the stop given was stopped. Any thread.
    bool getCloudServicesCertificate(
        const STNCertificateRequest& request, STNUploadCertificate& certificate, CTNInlineRequestStop* stop = nullptr);

    // Sends a template package with its cover and preview video to the material centre
    // (CTNHttpGetEffectManager_templates.cpp): signaluploadTemplateFinish. A file that cannot be
    // read is left out of the form.
    bool uploadTemplate(const STNTemplateUploadInfo& info);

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
    void signalloadFileProgress(QString taskId, qlonglong received, qlonglong total);
    void signalget3TProjectsFinish(HTTP::CTNHttpGetCloudTProjectOutput output, bool success);
    void signalBatchQueryCloudPro(
        QString taskId, HTTP::CTNHttpBatchQueryCloudProOutput output, QString message, bool success);
    void signalVideoCreateOnServer(QString taskId, QString jobId, bool success, QString message);
    void signalGetResourceInfo(QString taskId, SResourceInfo info, QString message, bool success);
    void signaluploadTemplateFinish(QString taskId, bool success, QString message);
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
    ~CTNHttpGetEffectManager() override;
    // Answers a request that has no server, queued; the first answer of the run says so.
    void answerWithoutServer(std::function<void(const QString& message)> answer);
    // The address of the path on the cloud server; empty without one.
    static QUrl cloudUrl(const QString& path);
    // What a cloud server request carries unless it says otherwise: priority 5, then the headers
    // "Content-Type" (JSON, unless json is false) and "token" (left out while logged out).
    static void setCloudRequestDefaults(CTNHttpTaskParameter* task, const QString& token, bool json = true);
    // Fills a record of the kind for the cloud server, with the request defaults.
    void prepareCloudTask(
        CTNHttpTaskParameter& task, const QString& taskId, int kind, const QUrl& url, bool json = true) const;
    // A GET of the cloud server with the request defaults, for the worker pool.
    CTNHttpTaskParameter* newCloudGet(const QString& taskId, const QUrl& url, bool json = true) const;
    static void setJsonObjectBody(CTNHttpTaskParameter& task, const QJsonObject& body);
    // Runs the request on the calling thread, whose events keep flowing until it ends or the stop,
    // if given, is stopped.
    static const CTNHttpTaskResponse* executeInline(CTNHttpTaskParameter& task, CTNInlineRequestStop* stop = nullptr);
    // Runs the request inline and parses its reply into the output. A failure is logged as the text
    // followed by the server's message (none for code -2) or the transport's text; a request
    // without an address (no server) fails with "network fault", asking nothing.
    bool runInlineRequest(
        CTNHttpTaskParameter& task, HTTP::CTNHTTPParameterOutputBase& output, const QString& failureText);
    // Runs the request on a thread of its own, waiting at most the blocking wait; false, with the
    // time-out text logged (as an error, or as a debug line with logAsError false), when it ran out.
    bool executeBlockingTask(CTNHttpTaskParameter& task, const char* timeoutText, bool logAsError = true) const;
    // Hands the request to the worker pool; its answer runs on the service's thread, then the
    // request is released. What the pool refuses it releases itself.
    using TTaskAnswer = std::function<void(const CTNHttpTaskParameter& task, const CTNHttpTaskResponse* response)>;
    bool queueTask(CTNHttpTaskParameter* task, TTaskAnswer answer);
    QString token() const;
    void setLastError(const QString& text);
    // The address of the path on the material server; empty without one.
    static QUrl materialUrl(const QString& path);
    // The downloads of a material's files (CTNHttpGetEffectManager_downloads.cpp).
    enum EMaterialFile { MaterialCover, MaterialPackage, MaterialPreviewVideo, MaterialCreatorIcon };
    // The extra value of a material request that names the material it is for.
    static constexpr char kMaterialIdValue[] = "materialId";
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
    std::atomic<unsigned> m_blockingWait { 60000 };
    const QString m_machineId = QUuid::createUuid().toString().toUpper();
};
