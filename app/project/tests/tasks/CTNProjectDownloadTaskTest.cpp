// A cloud project downloaded by its task from the loopback cloud server into a new draft folder;
// a failed and a stopped download leave no file taken for complete, and a new download after them
// finishes; reply values that would lead outside the drafts root are refused.
#include "CTNHttpGetEffectManager.h"
#include "CTNHttpThreadManager.h"
#include "CTNLoopbackCloudServer.h"
#include "CTNProjectDownloadTask.h"
#include "CTNProjectTaskManager.h"
#include "CTNSDKCommonInterface.h"
#include "TNCloudDownloadPlan.h"
#include "TNLoopbackTest.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <mutex>

namespace {

const QString kUuid = QStringLiteral("6a1f3c2e-0b7d-4e1a-9c55-3d2b1a0f9e77");
const QString kDraft = QStringLiteral("9D3C1B2A-4E5F-4A6B-8C7D-0E1F2A3B4C5D");
constexpr qint64 kClipSize = 300 * 1024 + 7;
constexpr qint64 kSoundSize = 90 * 1024 + 3;
constexpr qint64 kPackageSize = 20 * 1024 + 1;
constexpr qint64 kCoverSize = 2 * 1024 + 5;

QJsonObject footage(const QString& id, const QString& url)
{
    return QJsonObject { { QStringLiteral("id"), id }, { QStringLiteral("url"), url } };
}

class CTNProjectDownloadTaskTest : public TNLoopbackTest {
protected:
    void SetUp() override
    {
        TNLoopbackTest::SetUp();
        CTNHttpGetEffectManager::getInstance()->setLoggedIn(
            QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("T0KEN-1"));
        QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
        m_server.answer(QStringLiteral("/p/info.json"), STNScriptedReply::withBody(infoJson()));
        m_server.answer(QStringLiteral("/p/project.project"), STNScriptedReply::withPattern(kPackageSize));
        m_server.answer(QStringLiteral("/m/clip.mp4"), STNScriptedReply::withPattern(kClipSize));
        m_server.answer(QStringLiteral("/m/sound.mp3"), STNScriptedReply::withPattern(kSoundSize));
        m_server.answer(QStringLiteral("/p/cover.png"), STNScriptedReply::withPattern(kCoverSize));
    }
    void TearDown() override
    {
        CTNProjectTaskManager::destroyInstance();
        settle();
        CTNHttpGetEffectManager::getInstance()->logOut();
        CTNHttpThreadManager::destroyInstance();
        TNLoopbackTest::TearDown();
    }
    // Lets the ended tasks' threads go.
    static void settle()
    {
        QTest::qWait(50);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QByteArray infoJson() const
    {
        const QJsonArray wide { footage(QStringLiteral("F1"), m_server.url(QStringLiteral("m/clip.mp4"))),
            footage(QStringLiteral("F2"), m_server.url(QStringLiteral("m/sound.mp3"))),
            // The same file twice is fetched once.
            footage(QStringLiteral("F3"), m_server.url(QStringLiteral("m/clip.mp4"))),
            footage(QStringLiteral("F4"), QString()) };
        const QJsonArray groups {
            QJsonObject { { QStringLiteral("aspectRatio"), QStringLiteral("16v9") }, { QStringLiteral("infos"), wide } },
            QJsonObject { { QStringLiteral("aspectRatio"), QStringLiteral("5v5") },
                { QStringLiteral("infos"),
                    QJsonArray { footage(QStringLiteral("F5"), m_server.url(QStringLiteral("m/other.mp4"))) } } }
        };
        return QJsonDocument(QJsonObject { { QStringLiteral("footageInfos"), groups },
                                 { QStringLiteral("supportedAspectRatio"), QStringLiteral("16v9|xx|9v16") },
                                 { QStringLiteral("defaultAspectRatio"), QStringLiteral("xx") } })
            .toJson(QJsonDocument::Compact);
    }

    SProjectInfo project(const QString& projectId = QStringLiteral("7")) const
    {
        SProjectInfo info;
        info.projectId = projectId;
        info.uuid = kUuid;
        info.draftUuid = kDraft;
        info.infoUrl = m_server.url(QStringLiteral("p/info.json"));
        info.coverUrl = m_server.url(QStringLiteral("p/cover.png"));
        info.multiProjectUrl = m_server.url(QStringLiteral("p/project.project"));
        return info;
    }

    static QString draftFile(const QString& name)
    {
        return CTNSDKCommonInterface::getProjectsDir() + QLatin1Char('/') + kDraft + QLatin1Char('/') + name;
    }

    // Every file under the drafts root, relative to it.
    static QStringList draftsTree()
    {
        const QString root = CTNSDKCommonInterface::getProjectsDir();
        QStringList files;
        QDirIterator entries(root, QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext())
            files.append(QDir(root).relativeFilePath(entries.next()));
        files.sort();
        return files;
    }

    // What the task reported, heard on its own thread and kept under a lock that ThreadSanitizer
    // sees.
    struct CRun {
        struct SStatus {
            SProjectInfo info;
            bool failed = false;
            bool finished = false;
        };
        explicit CRun(CTNProjectDownloadTask* task)
        {
            QObject::connect(
                task, &CTNProjectDownloadTask::signalUpdateDownloadStatu, &receiver,
                [this](SProjectInfo info, bool failed, bool finished, QString) {
                    const std::lock_guard<std::mutex> lock(mutex);
                    statuses.append({ info, failed, finished });
                },
                Qt::DirectConnection);
            QObject::connect(
                task, &CTNProjectDownloadTask::signalDownloadTaskProgress, &receiver,
                [this](SProjectInfo, float progress, qint64, qint64) {
                    const std::lock_guard<std::mutex> lock(mutex);
                    steps.append(progress);
                },
                Qt::DirectConnection);
        }
        QList<SStatus> status() const
        {
            const std::lock_guard<std::mutex> lock(mutex);
            return statuses;
        }
        QList<float> progress() const
        {
            const std::lock_guard<std::mutex> lock(mutex);
            return steps;
        }
        bool waitForEnd() const
        {
            return QTest::qWaitFor(
                [&] {
                    const QList<SStatus> seen = status();
                    return std::any_of(seen.begin(), seen.end(), [](const SStatus& s) { return s.failed || s.finished; });
                },
                20000);
        }
        SStatus last() const { return status().last(); }

        QObject receiver;
        mutable std::mutex mutex;
        QList<SStatus> statuses;
        QList<float> steps;
    };

    CTNLoopbackCloudServer m_cloud { m_server };
};

TEST_F(CTNProjectDownloadTaskTest, ACloudProjectComesDownIntoANewDraftFolder)
{
    CTNProjectTaskManager* tasks = CTNProjectTaskManager::getInstance();
    CTNProjectDownloadTask* task = tasks->addDownloadTask(7);
    ASSERT_EQ(tasks->addDownloadTask(7), task) << "one task per project";
    CRun run(task);
    task->setProjectInfo(project());
    tasks->startDownloadTask(7);
    ASSERT_TRUE(run.waitForEnd());

    const QList<CRun::SStatus> status = run.status();
    ASSERT_EQ(status.size(), 2);
    EXPECT_FALSE(status.first().failed);
    EXPECT_FALSE(status.first().finished);
    EXPECT_FALSE(status.last().failed);
    EXPECT_TRUE(status.last().finished);

    const SProjectInfo done = status.last().info;
    const QString cloudFolder = CTNSDKCommonInterface::getCloudProjectDir() + kUuid;
    EXPECT_EQ(done.jsoninfoPath, cloudFolder + QStringLiteral("/info.json"));
    EXPECT_EQ(done.tempalePath, cloudFolder + QLatin1Char('/') + kUuid + QStringLiteral(".project"));
    EXPECT_EQ(done.supportedAspectRatio, QStringLiteral("16v9|9v16"));
    EXPECT_EQ(done.defaultAspectRatio, QStringLiteral("16v9"));
    ASSERT_EQ(done.footageInfos.size(), 1) << "the group of an unknown ratio goes";
    ASSERT_EQ(done.footageInfos.first().infos.size(), 4);
    EXPECT_EQ(done.footageInfos.first().infos.at(0).strFilePath, draftFile(QStringLiteral("clip.mp4")));
    EXPECT_EQ(done.footageInfos.first().infos.at(1).strFilePath, draftFile(QStringLiteral("sound.mp3")));
    EXPECT_TRUE(done.footageInfos.first().infos.at(3).strFilePath.isEmpty());

    EXPECT_EQ(readFile(draftFile(QStringLiteral("clip.mp4"))), patternBytes(0, kClipSize));
    EXPECT_EQ(readFile(draftFile(QStringLiteral("sound.mp3"))), patternBytes(0, kSoundSize));
    EXPECT_EQ(readFile(done.tempalePath), patternBytes(0, kPackageSize));
    EXPECT_EQ(done.coverPath, draftFile(QStringLiteral("cover.jpg")));
    EXPECT_EQ(readFile(done.coverPath), patternBytes(0, kCoverSize));
    EXPECT_EQ(m_server.requestsTo(QStringLiteral("/m/clip.mp4")).size(), 1);
    EXPECT_TRUE(m_server.requestsTo(QStringLiteral("/m/other.mp4")).isEmpty());
    EXPECT_EQ(draftsTree(),
        QStringList({ QStringLiteral("9D3C1B2A-4E5F-4A6B-8C7D-0E1F2A3B4C5D/clip.mp4"),
            QStringLiteral("9D3C1B2A-4E5F-4A6B-8C7D-0E1F2A3B4C5D/cover.jpg"),
            QStringLiteral("9D3C1B2A-4E5F-4A6B-8C7D-0E1F2A3B4C5D/sound.mp3"),
            QStringLiteral("cloudProject/alice/") + kUuid + QLatin1Char('/') + kUuid + QStringLiteral(".project"),
            QStringLiteral("cloudProject/alice/") + kUuid + QStringLiteral("/info.json") }))
        << "no temporary file is left";

    const QList<float> progress = run.progress();
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_FLOAT_EQ(progress.first(), 0.1f);
    for (float step : progress) {
        EXPECT_GE(step, 0.1f);
        EXPECT_LT(step, 1.1f);
    }
}

// A transfer that fails ends the download as failed, however many files are there; none of its
// files is left half written, and a later download of the project finishes.
TEST_F(CTNProjectDownloadTaskTest, AFailedTransferFailsTheDownloadAndANewOneFinishes)
{
    m_server.answer(QStringLiteral("/m/sound.mp3"), STNScriptedReply::withStatus(404));
    m_server.answer(QStringLiteral("/p/cover.png"), STNScriptedReply::withStatus(404));
    CTNProjectTaskManager* tasks = CTNProjectTaskManager::getInstance();
    {
        CRun run(tasks->addDownloadTask(7));
        tasks->getDownloadTask(7)->setProjectInfo(project());
        tasks->startDownloadTask(7);
        ASSERT_TRUE(run.waitForEnd());
        EXPECT_TRUE(run.last().failed);
        QTest::qWait(300);
        for (const CRun::SStatus& notice : run.status())
            EXPECT_FALSE(notice.finished) << "a failed download never finishes";
        tasks->removeDownloadTask(7);
    }
    EXPECT_FALSE(QFileInfo::exists(draftFile(QStringLiteral("sound.mp3"))));
    for (const QString& file : draftsTree())
        EXPECT_FALSE(file.contains(QStringLiteral("_temp"))) << qPrintable(file);

    m_server.answer(QStringLiteral("/m/sound.mp3"), STNScriptedReply::withPattern(kSoundSize));
    CRun again(tasks->addDownloadTask(7));
    tasks->getDownloadTask(7)->setProjectInfo(project());
    tasks->startDownloadTask(7);
    ASSERT_TRUE(again.waitForEnd());
    EXPECT_TRUE(again.last().finished) << "a cover that cannot be fetched fails nothing";
    EXPECT_EQ(readFile(draftFile(QStringLiteral("sound.mp3"))), patternBytes(0, kSoundSize));
}

// Removing a task whose transfer hangs ends it at once: the transfer is withdrawn, nothing more is
// reported and no file of it is taken for complete.
TEST_F(CTNProjectDownloadTaskTest, RemovingATaskWithdrawsItsTransfersWithoutWaitingForThem)
{
    STNScriptedReply hanging = STNScriptedReply::withPattern(kClipSize);
    hanging.stallAfterBytes = 4096;
    m_server.answer(QStringLiteral("/m/clip.mp4"), hanging);
    CTNProjectTaskManager* tasks = CTNProjectTaskManager::getInstance();
    CRun run(tasks->addDownloadTask(7));
    tasks->getDownloadTask(7)->setProjectInfo(project());
    tasks->startDownloadTask(7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_server.requestsTo(QStringLiteral("/m/clip.mp4")).isEmpty(); }, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !run.status().isEmpty(); }, 20000));
    QSignalSpy answers(CTNHttpGetEffectManager::getInstance(), &CTNHttpGetEffectManager::signalloadFileFinish);
    QElapsedTimer clock;
    clock.start();
    tasks->removeDownloadTask(7);
    EXPECT_LT(clock.elapsed(), CTNProjectTaskManager::DownloadEndWait);
    EXPECT_EQ(tasks->getDownloadTask(7), nullptr);
    const int notices = run.status().size();
    QTest::qWait(500);
    EXPECT_EQ(run.status().size(), notices) << "a removed task reports nothing";
    const QString hung = QStringLiteral("7-split-") + m_server.url(QStringLiteral("m/clip.mp4"));
    ASSERT_TRUE(std::any_of(answers.begin(), answers.end(),
        [&](const QList<QVariant>& answer) { return answer.at(0).toString() == hung && !answer.at(1).toBool(); }))
        << "the hanging transfer is withdrawn";
    EXPECT_FALSE(QFileInfo::exists(draftFile(QStringLiteral("clip.mp4"))));
    for (const QString& file : draftsTree())
        EXPECT_FALSE(file.contains(QStringLiteral("_temp"))) << qPrintable(file);
}

// The GUI thread waits a bounded time for a task that sits in a blocking request; the task goes
// by itself once the request ends, reporting nothing.
TEST_F(CTNProjectDownloadTaskTest, RemovingATaskInABlockingRequestWaitsABoundedTime)
{
    STNScriptedReply slow = STNScriptedReply::withBody(infoJson());
    slow.delayMs = CTNProjectTaskManager::DownloadEndWait + 1500;
    m_server.answer(QStringLiteral("/p/info.json"), slow);
    CTNProjectTaskManager* tasks = CTNProjectTaskManager::getInstance();
    CRun run(tasks->addDownloadTask(7));
    tasks->getDownloadTask(7)->setProjectInfo(project());
    tasks->startDownloadTask(7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_server.requestsTo(QStringLiteral("/p/info.json")).isEmpty(); }, 20000));
    QElapsedTimer clock;
    clock.start();
    tasks->removeDownloadTask(7);
    EXPECT_LT(clock.elapsed(), CTNProjectTaskManager::DownloadEndWait + 1000);
    QTest::qWait(slow.delayMs + 1000);
    EXPECT_TRUE(run.status().isEmpty());
    EXPECT_TRUE(m_server.requestsTo(QStringLiteral("/p/project.project")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(draftFile(QStringLiteral("clip.mp4"))));
}

// An empty or path-like id, or a url that names no single file, makes no path: the download fails
// before it writes or deletes anything, the account's whole cloud folder included. A copy of its
// own uses the draft's id for its cloud folder.
TEST_F(CTNProjectDownloadTaskTest, UnsafeIdsAndNamesMakeNoPath)
{
    const QString keep = CTNSDKCommonInterface::getCloudProjectDir() + QStringLiteral("keep.txt");
    QDir().mkpath(QFileInfo(keep).absolutePath());
    writeFile(keep, "kept");
    struct {
        QString uuid;
        QString draftUuid;
    } cases[] = { { QString(), kDraft }, { QStringLiteral(".."), kDraft }, { QStringLiteral("../../x"), kDraft },
        { kUuid + QStringLiteral("/.."), kDraft } };
    CTNProjectTaskManager* tasks = CTNProjectTaskManager::getInstance();
    std::int64_t id = 1;
    for (const auto& unsafe : cases) {
        SProjectInfo info = project(QString::number(id));
        info.uuid = unsafe.uuid;
        info.draftUuid = unsafe.draftUuid;
        EXPECT_TRUE(cloudProjectFilePath(info, info.infoUrl).isEmpty()) << qPrintable(unsafe.uuid);
        CRun run(tasks->addDownloadTask(id));
        tasks->getDownloadTask(id)->setProjectInfo(info);
        tasks->startDownloadTask(id);
        ASSERT_TRUE(run.waitForEnd());
        EXPECT_TRUE(run.last().failed) << qPrintable(unsafe.uuid);
        tasks->removeDownloadTask(id++);
    }
    EXPECT_EQ(readFile(keep), QByteArray("kept"));
    EXPECT_TRUE(m_server.requestsTo(QStringLiteral("/p/info.json")).isEmpty());

    SProjectInfo info = project();
    info.isSaveAs = true;
    EXPECT_EQ(cloudProjectFilePath(info, info.multiProjectUrl),
        CTNSDKCommonInterface::getCloudProjectDir() + kDraft + QLatin1Char('/') + kUuid + QStringLiteral(".project"))
        << "a copy of its own keeps its cloud files under the draft's id";
    info.isSaveAs = false;
    EXPECT_FALSE(cloudDraftFilePath(info, m_server.url(QStringLiteral("m/clip.mp4")), QStringLiteral("videofx"), false).isEmpty());
    EXPECT_TRUE(cloudDraftFilePath(info, m_server.url(QStringLiteral("m/clip.mp4")), QStringLiteral(".."), false).isEmpty());
    EXPECT_TRUE(cloudDraftFilePath(info, m_server.url(QStringLiteral("m/..")), QString(), false).isEmpty());
    info.draftUuid = QStringLiteral("../elsewhere");
    EXPECT_TRUE(cloudDraftFilePath(info, m_server.url(QStringLiteral("m/clip.mp4")), QString(), false).isEmpty());
}

} // namespace
