// Exported drafts uploaded by their task to the loopback cloud server and object store: the
// condition check, a whole upload that the store holds and the server lists, the steps that end an
// upload and tell the export so, and uploads broken off half way, which leave the draft folder as
// it was and let a new upload finish.
#include "BridgeTesting.h"
#include "CTNClip.h"
#include "CTNDraftManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNHttpThreadManager.h"
#include "CTNLoopbackCloudServer.h"
#include "CTNLoopbackHttpsServer.h"
#include "CTNLoopbackObjectStore.h"
#include "CTNProjectDownloadTask.h"
#include "CTNProjectTaskManager.h"
#include "CTNProjectUploadTask.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTimeline.h"
#include "CTNTrack.h"
#include "ITNUploadTaskListener.h"
#include "TNNetworkTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <mutex>

namespace TNUploadTaskTest {

const QString kUuid = QStringLiteral("3f2a1c0e-5b6d-4e7f-8a9b-0c1d2e3f4a5b");
const QString kDraftId = QStringLiteral("1C2B3A49-5D6E-4F70-8192-A3B4C5D6E7F8");
constexpr qint64 kPackageSize = 3 * 1024 * 1024 + 11;

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QJsonObject jsonOf(const QString& path)
{
    return QJsonDocument::fromJson(fileBytes(path)).object();
}

// The export that filled the task, as the template export dialog answers it: it keeps the reports
// and hands back its project package when asked. Called on the GUI thread only.
class CExportListener : public QObject, public ITNUploadTaskListener {
public:
    struct SReport {
        QString error;
        bool isDeleteTask = false;
    };

    QObject* listenerObject() override { return this; }
    void uploadTaskFinished(const QString& error, bool isDeleteTask) override
    {
        reports.append({ error, isDeleteTask });
        // As the dialog does with a failure.
        if (!error.isEmpty() && isDeleteTask && task)
            CTNProjectTaskManager::getInstance()->removeUploadTask(task->uploadTime(), false);
    }
    void projectPackageRequested() override
    {
        ++packageRequests;
        if (task && !packagePath.isEmpty())
            task->uploadFile({ STNTaskFile::kProject, QStringLiteral("f_project"), packagePath, false });
    }
    bool waitForReport(int milliseconds = 60000) const
    {
        return QTest::qWaitFor([this] { return !reports.isEmpty(); }, milliseconds);
    }

    CTNProjectUploadTask* task = nullptr;
    QString packagePath;
    QList<SReport> reports;
    int packageRequests = 0;
};

class CTNProjectUploadTaskTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        trustTestAuthority(m_server);
        service()->setLoggedIn(QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("T0KEN-1"));
        STNCloudStoreAccess access = m_cloud.store();
        access.endpoint = m_store.endpoint();
        access.host = m_store.publicBase(access.bucket);
        m_cloud.setStore(access);
        m_store.allow(access.accessKeyId, access.secretAccessKey, access.securityToken, access.bucket);
        QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
        makeDraftFolder();
        makeExport();
    }
    void TearDown() override
    {
        CTNProjectTaskManager::destroyInstance();
        settle();
        CTNDraftManager::destroyInstance();
        service()->logOut();
        CTNHttpThreadManager::destroyInstance();
        QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
        forgetTestAuthority();
        BridgeTest::TearDown();
    }
    static CTNHttpGetEffectManager* service() { return CTNHttpGetEffectManager::getInstance(); }
    static CTNProjectTaskManager* tasks() { return CTNProjectTaskManager::getInstance(); }
    // Lets the ended tasks' threads go.
    static void settle()
    {
        QTest::qWait(50);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QString draftFolder() { return CTNSDKCommonInterface::getProjectsDir() + QLatin1Char('/') + kDraftId; }
    // A draft whose clip and picture are the export's footage.
    void makeDraftFolder()
    {
        ASSERT_TRUE(QDir().mkpath(draftFolder()));
        m_clipFile = draftFolder() + QStringLiteral("/quarters.mp4");
        ASSERT_TRUE(QFile::copy(clipPath(), m_clipFile));
        m_pictureFile = draftFolder() + QStringLiteral("/logo.png");
        ASSERT_TRUE(writeBytes(m_pictureFile, QByteArray::fromStdString(solidPng(Qt::red))));
        ASSERT_TRUE(writeBytes(draftFolder() + QStringLiteral("/project.xml"), "<TNProject version=\"1.4.1\"/>"));
    }
    // Every file of the draft folder with its bytes: what an upload must leave as it was.
    static QMap<QString, QByteArray> draftFiles()
    {
        QMap<QString, QByteArray> files;
        QDirIterator entries(draftFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString path = entries.next();
            files.insert(QDir(draftFolder()).relativeFilePath(path), fileBytes(path));
        }
        return files;
    }

    // What the export writes: its info.json with the footage footageSlots, the cover and the package.
    void makeExport()
    {
        m_infoJson = m_export.filePath(QStringLiteral("info.json"));
        const QJsonArray footageSlots { QJsonObject { { QStringLiteral("id"), QStringLiteral("footage1") } },
            QJsonObject { { QStringLiteral("id"), QStringLiteral("footage2") } },
            QJsonObject { { QStringLiteral("id"), QStringLiteral("footage3") } } };
        const QJsonObject info { { QStringLiteral("name"), QStringLiteral("Holiday") },
            { QStringLiteral("cover"), QStringLiteral("cover.png") },
            { QStringLiteral("footageInfos"),
                QJsonArray { QJsonObject {
                    { QStringLiteral("aspectRatio"), QStringLiteral("16v9") }, { QStringLiteral("infos"), footageSlots } } } } };
        ASSERT_TRUE(writeBytes(m_infoJson, QJsonDocument(info).toJson()));
        m_cover = m_export.filePath(QStringLiteral("cover.png"));
        ASSERT_TRUE(writeBytes(m_cover, QByteArray::fromStdString(solidPng(Qt::blue))));
        m_package = m_export.filePath(kUuid + QStringLiteral(".project"));
        ASSERT_TRUE(writeBytes(m_package, patternBytes(0, kPackageSize)));
    }

    static STNFootageConvertTask footage(const QString& path, const QSharedPointer<CTNClip>& clip)
    {
        STNFootageConvertTask task;
        task.clip = clip;
        task.sourcePath = CVxString::fromQString(path);
        task.destinationPath = CVxString::fromQString(path);
        return task;
    }

    // The main timeline's clips: the quarter clip, then the picture.
    QVector<QSharedPointer<CTNClip>> timelineClips()
    {
        m_timeline = mainTimelineWithClip();
        CTNTrack* track = m_timeline ? m_timeline->getVideoTrackByIndex(1) : nullptr;
        QVector<QSharedPointer<CTNClip>> clips;
        if (!track || !track->appendClip(m_pictureFile, 0, 1000000))
            return clips;
        track->getClips(clips);
        return clips;
    }

    // Two footageSlots of one clip file (put once) and a picture; nothing to transcode.
    CTNProjectUploadTask::FootageFiles plainFootage()
    {
        const QVector<QSharedPointer<CTNClip>> clips = timelineClips();
        EXPECT_EQ(clips.size(), 2);
        if (clips.size() != 2)
            return {};
        return { { QStringLiteral("16v9"),
            { { QStringLiteral("footage1"), footage(m_clipFile, clips.at(0)) },
                { QStringLiteral("footage2"), footage(m_clipFile, QSharedPointer<CTNClip>()) },
                { QStringLiteral("footage3"), footage(m_pictureFile, clips.at(1)) } } } };
    }

    QList<STNTaskFile> exportFiles() const
    {
        return { { STNTaskFile::kCoverImage, QStringLiteral("f_coverimage"), m_cover, true },
            { STNTaskFile::kInfoJson, QStringLiteral("f_json"), m_infoJson, false } };
    }

    // A task made and filled as the main window and the export do.
    CTNProjectUploadTask* startUpload(std::int64_t uploadTime, CExportListener& listener,
        const CTNProjectUploadTask::FootageFiles& footageFiles, const QList<STNTaskFile>& files,
        const QString& uuid = kUuid, int mode = CTNProjectUploadTask::kExportMode,
        const CTNEngineManager::InteractProjectInfo& compileInfo = {})
    {
        CTNProjectUploadTask* task = tasks()->addUploadTask(uploadTime);
        EXPECT_TRUE(task);
        if (!task)
            return nullptr;
        listener.task = task;
        listener.packagePath = m_package;
        QObject::connect(task, &CTNProjectUploadTask::signalUploadFinish, &m_finishes,
            [this](int64_t time) { m_finished.append(time); });
        STNCompileSettings render;
        render.name = QStringLiteral("Holiday");
        task->setUploadTaskInfo(mode, uuid, m_infoJson, files, footageFiles, compileInfo, render, &listener);
        return task;
    }

    QByteArray storedAt(const QString& url) const
    {
        const QString base = m_store.publicBase(m_cloud.store().bucket) + QLatin1Char('/');
        return url.startsWith(base) ? m_store.object(m_cloud.store().bucket, url.mid(base.size())) : QByteArray();
    }

    CTNLoopbackHttpsServer m_server;
    CTNLoopbackCloudServer m_cloud { m_server };
    CTNLoopbackObjectStore m_store { m_server };
    QTemporaryDir m_export;
    QString m_infoJson;
    QString m_cover;
    QString m_package;
    QString m_clipFile;
    QString m_pictureFile;
    QSharedPointer<CTNTimeline> m_timeline;
    QObject m_finishes;
    QList<int64_t> m_finished;
};

// The check's answers, one row each: the draft unknown to the draft manager (no batch query),
// the draft bound to a cloud project the server keeps, and a refused account.
TEST_F(CTNProjectUploadTaskTest, TheConditionCheckAnswersWhetherAndWhatToOverwrite)
{
    m_cloud.addProject({ { QStringLiteral("projectId"), QStringLiteral("77") },
        { QStringLiteral("modifyAt"), 1766000000 } });
    struct SRow {
        const char* name;
        bool bound;
        QString token;
        bool allowed;
        QStringList projects;
        int batchQueries;
    };
    const SRow rows[] = {
        { "unknown draft", false, QStringLiteral("T0KEN-1"), true, {}, 0 },
        { "bound draft", true, QStringLiteral("T0KEN-1"), true, { QStringLiteral("77") }, 1 },
        { "refused account", true, QStringLiteral("WR0NG"), false, {}, 0 },
    };
    std::int64_t uploadTime = 1000;
    for (const SRow& row : rows) {
        CTNDraftManager::destroyInstance();
        bridge()->setDraftId(kDraftId);
        if (row.bound) {
            STNDraftInfo draft;
            draft.id = kDraftId;
            draft.cloudProuuid = kUuid;
            draft.cloudProid = QStringLiteral("77");
            CTNDraftManager::getInstance()->setDraftInfo(QStringLiteral("A1"), draft);
        }
        service()->setLoggedIn(QStringLiteral("alice"), QStringLiteral("A1"), row.token);
        const int queriesBefore = m_server.requestsTo(QStringLiteral("/project/batchInfo")).size();
        CTNProjectUploadTask* task = tasks()->addUploadTask(++uploadTime);
        ASSERT_TRUE(task);
        QObject receiver;
        bool answered = false;
        bool allowed = false;
        QMap<QString, int64_t> projects;
        QObject::connect(task, &CTNProjectUploadTask::signalCheckUploadConditionReturn, &receiver,
            [&](int64_t time, bool success, QMap<QString, int64_t> map) {
                EXPECT_EQ(time, uploadTime) << row.name;
                answered = true;
                allowed = success;
                projects = map;
            });
        tasks()->startUploadTask(uploadTime);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 30000)) << row.name;
        EXPECT_EQ(allowed, row.allowed) << row.name;
        EXPECT_EQ(projects.keys(), row.projects) << row.name;
        EXPECT_EQ(m_server.requestsTo(QStringLiteral("/project/batchInfo")).size() - queriesBefore, row.batchQueries)
            << row.name;
        tasks()->removeUploadTask(uploadTime, false);
    }
}

// The whole road of an export: cover and footage, then the package the export builds when asked,
// then info.json, then "project/update". The store holds every file, the server lists the project,
// info.json and the clips name the stored files, and the draft folder is as it was.
TEST_F(CTNProjectUploadTaskTest, AnExportIsStoredAndRegisteredAsACloudProject)
{
    const QMap<QString, QByteArray> draftBefore = draftFiles();
    CExportListener listener;
    startUpload(2000, listener, plainFootage(), exportFiles());
    ASSERT_TRUE(listener.waitForReport());
    ASSERT_EQ(listener.reports.size(), 1);
    EXPECT_EQ(listener.reports.first().error, QString());
    EXPECT_TRUE(listener.reports.first().isDeleteTask);
    EXPECT_EQ(listener.packageRequests, 1);
    EXPECT_EQ(m_finished, QList<int64_t> { 2000 });

    const QList<QJsonObject> projects = m_cloud.projects();
    ASSERT_EQ(projects.size(), 1);
    const QJsonObject project = projects.first();
    const QString projectId = project.value(QStringLiteral("projectId")).toString();
    EXPECT_FALSE(projectId.isEmpty());
    EXPECT_EQ(project.value(QStringLiteral("uuid")).toString(), kUuid);
    EXPECT_EQ(project.value(QStringLiteral("resolvingPower")).toString(), QStringLiteral("720"));
    EXPECT_EQ(storedAt(project.value(QStringLiteral("multiProjectUrl")).toString()), fileBytes(m_package));
    // The info.json stored is the rewritten one: its cover and footageSlots name stored objects.
    const QByteArray storedInfo = storedAt(project.value(QStringLiteral("infoUrl")).toString());
    EXPECT_EQ(storedInfo, fileBytes(m_infoJson));
    const QJsonObject info = QJsonDocument::fromJson(storedInfo).object();
    EXPECT_EQ(storedAt(info.value(QStringLiteral("cover")).toString()), fileBytes(m_cover));
    const QJsonArray footageSlots
        = info.value(QStringLiteral("footageInfos")).toArray().first().toObject().value(QStringLiteral("infos")).toArray();
    ASSERT_EQ(footageSlots.size(), 3);
    const QString clipUrl = footageSlots.at(0).toObject().value(QStringLiteral("url")).toString();
    EXPECT_EQ(storedAt(clipUrl), fileBytes(m_clipFile));
    EXPECT_EQ(footageSlots.at(1).toObject().value(QStringLiteral("url")).toString(), clipUrl) << "one file, put once";
    const QString pictureUrl = footageSlots.at(2).toObject().value(QStringLiteral("url")).toString();
    EXPECT_EQ(storedAt(pictureUrl), fileBytes(m_pictureFile));

    QVector<QSharedPointer<CTNClip>> clips;
    m_timeline->getVideoTrackByIndex(1)->getClips(clips);
    EXPECT_EQ(clips.at(0)->getAttachment(QStringLiteral("ZVTemplate-FootageName")), clipUrl);
    EXPECT_FALSE(clips.at(0)->getAttachment(QStringLiteral("ZVTemplate-FootageM3U8Name")).isEmpty());
    EXPECT_TRUE(clips.at(1)->getAttachment(QStringLiteral("ZVTemplate-FootageName")).isEmpty()) << "a picture";
    EXPECT_EQ(bridge()->getCloudProjectId(kUuid), projectId);
    EXPECT_EQ(draftFiles(), draftBefore);
}

// What is uploaded comes down again: the project the server lists, fetched by a download task from
// the store into a new draft folder, brings the same package and footage.
TEST_F(CTNProjectUploadTaskTest, AnUploadedProjectDownloadsBackIntoANewDraft)
{
    CExportListener listener;
    startUpload(2500, listener, plainFootage(), exportFiles());
    ASSERT_TRUE(listener.waitForReport());
    ASSERT_EQ(listener.reports.first().error, QString());
    ASSERT_EQ(m_cloud.projects().size(), 1);
    const QJsonObject listed = m_cloud.projects().first();

    const QString newDraft = QStringLiteral("5E4D3C2B-1A09-4F8E-8D7C-6B5A49382716");
    SProjectInfo project;
    project.projectId = listed.value(QStringLiteral("projectId")).toString();
    project.uuid = listed.value(QStringLiteral("uuid")).toString();
    project.draftUuid = newDraft;
    project.infoUrl = listed.value(QStringLiteral("infoUrl")).toString();
    project.multiProjectUrl = listed.value(QStringLiteral("multiProjectUrl")).toString();
    CTNProjectDownloadTask* download = tasks()->addDownloadTask(project.projectId.toLongLong());
    // Heard on the task's thread, kept under a lock ThreadSanitizer sees.
    std::mutex lock;
    QList<QPair<SProjectInfo, bool>> ends;
    QObject receiver;
    QObject::connect(
        download, &CTNProjectDownloadTask::signalUpdateDownloadStatu, &receiver,
        [&](SProjectInfo info, bool failed, bool finished, QString) {
            const std::lock_guard<std::mutex> locked(lock);
            if (failed || finished)
                ends.append({ info, finished });
        },
        Qt::DirectConnection);
    download->setProjectInfo(project);
    tasks()->startDownloadTask(project.projectId.toLongLong());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const std::lock_guard<std::mutex> locked(lock);
            return !ends.isEmpty();
        },
        60000));
    const std::lock_guard<std::mutex> locked(lock);
    ASSERT_TRUE(ends.first().second) << "the download finished";
    const SProjectInfo done = ends.first().first;
    EXPECT_EQ(fileBytes(done.tempalePath), fileBytes(m_package));
    ASSERT_EQ(done.footageInfos.size(), 1);
    ASSERT_EQ(done.footageInfos.first().infos.size(), 3);
    const QString newFolder = CTNSDKCommonInterface::getProjectsDir() + QLatin1Char('/') + newDraft;
    for (int slot : { 0, 1 }) {
        const QString clip = done.footageInfos.first().infos.at(slot).strFilePath;
        EXPECT_TRUE(clip.startsWith(newFolder + QLatin1Char('/'))) << qPrintable(clip);
        EXPECT_EQ(fileBytes(clip), fileBytes(m_clipFile)) << slot;
    }
    EXPECT_EQ(fileBytes(done.footageInfos.first().infos.at(2).strFilePath), fileBytes(m_pictureFile));
}

// Footage with conversion settings is transcoded first; a video going to ".mov" is written as
// ".mov.mp4", and the converted file is what the store gets.
TEST_F(CTNProjectUploadTaskTest, FootageIsTranscodedBeforeItIsPut)
{
    const QVector<QSharedPointer<CTNClip>> clips = timelineClips();
    ASSERT_EQ(clips.size(), 2);
    STNFootageConvertTask converted = footage(m_clipFile, clips.at(0));
    converted.destinationPath = CVxString::fromQString(m_export.filePath(QStringLiteral("footage1.mov")));
    converted.convertOptions[CVxString::fromQString(QStringLiteral("convert_disable_hardware_encoder"))]
        = CVxVariant(true);
    const CTNProjectUploadTask::FootageFiles footageFiles { { QStringLiteral("16v9"),
        { { QStringLiteral("footage1"), converted },
            { QStringLiteral("footage3"), footage(m_pictureFile, clips.at(1)) } } } };
    EXPECT_EQ(CTNProjectUploadTask::countTranscodeFiles(footageFiles), 1);

    CExportListener listener;
    startUpload(3000, listener, footageFiles, exportFiles());
    ASSERT_TRUE(listener.waitForReport());
    EXPECT_EQ(listener.reports.first().error, QString());
    const QString written = m_export.filePath(QStringLiteral("footage1.mov.mp4"));
    ASSERT_TRUE(QFileInfo::exists(written));
    const QJsonArray footageSlots = jsonOf(m_infoJson)
                                 .value(QStringLiteral("footageInfos"))
                                 .toArray()
                                 .first()
                                 .toObject()
                                 .value(QStringLiteral("infos"))
                                 .toArray();
    EXPECT_EQ(storedAt(footageSlots.at(0).toObject().value(QStringLiteral("url")).toString()), fileBytes(written));
}

// A render on the server: the footage and cover go up, then the package, then compile.xml written
// with the stored footage's addresses, and "video/create" is asked for with the stored files.
TEST_F(CTNProjectUploadTaskTest, ACompileUploadAsksTheServerToRenderTheStoredProject)
{
    CTNEngineManager::InteractProjectInfo compile;
    compile.projectUuid = kUuid;
    compile.aspectRatio = QStringLiteral("16:9");
    compile.sizeLevel = 720;
    compile.footages = { { QStringLiteral("footage1"), m_clipFile, QStringLiteral("video"), QString() } };
    const QString xmlPath = m_export.filePath(QStringLiteral("compile.xml"));
    const QList<STNTaskFile> files { { STNTaskFile::kCoverImage, QStringLiteral("f_coverimage"), m_cover, true },
        { STNTaskFile::kCompileXml, QStringLiteral("f_xml"), xmlPath, false } };
    CExportListener listener;
    startUpload(3500, listener, plainFootage(), files, kUuid, CTNProjectUploadTask::kCompileMode, compile);
    ASSERT_TRUE(listener.waitForReport());
    EXPECT_EQ(listener.reports.first().error, QString());
    EXPECT_EQ(m_finished, QList<int64_t> { 3500 });
    EXPECT_TRUE(m_cloud.projects().isEmpty()) << "a render makes no cloud project";

    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_server.requestsTo(QStringLiteral("/video/create")).isEmpty(); }, 10000));
    const QJsonObject render
        = QJsonDocument::fromJson(m_server.requestsTo(QStringLiteral("/video/create")).first().body).object();
    EXPECT_EQ(render.value(QStringLiteral("title")).toString(), QStringLiteral("Holiday"));
    EXPECT_GT(render.value(QStringLiteral("projectId")).toInt(), 0);
    EXPECT_EQ(storedAt(render.value(QStringLiteral("coverUrl")).toString()), fileBytes(m_cover));
    const QByteArray storedXml = storedAt(render.value(QStringLiteral("projectUrl")).toString());
    EXPECT_EQ(storedXml, fileBytes(xmlPath));
    // The footage of "16:9" was looked up under "16v9|footage1" and now names its stored file.
    EXPECT_TRUE(storedXml.contains((m_store.publicBase(m_cloud.store().bucket) + QStringLiteral("/resource_video/")).toUtf8()))
        << storedXml.constData();
    EXPECT_FALSE(storedXml.contains(m_clipFile.toUtf8()));
}

// An info.json that cannot take the cover's address is reported without ending the upload, which
// goes on to the server's record.
TEST_F(CTNProjectUploadTaskTest, ACoverThatCannotBeRecordedIsReportedAndTheUploadGoesOn)
{
    ASSERT_TRUE(writeBytes(m_infoJson, "not json"));
    CExportListener listener;
    startUpload(3800, listener, {}, exportFiles());
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener.reports.size() == 2; }, 60000));
    EXPECT_EQ(listener.reports.at(0).error, CTNProjectUploadTask::tr("update cover image info failed!"));
    EXPECT_FALSE(listener.reports.at(0).isDeleteTask);
    EXPECT_EQ(listener.reports.at(1).error, QString());
    EXPECT_EQ(m_cloud.projects().size(), 1);
}

// Two transcodings put their files once both ended; one that fails ends the upload.
TEST_F(CTNProjectUploadTaskTest, TheUploadWaitsForEveryTranscodingAndAFailedOneEndsIt)
{
    const QString notMedia = m_export.filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(writeBytes(notMedia, "no frames here"));
    CVxSettingsMap options;
    options[CVxString::fromQString(QStringLiteral("convert_disable_hardware_encoder"))] = CVxVariant(true);
    const auto transcoded = [&](const QString& source, const QString& name) {
        STNFootageConvertTask task = footage(source, QSharedPointer<CTNClip>());
        task.destinationPath = CVxString::fromQString(m_export.filePath(name));
        task.convertOptions = options;
        return task;
    };
    const struct {
        const char* name;
        QString secondSource;
        bool succeeds;
    } rows[] = { { "both converted", m_clipFile, true }, { "one fails", notMedia, false } };
    std::int64_t uploadTime = 3900;
    for (const auto& row : rows) {
        const CTNProjectUploadTask::FootageFiles footageFiles { { QStringLiteral("16v9"),
            { { QStringLiteral("footage1"), transcoded(m_clipFile, QStringLiteral("a.mp4")) },
                { QStringLiteral("footage2"), transcoded(row.secondSource, QStringLiteral("b.mp4")) } } } };
        const int putsBefore = m_store.puts().size();
        CExportListener listener;
        startUpload(++uploadTime, listener, footageFiles, exportFiles());
        ASSERT_TRUE(listener.waitForReport()) << row.name;
        if (row.succeeds) {
            EXPECT_EQ(listener.reports.first().error, QString()) << row.name;
            // Both footage files, the cover, the package and info.json, each once.
            EXPECT_EQ(m_store.puts().size() - putsBefore, 5) << row.name;
        } else {
            EXPECT_EQ(listener.reports.first().error, CTNProjectUploadTask::tr("transcoding error!")) << row.name;
            EXPECT_TRUE(listener.reports.first().isDeleteTask) << row.name;
            settle();
            EXPECT_EQ(m_store.puts().size(), putsBefore) << row.name;
        }
        tasks()->removeUploadTask(uploadTime, false);
    }
}

// The converted path of a transcoding, by the converted path's suffix and whether the source is a
// video.
TEST_F(CTNProjectUploadTaskTest, OnlyAVideoGoingToAnotherContainerGetsMp4Appended)
{
    const struct {
        const char* path;
        bool video;
        const char* expected;
    } rows[] = {
        { "/e/a.mov", true, "/e/a.mov.mp4" },
        { "/e/a.MP4", true, "/e/a.MP4" },
        { "/e/a.m4a", true, "/e/a.m4a" },
        { "/e/a.mov", false, "/e/a.mov" },
        { "/e/a", true, "/e/a.mp4" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(CTNProjectUploadTask::transcodedPath(QString::fromLatin1(row.path), row.video),
            QString::fromLatin1(row.expected))
            << row.path;
}

// Starts that cannot put anything end the task with the reason, asking the export to remove it.
TEST_F(CTNProjectUploadTaskTest, AStartWithNothingToPutEndsTheTask)
{
    const struct {
        const char* name;
        QList<STNTaskFile> files;
        QString uuid;
        const char* error;
    } rows[] = {
        { "only info.json",
            { { STNTaskFile::kInfoJson, QStringLiteral("f_json"), QStringLiteral("/e/info.json"), false } }, kUuid,
            "process upload task failed!" },
        { "no files", {}, kUuid, "process upload task failed!" },
        { "no uuid", exportFiles(), QString(), "process upload task failed!" },
    };
    std::int64_t uploadTime = 4000;
    for (const auto& row : rows) {
        CExportListener listener;
        startUpload(++uploadTime, listener, {}, row.files, row.uuid);
        ASSERT_TRUE(listener.waitForReport()) << row.name;
        EXPECT_EQ(listener.reports.first().error, CTNProjectUploadTask::tr(row.error)) << row.name;
        EXPECT_TRUE(listener.reports.first().isDeleteTask) << row.name;
        EXPECT_FALSE(tasks()->hasUploadTask()) << row.name;
    }
    EXPECT_TRUE(m_store.puts().isEmpty());
}

// A put dropped half way, or a project file the server keeps outside any project: the upload
// fails with the export told, the draft is untouched, and a new upload afterwards finishes.
TEST_F(CTNProjectUploadTaskTest, AFailedPutOrAnAstrayProjectFileFailsAndANewUploadFinishes)
{
    const QMap<QString, QByteArray> draftBefore = draftFiles();
    const CTNProjectUploadTask::FootageFiles footageFiles = plainFootage();
    {
        // The first put (the cover, first by name) is cut off after some bytes.
        m_store.scriptPuts({ { STNStoreFault::EKind::Drop, 100 } });
        CExportListener listener;
        startUpload(5000, listener, footageFiles, exportFiles());
        ASSERT_TRUE(listener.waitForReport());
        EXPECT_EQ(listener.reports.first().error, CTNProjectUploadTask::tr("update project error!"));
        EXPECT_TRUE(listener.reports.first().isDeleteTask);
        EXPECT_EQ(listener.packageRequests, 0);
        settle();
        EXPECT_EQ(listener.reports.size(), 1);
    }
    {
        // A package whose kind the server files under "temp": its certificate has no project id.
        const QString zipPackage = m_export.filePath(kUuid + QStringLiteral(".zip"));
        ASSERT_TRUE(QFile::copy(m_package, zipPackage));
        CExportListener listener;
        startUpload(5001, listener, footageFiles, exportFiles());
        listener.packagePath = zipPackage;
        ASSERT_TRUE(listener.waitForReport());
        EXPECT_EQ(listener.reports.first().error, CTNProjectUploadTask::tr("update project error!"));
        EXPECT_EQ(listener.packageRequests, 1) << "the package is not asked for again and again";
        settle();
        EXPECT_EQ(listener.reports.size(), 1);
    }
    EXPECT_TRUE(m_cloud.projects().isEmpty());
    EXPECT_TRUE(m_finished.isEmpty());
    CExportListener listener;
    startUpload(5002, listener, footageFiles, exportFiles());
    ASSERT_TRUE(listener.waitForReport());
    EXPECT_EQ(listener.reports.first().error, QString());
    EXPECT_EQ(m_cloud.projects().size(), 1);
    EXPECT_EQ(draftFiles(), draftBefore);
    EXPECT_EQ(m_finished, QList<int64_t> { 5002 });
}

// Removing a task while its put stalls returns within the bound; the task says nothing more, the
// draft is as it was, and the next upload finishes.
TEST_F(CTNProjectUploadTaskTest, ATaskRemovedMidTransferEndsAndTheNextOneFinishes)
{
    const QMap<QString, QByteArray> draftBefore = draftFiles();
    const CTNProjectUploadTask::FootageFiles footageFiles = plainFootage();
    m_store.scriptPuts({ { STNStoreFault::EKind::Stall, 100 } });
    CExportListener stalled;
    CTNProjectUploadTask* task = startUpload(6000, stalled, footageFiles, exportFiles());
    ASSERT_TRUE(task);
    // The task asks the GUI thread on its way: this thread keeps its events flowing.
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_store.waitForStall(0); }, 30000));
    QElapsedTimer removal;
    removal.start();
    tasks()->removeUploadTask(6000, true);
    EXPECT_LT(removal.elapsed(), CTNProjectUploadTask::kStopWait + 1000);
    EXPECT_FALSE(tasks()->hasUploadTask());
    settle();
    QTest::qWait(200);
    EXPECT_TRUE(stalled.reports.isEmpty());
    EXPECT_TRUE(m_cloud.projects().isEmpty());
    EXPECT_EQ(draftFiles(), draftBefore);

    CExportListener next;
    startUpload(6001, next, footageFiles, exportFiles());
    ASSERT_TRUE(next.waitForReport());
    EXPECT_EQ(next.reports.first().error, QString());
    EXPECT_EQ(m_cloud.projects().size(), 1);
    EXPECT_EQ(draftFiles(), draftBefore);
}

// An export that goes away silences its task: nothing reaches it, and the task can still be removed.
TEST_F(CTNProjectUploadTaskTest, AGoneExportHearsNothing)
{
    auto listener = std::make_unique<CExportListener>();
    startUpload(7000, *listener, plainFootage(), exportFiles());
    listener.reset();
    QTest::qWait(1500);
    settle();
    tasks()->removeUploadTask(7000, false);
    EXPECT_FALSE(tasks()->hasUploadTask());
    EXPECT_TRUE(m_cloud.projects().isEmpty());
}

} // namespace TNUploadTaskTest
