#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>

class CTNLoopbackHttpsServer;
struct STNRecordedRequest;

// The object store the certificates of the loopback cloud server name: where a file goes, with the
// temporary credentials it is signed with. A stored object's public address is host + "/" + key.
struct STNCloudStoreAccess {
    QString endpoint;
    QString bucket = QStringLiteral("tarnelo-test");
    QString host;
    QString region = QStringLiteral("loopback");
    QString accessKeyId = QStringLiteral("STS.LOOPBACKKEY");
    QString secretAccessKey = QStringLiteral("loopback-temporary-secret");
    QString securityToken = QStringLiteral("loopback-security-token");
    QString expiration = QStringLiteral("2099-01-01T00:00:00Z");
};

// One step of a server job: what "job/info" answers at one poll.
struct STNCloudJobStep {
    int status = 5;
    double progress = 0;
};

// Plays the cloud-project server on a loopback server as the program relies on it: every request
// must carry the account's "token" header. It issues object-storage certificates
// ("upload/sts/info": the store's access and a key "<uploadModule>/<objectId>.<extension>"; a
// project file's certificate carries the id of its uuid's project),
// registers resources ("resource/create", a processing job each) and lists, describes and reverses
// them ("resource/list", "resource/info", "resource/reverse": a job first, then the reversed
// resource "reverse-<id>.mp4" with its playlist "reverse-<id>.m3u8" beside the original's url),
// keeps projects ("project/update", each then processed by a job of its own, "project/list" page by
// page, "project/batchInfo",
// "project/delete"), starts renders ("video/create") and answers job polls ("job/info"), each
// poll one step further. Points "Network/CloudServer" at the server while it lives. Any thread; responders run on the server's.
class CTNLoopbackCloudServer {
public:
    explicit CTNLoopbackCloudServer(CTNLoopbackHttpsServer& server, const QString& token = QStringLiteral("T0KEN-1"));
    ~CTNLoopbackCloudServer();

    // Defaults: no endpoint, host = the server's base without its last "/".
    void setStore(const STNCloudStoreAccess& store);
    STNCloudStoreAccess store() const;
    // The steps every later job goes through; the last one repeats. Default: running at 50, done.
    void setJobSteps(const QList<STNCloudJobStep>& steps);
    // A project the account has, as "project/list" lists it.
    void addProject(const QJsonObject& project);
    // A job of the server's own, such as the processing of an uploaded project; its id.
    int addJob();
    // Where the server reads an uploaded project's info.json (the bytes at its address), to list
    // the project with the title and cover named there. Unset: listed without them.
    void setStoredFileReader(std::function<QByteArray(const QString& url)> read);

    // What was issued and registered so far.
    int certificatesIssued() const;
    QList<QJsonObject> resources() const;
    QList<QJsonObject> projects() const;
    // Requests refused for a missing or wrong token.
    int refusedRequests() const;

private:
    struct SJob {
        QString resourceId;
        int polls = 0;
    };

    QByteArray certificate(const STNRecordedRequest& request);
    QByteArray createResource(const STNRecordedRequest& request);
    QByteArray resourceList(const STNRecordedRequest& request);
    QByteArray resourceInfo(const STNRecordedRequest& request);
    QByteArray reverse(const STNRecordedRequest& request);
    QByteArray jobInfo(const STNRecordedRequest& request);
    QByteArray projectList(const STNRecordedRequest& request);
    QByteArray batchInfo(const STNRecordedRequest& request);
    QByteArray updateProject(const STNRecordedRequest& request);
    QByteArray deleteProjects(const STNRecordedRequest& request);
    QByteArray createVideo();
    // Under the lock.
    QString newJob(const QString& resourceId);
    bool jobDone(const SJob& job) const;

    CTNLoopbackHttpsServer& m_server;
    QStringList m_paths;
    const QString m_token;
    mutable std::mutex m_mutex;
    STNCloudStoreAccess m_store;
    QList<STNCloudJobStep> m_steps;
    int m_nextId = 100;
    int m_certificates = 0;
    int m_refused = 0;
    QList<QJsonObject> m_resources;
    QList<QJsonObject> m_projects;
    QMap<QString, SJob> m_jobs;
    // Resource id -> its reverse job.
    QMap<QString, QString> m_reverseJobs;
    // Uuid of an uploaded project -> the project id its certificates carry.
    QMap<QString, QString> m_uploadProjects;
    std::function<QByteArray(const QString& url)> m_readStored;
};
