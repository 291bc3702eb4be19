/*
 * Plays the cloud service on a loopback HTTPS server, from state kept in memory. Each request
 * first passes the token check installed by the constructor; then its handler reads the JSON body
 * or the query, works on the state under m_mutex and returns a JSON envelope. Creating or
 * reversing a resource, updating a project and creating a video start jobs, which move on only
 * when jobInfo is polled. Ids given out here come from the single counter m_nextId. The mutex is
 * not recursive, so newJob and jobDone take no lock and rely on their callers holding it.
 */
#include "CTNLoopbackCloudServer.h"

#include "CTNLoopbackHttpsServer.h"
#include "TNAppSettings.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <functional>

namespace {

// The server's refusal of a certificate (the client keeps it as the certificate's resultCode) and
// of any other request without the account's token.
constexpr int kRefusedCertificate = 3;
constexpr int kRefusedRequest = 401;

// The default data is a JSON null, not undefined, so a reply without data still carries the key
// with null; only an undefined value leaves the key out.
QByteArray cloudEnvelope(int code, const QString& message, const QJsonValue& data = QJsonValue())
{
    QJsonObject reply { { QStringLiteral("code"), code }, { QStringLiteral("enMsg"), message } };
    if (!data.isUndefined())
        reply.insert(QStringLiteral("data"), data);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

// Code 0 marks success; errors carry another code in the same envelope.
QByteArray cloudSuccess(const QJsonValue& data)
{
    return cloudEnvelope(0, QStringLiteral("success"), data);
}

// A body that is not a JSON object gives an empty one, so its fields read as empty strings and are
// caught by the checks in the handlers.
QJsonObject requestObject(const STNRecordedRequest& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// For /media/resource_video/101.mp4 this gives 101.mp4. Without a slash lastIndexOf returns -1,
// and the whole text is the name.
QString urlFileName(const QString& url)
{
    return url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
}

// Keeps everything up to the last slash: /media/a.mp4 with b.m3u8 gives /media/b.m3u8. Without a
// slash only the name is left.
QString siblingUrl(const QString& url, const QString& name)
{
    return url.left(url.lastIndexOf(QLatin1Char('/')) + 1) + name;
}

} // namespace

// By default a job reports status 5 at its first poll and status 1, which jobDone takes as
// finished, from the second on. The handlers capture this object, so the destructor has to take
// them off the server again.
CTNLoopbackCloudServer::CTNLoopbackCloudServer(CTNLoopbackHttpsServer& server, const QString& token)
    : m_server(server)
    , m_token(token)
    , m_steps({ { 5, 50 }, { 1, 100 } })
{
    QString host = server.baseUrl();
    // chop removes the last character whatever it is, which fits only a base URL that ends in a
    // slash.
    host.chop(1);
    m_store.host = host;
    // Points the client's setting at this server until the destructor empties it. Two of these
    // objects alive at once would overwrite each other's address.
    setSettingValue(QStringLiteral("Network/CloudServer"), server.baseUrl());
    using Handler = std::function<QByteArray(const STNRecordedRequest&)>;
    const QList<QPair<QString, Handler>> handlers {
        { QStringLiteral("/upload/sts/info"), [this](const STNRecordedRequest& r) { return certificate(r); } },
        { QStringLiteral("/resource/create"), [this](const STNRecordedRequest& r) { return createResource(r); } },
        { QStringLiteral("/resource/list"), [this](const STNRecordedRequest& r) { return resourceList(r); } },
        { QStringLiteral("/resource/info"), [this](const STNRecordedRequest& r) { return resourceInfo(r); } },
        { QStringLiteral("/resource/reverse"), [this](const STNRecordedRequest& r) { return reverse(r); } },
        { QStringLiteral("/job/info"), [this](const STNRecordedRequest& r) { return jobInfo(r); } },
        { QStringLiteral("/project/list"), [this](const STNRecordedRequest& r) { return projectList(r); } },
        { QStringLiteral("/project/batchInfo"), [this](const STNRecordedRequest& r) { return batchInfo(r); } },
        { QStringLiteral("/project/update"), [this](const STNRecordedRequest& r) { return updateProject(r); } },
        { QStringLiteral("/project/delete"), [this](const STNRecordedRequest& r) { return deleteProjects(r); } },
        { QStringLiteral("/video/create"), [this](const STNRecordedRequest&) { return createVideo(); } },
    };
    for (const auto& handler : handlers) {
        const bool isCertificate = handler.first == QLatin1String("/upload/sts/info");
        // Copied, because the list ends with the constructor while the lambda on the server lives
        // on.
        const Handler answer = handler.second;
        m_paths << handler.first;
        // The token is compared before the handler runs, so a refused request changes nothing but
        // the count of refusals. The refusal is told by the code in the envelope, which differs
        // for certificates.
        server.answerWith(handler.first, [this, answer, isCertificate](const STNRecordedRequest& request) {
            if (QString::fromUtf8(request.header("token")) != m_token) {
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    ++m_refused;
                }
                return STNScriptedReply::withBody(cloudEnvelope(
                    isCertificate ? kRefusedCertificate : kRefusedRequest, QStringLiteral("token invalid")));
            }
            return STNScriptedReply::withBody(answer(request));
        });
    }
}

// The server is held by reference and used here, so it must outlive this object.
CTNLoopbackCloudServer::~CTNLoopbackCloudServer()
{
    // A request that comes late (a poll still queued) finds no server rather than this one gone.
    for (const QString& path : m_paths)
        m_server.answer(path, STNScriptedReply::withStatus(404));
    setSettingValue(QStringLiteral("Network/CloudServer"), QString());
}

void CTNLoopbackCloudServer::setStore(const STNCloudStoreAccess& store)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_store = store;
}

// Returns a copy; a change to it takes effect only through setStore, and then for certificates
// issued afterwards.
STNCloudStoreAccess CTNLoopbackCloudServer::store() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_store;
}

// The steps are shared by all jobs, and a job keeps only its number of polls. Jobs already started
// therefore go on in the new list at the position they had reached. With an empty list jobInfo
// answers 404 and no job counts as done.
void CTNLoopbackCloudServer::setJobSteps(const QList<STNCloudJobStep>& steps)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_steps = steps;
}

// The projectId should be a JSON string: the lookups compare it through toString(), which gives an
// empty string for a number.
void CTNLoopbackCloudServer::addProject(const QJsonObject& project)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_projects.append(project);
}

// Starts a job tied to no resource and returns the id to poll it with.
int CTNLoopbackCloudServer::addJob()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return newJob(QString()).toInt();
}

int CTNLoopbackCloudServer::certificatesIssued() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_certificates;
}

QList<QJsonObject> CTNLoopbackCloudServer::resources() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_resources;
}

QList<QJsonObject> CTNLoopbackCloudServer::projects() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_projects;
}

int CTNLoopbackCloudServer::refusedRequests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_refused;
}

QByteArray CTNLoopbackCloudServer::certificate(const STNRecordedRequest& request)
{
    const QJsonObject asked = requestObject(request);
    const QString module = asked.value(QStringLiteral("uploadModule")).toString();
    const QString extension = asked.value(QStringLiteral("extension")).toString();
    // Checked before the lock and the counters, so a refused request uses up no id and is not
    // counted as issued.
    if (module.isEmpty())
        return cloudEnvelope(400, QStringLiteral("uploadModule missing"));
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_certificates;
    // The id also names the object: module resource_video, extension mp4 and id 7 give
    // resource_video/7.mp4. Without an extension the dot is left out too.
    const QString objectId = QString::number(m_nextId++);
    QJsonObject data { { QStringLiteral("accessKeyId"), m_store.accessKeyId },
        { QStringLiteral("secretAccessKey"), m_store.secretAccessKey },
        { QStringLiteral("securityToken"), m_store.securityToken }, { QStringLiteral("bucket"), m_store.bucket },
        { QStringLiteral("endpoint"), m_store.endpoint },
        { QStringLiteral("relativePath"),
            module + QLatin1Char('/') + objectId + (extension.isEmpty() ? QString() : QLatin1Char('.') + extension) },
        { QStringLiteral("expiration"), m_store.expiration }, { QStringLiteral("region"), m_store.region },
        { QStringLiteral("host"), m_store.host }, { QStringLiteral("objectId"), objectId.toInt() },
        { QStringLiteral("projectId"), asked.value(QStringLiteral("projectId")).toString() } };
    // The files of a project upload (package, info, description) belong to the project of its
    // uuid, one id per uuid; a video gets the name of the playlist the server makes of it.
    const QString uuid = asked.value(QStringLiteral("uuid")).toString();
    // The first certificate for a uuid reserves a project id, and later ones for that uuid get the
    // same id in place of the one the request named. updateProject uses the same map to get from
    // the id back to the uuid.
    if (module == QLatin1String("multi_project") && !uuid.isEmpty()) {
        if (!m_uploadProjects.contains(uuid))
            m_uploadProjects.insert(uuid, QString::number(m_nextId++));
        data.insert(QStringLiteral("projectId"), m_uploadProjects.value(uuid));
    }
    // The playlist is named after the object id, the same name createResource derives from the
    // uploaded file: 7.mp4 becomes 7.m3u8.
    if (module == QLatin1String("resource_video"))
        data.insert(QStringLiteral("m3u8FileNameInfo"), QJsonObject { { QStringLiteral("common"), objectId } });
    return cloudSuccess(data);
}

// Call with m_mutex held. The job starts with no polls; an empty resource id means that it belongs
// to no resource.
QString CTNLoopbackCloudServer::newJob(const QString& resourceId)
{
    const QString id = QString::number(m_nextId++);
    m_jobs.insert(id, SJob { resourceId, 0 });
    return id;
}

// Call with m_mutex held. With the two default steps a job is done after two polls, so the client
// has been told of the last step by then. A list that ends in a status other than 1 never
// finishes.
bool CTNLoopbackCloudServer::jobDone(const SJob& job) const
{
    return !m_steps.isEmpty() && job.polls >= m_steps.size() && m_steps.last().status == 1;
}

QByteArray CTNLoopbackCloudServer::createResource(const STNRecordedRequest& request)
{
    const QJsonObject asked = requestObject(request);
    const QString url = asked.value(QStringLiteral("resourceUrl")).toString();
    if (url.isEmpty())
        return cloudEnvelope(400, QStringLiteral("resourceUrl missing"));
    std::lock_guard<std::mutex> lock(m_mutex);
    const QString id = QString::number(m_nextId++);
    const QString job = newJob(id);
    // Cuts at the first dot, not the last: 101.mp4 gives 101.m3u8, but a.b.mp4 gives a.m3u8.
    const QString m3u8 = urlFileName(url).section(QLatin1Char('.'), 0, 0) + QStringLiteral(".m3u8");
    // The id is the one given here, while objectId holds the id the client sent. Fields missing
    // from the request are left out of the resource, since Qt drops a key whose value is
    // undefined.
    m_resources.append(QJsonObject { { QStringLiteral("id"), id.toInt() }, { QStringLiteral("url"), url },
        { QStringLiteral("m3u8Url"), siblingUrl(url, m3u8) },
        { QStringLiteral("title"), asked.value(QStringLiteral("title")) },
        { QStringLiteral("mediaType"), asked.value(QStringLiteral("type")) },
        { QStringLiteral("projectId"), asked.value(QStringLiteral("projectId")) },
        { QStringLiteral("objectId"), asked.value(QStringLiteral("id")) }, { QStringLiteral("status"), 1 },
        { QStringLiteral("jobId"), job.toInt() }, { QStringLiteral("isPublic"), 0 },
        { QStringLiteral("createdAt"), QDateTime::currentSecsSinceEpoch() }, { QStringLiteral("duration"), 0 } });
    return cloudSuccess(QJsonObject { { QStringLiteral("id"), id.toInt() }, { QStringLiteral("jobId"), job.toInt() } });
}

QByteArray CTNLoopbackCloudServer::resourceList(const STNRecordedRequest& request)
{
    const QString projectId = request.query.queryItemValue(QStringLiteral("projectId"));
    const int page = request.query.queryItemValue(QStringLiteral("page")).toInt();
    const int pageSize = request.query.queryItemValue(QStringLiteral("pageSize")).toInt();
    std::lock_guard<std::mutex> lock(m_mutex);
    QJsonArray list;
    int count = 0;
    for (const QJsonObject& resource : m_resources) {
        if (!projectId.isEmpty() && resource.value(QStringLiteral("projectId")).toString() != projectId)
            continue;
        // Pages count from zero: page 1 with a size of 2 takes the matches numbered 2 and 3.
        // Without a page size the list stays empty, unlike in projectList.
        if (count >= page * pageSize && count < (page + 1) * pageSize)
            list.append(resource);
        // Counts each match, on the page or not, so the client learns the full number from any
        // page.
        ++count;
    }
    return cloudSuccess(
        QJsonObject { { QStringLiteral("resourceCount"), count }, { QStringLiteral("resourceList"), list } });
}

QByteArray CTNLoopbackCloudServer::resourceInfo(const STNRecordedRequest& request)
{
    const int id = request.query.queryItemValue(QStringLiteral("id")).toInt();
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const QJsonObject& resource : m_resources)
        if (resource.value(QStringLiteral("id")).toInt() == id)
            return cloudSuccess(resource);
    return cloudEnvelope(404, QStringLiteral("no such resource"));
}

// The first call for a resource starts a job and later calls find it again. Until that job is done
// the answer holds only its id, then the addresses of the reversed video. Calling this does not
// advance the job; the client has to poll jobInfo in between.
QByteArray CTNLoopbackCloudServer::reverse(const STNRecordedRequest& request)
{
    const QString id = request.query.queryItemValue(QStringLiteral("resourceId"));
    std::lock_guard<std::mutex> lock(m_mutex);
    QJsonObject original;
    for (const QJsonObject& resource : m_resources)
        if (QString::number(resource.value(QStringLiteral("id")).toInt()) == id)
            original = resource;
    // A stored resource has fields, so an empty object means that none matched.
    if (original.isEmpty())
        return cloudEnvelope(404, QStringLiteral("no such resource"));
    if (!m_reverseJobs.contains(id))
        m_reverseJobs.insert(id, newJob(id));
    const QString job = m_reverseJobs.value(id);
    if (!jobDone(m_jobs.value(job)))
        return cloudSuccess(QJsonObject { { QStringLiteral("jobId"), job.toInt() } });
    const QString url = original.value(QStringLiteral("url")).toString();
    // For resource 8 stored as /media/resource_video/7.mp4 the answer names
    // /media/resource_video/reverse-8.mp4 and its playlist. Only the names are made here, no
    // files.
    const QString name = QStringLiteral("reverse-") + id;
    return cloudSuccess(QJsonObject { { QStringLiteral("url"), siblingUrl(url, name + QStringLiteral(".mp4")) },
        { QStringLiteral("m3u8Url"), siblingUrl(url, name + QStringLiteral(".m3u8")) },
        { QStringLiteral("title"), original.value(QStringLiteral("title")) },
        { QStringLiteral("mediaType"), original.value(QStringLiteral("mediaType")) },
        { QStringLiteral("isPublic"), 0 } });
}

QByteArray CTNLoopbackCloudServer::jobInfo(const STNRecordedRequest& request)
{
    const QString id = request.query.queryItemValue(QStringLiteral("id"));
    std::lock_guard<std::mutex> lock(m_mutex);
    // Empty steps have to be caught here, since the index below would become -1.
    if (!m_jobs.contains(id) || m_steps.isEmpty())
        return cloudEnvelope(404, QStringLiteral("no such job"));
    SJob& job = m_jobs[id];
    // Taken before the count goes up: polls 0 reads the first step, polls 1 the second, and any
    // later poll repeats the last.
    const STNCloudJobStep step = m_steps.at(qMin(job.polls, m_steps.size() - 1));
    ++job.polls;
    return cloudSuccess(QJsonObject { { QStringLiteral("jobId"), id.toInt() },
        { QStringLiteral("status"), step.status }, { QStringLiteral("progress"), step.progress },
        { QStringLiteral("createdAt"), QDateTime::currentSecsSinceEpoch() } });
}

QByteArray CTNLoopbackCloudServer::projectList(const STNRecordedRequest& request)
{
    // Without a page size, every project.
    const int page = request.query.queryItemValue(QStringLiteral("page")).toInt();
    const int pageSize = request.query.queryItemValue(QStringLiteral("pageSize")).toInt();
    std::lock_guard<std::mutex> lock(m_mutex);
    QJsonArray list;
    // The count sent along is that of all projects, not of the page.
    for (int i = 0; i < m_projects.size(); ++i)
        if (pageSize <= 0 || (i >= page * pageSize && i < (page + 1) * pageSize))
            list.append(m_projects.at(i));
    return cloudSuccess(
        QJsonObject { { QStringLiteral("projectCount"), m_projects.size() }, { QStringLiteral("projectList"), list } });
}

QByteArray CTNLoopbackCloudServer::batchInfo(const STNRecordedRequest& request)
{
    // The ids come as a repeated query item, as in ids=1&ids=2. Those that match no project are
    // left out without an error.
    const QStringList ids = request.query.allQueryItemValues(QStringLiteral("ids"));
    std::lock_guard<std::mutex> lock(m_mutex);
    QJsonArray list;
    for (const QJsonObject& project : m_projects)
        if (ids.contains(project.value(QStringLiteral("projectId")).toString()))
            list.append(QJsonObject { { QStringLiteral("id"), project.value(QStringLiteral("projectId")) },
                { QStringLiteral("modifyAt"), project.value(QStringLiteral("modifyAt")) } });
    return cloudSuccess(QJsonObject { { QStringLiteral("projectList"), list } });
}

// The reader is called from updateProject without the lock. If none is set, title and cover stay
// as the request gave them.
void CTNLoopbackCloudServer::setStoredFileReader(std::function<QByteArray(const QString& url)> read)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_readStored = std::move(read);
}

QByteArray CTNLoopbackCloudServer::updateProject(const STNRecordedRequest& request)
{
    QJsonObject project = requestObject(request);
    if (project.value(QStringLiteral("multiProjectUrl")).toString().isEmpty())
        return cloudEnvelope(400, QStringLiteral("multiProjectUrl missing"));
    // The reader is copied under the lock but called outside it: should it call back into this
    // object, a held mutex would deadlock.
    std::function<QByteArray(const QString&)> readStored;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        readStored = m_readStored;
    }
    if (readStored) {
        const QJsonObject info
            = QJsonDocument::fromJson(readStored(project.value(QStringLiteral("infoUrl")).toString())).object();
        // The title comes from the stored info even when that cannot be read, and is then empty;
        // the cover is replaced only by a string.
        project.insert(QStringLiteral("title"), info.value(QStringLiteral("name")).toString());
        if (info.value(QStringLiteral("cover")).isString())
            project.insert(QStringLiteral("coverUrl"), info.value(QStringLiteral("cover")));
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    QString id = project.value(QStringLiteral("projectId")).toString();
    // The index steps back after a removal because the next project moves into the freed place. An
    // empty id removes nothing.
    for (int i = 0; i < m_projects.size(); ++i)
        if (!id.isEmpty() && m_projects.at(i).value(QStringLiteral("projectId")).toString() == id)
            m_projects.removeAt(i--);
    if (id.isEmpty())
        id = QString::number(m_nextId++);
    project.insert(QStringLiteral("projectId"), id);
    // Searches the map backwards by value; a project id that no certificate reserved gives an
    // empty uuid. A uuid sent in the request is kept.
    const QString uuid = m_uploadProjects.key(id);
    if (!uuid.isEmpty() && !project.contains(QStringLiteral("uuid")))
        project.insert(QStringLiteral("uuid"), uuid);
    // Whole seconds as a string, so two updates within one second carry the same time.
    project.insert(QStringLiteral("modifyAt"), QString::number(QDateTime::currentSecsSinceEpoch()));
    // The server processes what was uploaded: the project is listed with that job.
    project.insert(QStringLiteral("jobId"), newJob(QString()).toInt());
    // This replaces the old entry rather than merging with it: fields the request does not send
    // are gone, and the project moves to the end of the list.
    m_projects.append(project);
    return cloudSuccess(project);
}

QByteArray CTNLoopbackCloudServer::deleteProjects(const STNRecordedRequest& request)
{
    const QJsonArray ids = requestObject(request).value(QStringLiteral("projectIds")).toArray();
    std::lock_guard<std::mutex> lock(m_mutex);
    // The request's ids are numbers and the stored ones strings, so 12 is compared as "12".
    // Unknown ids are passed over and the answer is still success. The uuid keeps its reserved id,
    // which a later certificate hands out again.
    for (const QJsonValue& id : ids)
        for (int i = 0; i < m_projects.size(); ++i)
            if (m_projects.at(i).value(QStringLiteral("projectId")).toString() == QString::number(id.toInt()))
                m_projects.removeAt(i--);
    return cloudSuccess(QJsonValue());
}

QByteArray CTNLoopbackCloudServer::createVideo()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return cloudSuccess(QJsonObject { { QStringLiteral("jobId"), newJob(QString()).toInt() } });
}
