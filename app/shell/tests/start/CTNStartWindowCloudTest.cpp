// The start window's cloud page against the loopback cloud server, driven by clicks: the account's
// projects become tiles with their covers, a project the server still processes shows a job row
// that advances and then becomes a tile, a download becomes a new local draft bound to its cloud
// project that then opens, a stopped and a failed download register nothing and leave no file
// taken for complete, and a deletion removes only the project's own cache folder. The whole road:
// a draft uploaded by its task is listed, downloaded, opened and exported with the same frames.
#include "TNStartWindowTest.h"

#include "BridgeTesting.h"
#include "CTNClip.h"
#include "CTNCloudDraftList.h"
#include "CTNEngineManager.h"
#include "CTNExportDialog.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNHttpThreadManager.h"
#include "CTNIconPushBtn.h"
#include "CTNLoopbackCloudServer.h"
#include "CTNLoopbackHttpsServer.h"
#include "CTNLoopbackObjectStore.h"
#include "CTNMsgDialog.h"
#include "CTNProjectProgressWidget.h"
#include "CTNProjectTaskManager.h"
#include "CTNProjectUploadTask.h"
#include "CTNReminderWidget.h"
#include "CTNTemplatePackage.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTitlePushBtn.h"
#include "CTNVideoTrack.h"
#include "ExportDialogTesting.h"
#include "ITNUploadTaskListener.h"
#include "STNFootageConvertTask.h"
#include "TNModalAnswer.h"
#include "TNProInfoFile.h"
#include "TNNetworkTestSupport.h"
#include "TNSavedDrafts.h"
#include "TNTitleButtons.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QAction>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUuid>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// The uuids stand in cache paths below: a cloud project's cache folder and its cover file both
// carry its uuid, so a test can work out where a file must appear.
const QString kHolidayUuid = QStringLiteral("6a1f3c2e-0b7d-4e1a-9c55-3d2b1a0f9e77");
const QString kProcessedUuid = QStringLiteral("0c9b8a7d-6e5f-4a3b-8c1d-2e3f4a5b6c7d");
// It goes to the task as the project's uuid and also names the package file, as in
// 5D4C3B2A-1F0E-4D9C-8B7A-695847362514.project, so the export helper and the task must be given
// the same value.
const QString kUploadUuid = QStringLiteral("5D4C3B2A-1F0E-4D9C-8B7A-695847362514");
// 409603 bytes, three past a round 400 KiB: the clip divides into neither 32 KiB nor 64 KiB
// pieces, so its last piece is a short one, and a lost tail shows in the size checks.
constexpr qint64 kCloudClipSize = 400 * 1024 + 3;

QByteArray cloudCoverPng(const QColor& colour)
{
    QImage picture(320, 180, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // QImage::save needs a device that is open for writing. The buffer writes straight into bytes,
    // which is what the function returns.
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// The decoded frames of a file's video, each shrunk to a 64 x 36 grey picture; empty when ffmpeg
// cannot read it. The encoder's bits may differ from one export to the next (its rate control
// runs on threads), its pictures not.
QList<QByteArray> decodedFrames(const QString& path)
{
    // Grey output has one byte a pixel and raw video has no headers, so a frame is exactly 64 * 36
    // = 2304 bytes and the stream can be cut by size alone.
    constexpr int kFrameBytes = 64 * 36;
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        { "-v", "error", "-i", path, "-map", "0:v:0", "-vf", "scale=64:36", "-pix_fmt", "gray", "-f", "rawvideo",
            "-" });
    QList<QByteArray> frames;
    // waitForFinished is also false when ffmpeg could not be started, so a machine without it
    // gives an empty list as an unreadable file does. A caller has to check that frames came
    // before it compares them.
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return frames;
    const QByteArray all = ffmpeg.readAllStandardOutput();
    // Just whole frames are taken: 5000 bytes would give two frames (4608 bytes) and the last 392
    // would be dropped. So the frames of two calls have equal sizes, which the comparison below
    // relies on.
    for (int at = 0; at + kFrameBytes <= all.size(); at += kFrameBytes)
        frames.append(all.mid(at, kFrameBytes));
    return frames;
}

// The largest mean difference of a frame's grey levels between two exports of the same frames.
double largestFrameDifference(const QList<QByteArray>& a, const QList<QByteArray>& b)
{
    // The result stays 0 when either list is empty, which reads like a perfect match. The caller
    // therefore checks the number of frames itself.
    double largest = 0;
    // Frames are paired by position up to the end of the shorter list; surplus frames of the
    // longer one do not count here.
    for (int frame = 0; frame < std::min(a.size(), b.size()); ++frame) {
        double sum = 0;
        // The bytes go through uint8_t because char may be signed: greys 127 and 128 would
        // otherwise be 127 and -128, 255 apart in place of 1.
        for (int i = 0; i < a[frame].size(); ++i)
            sum += std::abs(int(std::uint8_t(a[frame][i])) - int(std::uint8_t(b[frame][i])));
        // The mean is taken per frame and the worst frame wins, so one wrong picture is not
        // averaged away by many good ones. If half of a frame's 2304 pixels differ by 4, the sum
        // is 4608 and the mean 2.0.
        largest = std::max(largest, sum / a[frame].size());
    }
    return largest;
}

// The template export dialog's part in a draft's upload, played as it will play it: the project
// package of the draft's timeline (its clips one footage, without the black track), built once the
// task has named the footage by its stored address, and the interflow info.json and cover it
// hands the task first.
class CDraftExport : public QObject, public ITNUploadTaskListener {
public:
    // The one id that ties the three descriptions of the footage together: the clips' attachments,
    // the key in footageFiles and the entry in info.json. They must agree, so they share this
    // constant.
    static constexpr const char* kFootageId = "footage1";

    // Has to succeed before files() or footageFiles are used, since it fills the paths and the
    // timeline they rest on. The folder must exist already: files are opened in it, but it is not
    // created here. It stops with false at the first step that fails.
    bool prepare(const QString& draftId, const QString& uuid, const QString& folder)
    {
        m_uuid = uuid;
        m_folder = folder;
        QFile document(draftFolder(draftId) + QStringLiteral("/project.xml"));
        if (!document.open(QIODevice::ReadOnly))
            return false;
        // A timeline of its own is built from the saved document, apart from the one the edit
        // window shows, so the changes below do not touch the open draft. The test destroys it
        // through the engine once the upload has ended.
        timeline = CTNEngineManager::instance()->createAspectRatioTimelineByData(QStringLiteral("16v9"), document.readAll());
        // The order matters: removing track 0, the black one, moves the clips' track from index 1
        // to index 0. The last condition then makes sure that a track is left to take clips from.
        if (!timeline || !timeline->removeVideoTrack(0) || !timeline->getVideoTrackByIndex(0))
            return false;
        QVector<QSharedPointer<CTNClip>> clips;
        timeline->getVideoTrackByIndex(0)->getClips(clips);
        if (clips.isEmpty())
            return false;
        for (const QSharedPointer<CTNClip>& clip : qAsConst(clips)) {
            // Each clip gets the same id, so two clips cut from generated material count as a
            // single footage in the package.
            clip->setAttachment(QStringLiteral("ZVTemplate-FootageId"), QLatin1String(kFootageId));
            clip->setAttachment(QStringLiteral("ZVTemplate-FootageCanReplace"), QStringLiteral("false"));
            clip->setAttachment(QStringLiteral("ZVTemplate-FootageName"), QFileInfo(clip->getFilePath()).fileName());
        }
        // The first clip stands for the shared footage. Source and destination name the same file,
        // the clip's own.
        STNFootageConvertTask footage;
        footage.clip = clips.first();
        footage.sourcePath = CVxString::fromQString(clips.first()->getFilePath());
        footage.destinationPath = footage.sourcePath;
        // Keyed by aspect ratio first and footage id second, the same nesting as footageInfos in
        // the JSON below. The ratio has to be the one the timeline was created with, 16v9.
        footageFiles = { { QStringLiteral("16v9"), { { QLatin1String(kFootageId), footage } } } };
        infoJson = folder + QStringLiteral("/info.json");
        const QJsonObject info { { QStringLiteral("name"), QStringLiteral("Seaside") },
            { QStringLiteral("cover"), QStringLiteral("cover.png") },
            { QStringLiteral("supportedAspectRatio"), QStringLiteral("16v9") },
            { QStringLiteral("defaultAspectRatio"), QStringLiteral("16v9") },
            { QStringLiteral("footageInfos"),
                QJsonArray { QJsonObject { { QStringLiteral("aspectRatio"), QStringLiteral("16v9") },
                    { QStringLiteral("infos"), QJsonArray { QJsonObject { { QStringLiteral("id"), QLatin1String(kFootageId) } } } } } } } };
        QFile infoFile(infoJson);
        // write gives -1 on failure, so the test for a positive count covers both an error and
        // nothing written.
        if (!infoFile.open(QIODevice::WriteOnly) || infoFile.write(QJsonDocument(info).toJson()) <= 0)
            return false;
        // Closed here so that the buffered text is on the disk before the task reads the file by
        // its path.
        infoFile.close();
        cover = folder + QStringLiteral("/cover.png");
        return writeCover();
    }
    QList<STNTaskFile> files() const
    {
        // The project package is missing from this list on purpose: it is built later, when the
        // task asks for it in projectPackageRequested. Before prepare has run, both paths are
        // empty.
        return { { STNTaskFile::kCoverImage, QStringLiteral("f_coverimage"), cover, true },
            { STNTaskFile::kInfoJson, QStringLiteral("f_json"), infoJson, false } };
    }

    QObject* listenerObject() override { return this; }
    // Keeps each report, an empty error standing for success. The test waits until the list is no
    // longer empty and then compares the whole list, so a second report seen by then would fail it
    // too.
    void uploadTaskFinished(const QString& error, bool isDeleteTask) override
    {
        reports.append(error);
        // The manager is asked to drop the task by its upload time, the value the task was added
        // under. The pointer is checked first because the task may be gone already.
        if (isDeleteTask && task)
            CTNProjectTaskManager::getInstance()->removeUploadTask(task->uploadTime(), false);
    }
    void projectPackageRequested() override
    {
        // Called by the task during the upload. It builds the package from the prepared timeline
        // and then hands it over with uploadFile; an early return hands over nothing, so the
        // package step is left undone.
        CTNTemplatePackage* templates = CTNEngineManager::instance()->getTemplatePackage();
        const QString package = m_folder + QLatin1Char('/') + m_uuid + QStringLiteral(".project");
        // The package's own info file goes beside its description.
        const QString inner = m_folder + QStringLiteral("/inner");
        // The description and its info file get a subfolder, apart from the interflow info.json of
        // the same name in the outer folder, which would otherwise be overwritten.
        QFile info(inner + QStringLiteral("/info.json"));
        if (!QDir().mkpath(inner) || !info.open(QIODevice::WriteOnly)
            || info.write(QJsonDocument(QJsonObject { { QStringLiteral("uuid"), m_uuid },
                                            { QStringLiteral("minSdkVersion"), QStringLiteral("1.0.0") },
                                            { QStringLiteral("version"), 1 } })
                              .toJson())
                <= 0)
            return;
        // Must come before the packing below, which reads this folder; text still held in the
        // file's buffer would be missing from the package.
        info.close();
        // The three steps run in this order through the short circuit: describe the timeline, pack
        // the folder, then wait up to 30 seconds for the file. The packing goes on after its call
        // returns, hence the wait that keeps events running.
        if (!templates->exportProjectInfo(m_uuid, timeline.data(), 1)
            || !templates->generateProjectPackage(inner, m_uuid, m_folder)
            || !QTest::qWaitFor([&] { return QFile::exists(package); }, 30000))
            return;
        // The packing renames its file into place once it is whole.
        QTest::qWait(200);
        // Events ran during the waits above, so the task may have been deleted meanwhile; the
        // QPointer is then null and nothing is sent.
        if (task)
            task->uploadFile({ STNTaskFile::kProject, QStringLiteral("f_project"), package, false });
    }

    // Set by the test before the task gets its upload information, because the callbacks above use
    // it. The task belongs to the task manager; this pointer turns null by itself when the task is
    // deleted.
    QPointer<CTNProjectUploadTask> task;
    // Has to live until the package is built, since the project description is written from it in
    // the middle of the upload.
    QSharedPointer<CTNTimeline> timeline;
    CTNProjectUploadTask::FootageFiles footageFiles;
    QString infoJson;
    QString cover;
    QStringList reports;

private:
    bool writeCover() const
    {
        QFile file(cover);
        // The return value is worked out while the file is open; the file is then closed and
        // flushed as it goes out of scope, so the cover is complete for whoever reads it next.
        return file.open(QIODevice::WriteOnly) && file.write(cloudCoverPng(QColor(30, 90, 160))) > 0;
    }
    QString m_uuid;
    QString m_folder;
};

// Runs the real start window against a server inside the test process. SetUp scripts a small set
// of replies shared by the projects, and a test changes what it needs before opening the page.
// openCloudPage comes first in a test that uses the tile helpers, since it sets m_cloud.
class CTNStartWindowCloudTest : public TNStartWindowTest {
protected:
    void SetUp() override
    {
        TNStartWindowTest::SetUp();
        trustTestAuthority(m_server);
        // After the settings were cleared: it names itself there.
        m_cloudServer = std::make_unique<CTNLoopbackCloudServer>(m_server);
        // The body is made here, not as a constant, because it contains the clip's address on this
        // test's own server.
        m_server.answer(QStringLiteral("/p/info.json"), STNScriptedReply::withBody(infoJson()));
        // Pattern bytes, not a real package: enough to download and store, but a test with this
        // project can follow its opening just to the point where the installation is awaited.
        m_server.answer(QStringLiteral("/p/project.project"), STNScriptedReply::withPattern(20 * 1024));
        m_server.answer(QStringLiteral("/p/cover.png"), STNScriptedReply::withBody(cloudCoverPng(QColor(200, 120, 40)), "image/png"));
        m_server.answer(QStringLiteral("/q/cover.png"), STNScriptedReply::withBody(cloudCoverPng(QColor(40, 140, 200)), "image/png"));
        // The normal reply, the whole clip at once. Tests put a slow, stalled or refused one in
        // its place through answerClip.
        answerClip(STNScriptedReply::withPattern(kCloudClipSize));
    }
    void TearDown() override
    {
        // The window goes first, while the services and the server it talks to still exist. The
        // server goes after the tasks and the network threads that may have requests open on it.
        m_window.reset();
        CTNProjectTaskManager::destroyInstance();
        // Closing the window may already have ended the service, and getInstance then makes a new
        // one for this call. That is why the instance is destroyed after the logout and not
        // before.
        network()->logOut();
        CTNHttpThreadManager::destroyInstance();
        m_cloudServer.reset();
        forgetTestAuthority();
        TNStartWindowTest::TearDown();
    }
    // Fetched anew on each use instead of being kept, as the instance can be replaced when the
    // window closes.
    static CTNHttpGetEffectManager* network() { return CTNHttpGetEffectManager::getInstance(); }

    // A later call changes what the next request for the clip gets, which lets one test go from a
    // stalled download to a refused one and then to a good one.
    void answerClip(STNScriptedReply reply) { m_server.answer(QStringLiteral("/m/clip.mp4"), reply); }

    QByteArray infoJson() const
    {
        // One footage, F1. The last part of its address, clip.mp4, is the name the tests later
        // look for in the downloaded draft's folder.
        const QJsonArray infos { QJsonObject {
            { QStringLiteral("id"), QStringLiteral("F1") }, { QStringLiteral("url"), m_server.url(QStringLiteral("m/clip.mp4")) } } };
        const QJsonArray groups { QJsonObject {
            { QStringLiteral("aspectRatio"), QStringLiteral("16v9") }, { QStringLiteral("infos"), infos } } };
        return QJsonDocument(QJsonObject { { QStringLiteral("footageInfos"), groups },
                                 { QStringLiteral("supportedAspectRatio"), QStringLiteral("16v9") },
                                 { QStringLiteral("defaultAspectRatio"), QStringLiteral("16v9") } })
            .toJson(QJsonDocument::Compact);
    }

    // The id also sets the time of change, so a higher id is a newer project: "7" gives 1760000007
    // seconds. The folder chooses just the cover, p or q; the info file and the package are the
    // same for each project. A jobId of 0 means that no job is running and the project can have
    // its tile at once.
    QJsonObject project(const QString& id, const QString& uuid, const QString& title, const QString& folder, int jobId = 0) const
    {
        return QJsonObject { { QStringLiteral("projectId"), id }, { QStringLiteral("uuid"), uuid },
            { QStringLiteral("title"), title }, { QStringLiteral("modifyAt"), 1760000000 + id.toInt() },
            { QStringLiteral("createdAt"), 1750000000 }, { QStringLiteral("duration"), 12000 },
            { QStringLiteral("coverUrl"), m_server.url(folder + QStringLiteral("/cover.png")) },
            { QStringLiteral("infoUrl"), m_server.url(QStringLiteral("p/info.json")) },
            { QStringLiteral("multiProjectUrl"), m_server.url(QStringLiteral("p/project.project")) },
            { QStringLiteral("jobId"), jobId } };
    }

    // Logs in as the login dialog does, then opens the cloud page with a click.
    void openCloudPage(int expectedTiles, int localTiles = 0)
    {
        // The window is opened logged out, so that the login signal below reaches a window that is
        // already listening.
        openWindow(localTiles);
        network()->setLoggedIn(QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("T0KEN-1"));
        // setLoggedIn puts the account in place without a login request, so the success signal is
        // sent by hand. alice names the account's cache folder and A1 is the account id under
        // which drafts are looked up.
        emit network()->signalLoginSuccess(true);
        clickAsUser(child<QPushButton>("btn_cloud"));
        ASSERT_EQ(child<QStackedWidget>("stackedWidget")->currentWidget(), child<QWidget>("page_cloud"));
        // The helpers that look up tiles use this pointer, so they cannot be called before this
        // point.
        m_cloud = child<CTNCloudDraftList>("listCloudProjectWidget");
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_cloud->tileList()->count() == expectedTiles; }, 10000))
            << m_cloud->tileList()->count();
    }

    // Finds a widget or action of the window by its object name. A missing one is reported with
    // its name and null is returned; it is an EXPECT because a fatal ASSERT cannot be used in a
    // function that returns a value.
    template <typename T>
    T* child(const char* name) const
    {
        T* found = m_window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QListWidget* downloads() const { return child<QListWidget>("listWidget_download"); }
    QListWidget* uploads() const { return child<QListWidget>("listWidget_upload"); }
    // The row is the tile's place at this moment. Tiles are sorted and can move, so look the tile
    // up again after a change; findTileItem finds one by its project id instead.
    CTNListWidgetItemDraft* cloudTile(int row) const
    {
        return qobject_cast<CTNListWidgetItemDraft*>(m_cloud->tileList()->itemWidget(m_cloud->tileList()->item(row)));
    }

    // Clicks a cloud tile's picture and answers the question it asks with the named button.
    void clickCloudTile(int row, const char* answer)
    {
        QTest::qWait(1100);
        QString asked;
        // The answer is set up before the click, since the question holds up the click until it is
        // closed. By the time the click returns, asked has been filled; if no question came, it is
        // still empty and the check below fails.
        answerNextModal([&](QWidget* modal) {
            asked = modal->findChild<QLabel*>(QStringLiteral("labelTitleInfo"))->text();
            saveScreenshot(modal, QStringLiteral("cloud_download_question"));
            clickAsUser(modal->findChild<QPushButton*>(QLatin1String(answer)));
        });
        clickAsUser(cloudTile(row)->findChild<QWidget*>(QStringLiteral("widgetPreview")));
        EXPECT_EQ(asked, QStringLiteral("Download the draft?"));
    }

    // Hovers the tile, opens its menu, picks its download and answers the question with the button.
    void downloadFromTileMenu(CTNListWidgetItemDraft* tile, const char* answer)
    {
        // The tile's menu button shows while the mouse is over the tile, so hovering has to come
        // before the click on it.
        QToolButton* more = hoverTile(tile);
        ASSERT_TRUE(more->isVisible());
        QString asked;
        // Two answers are nested here: the one for the menu is set up before the button is
        // clicked, and the one for the question is set up inside it, just before the menu entry
        // that raises the question is clicked.
        answerNextPopup([&](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            ASSERT_TRUE(menu);
            for (QAction* action : menu->actions()) {
                if (action->text() != QLatin1String("Download"))
                    continue;
                // Set up just for the matching entry. If the menu has no Download, no question is
                // answered, asked stays empty and the last check tells it.
                answerNextModal([&](QWidget* modal) {
                    asked = modal->findChild<QLabel*>(QStringLiteral("labelTitleInfo"))->text();
                    saveScreenshot(modal, QStringLiteral("cloud_overwrite_question"));
                    clickAsUser(modal->findChild<QPushButton*>(QLatin1String(answer)));
                });
                // A menu entry is not a widget, so the click goes to the menu at the middle of the
                // entry's rectangle.
                clickAsUser(menu, menu->actionGeometry(action).center());
            }
        });
        clickAsUser(more);
        EXPECT_EQ(asked, QStringLiteral("Overwrite the local draft?"));
    }

    QListWidgetItem* findTileItem(const QString& projectId) const
    {
        // A tile's item keeps its project id under Qt::UserRole. Null when no tile has that id.
        for (int i = 0; i < m_cloud->tileList()->count(); ++i)
            if (m_cloud->tileList()->item(i)->data(Qt::UserRole).toString() == projectId)
                return m_cloud->tileList()->item(i);
        return nullptr;
    }

    // Null unless there is exactly one download, so it serves as a wait condition: it turns true
    // when the row appears. With two rows it would also be null.
    CTNProjectProgressWidget* downloadRow() const
    {
        return downloads()->count() == 1 ? qobject_cast<CTNProjectProgressWidget*>(downloads()->itemWidget(downloads()->item(0)))
                                         : nullptr;
    }

    // Every file under the drafts root, relative to it.
    static QStringList draftsTree()
    {
        // Sorted because a directory iterator gives no fixed order. Empty folders do not show, as
        // files alone are collected.
        QStringList files;
        QDirIterator entries(projectsDir(), QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext())
            files.append(QDir(projectsDir()).relativeFilePath(entries.next()));
        files.sort();
        return files;
    }

    // Declared before the cloud server, which works on top of it, so that it is destroyed after
    // it.
    CTNLoopbackHttpsServer m_server;
    std::unique_ptr<CTNLoopbackCloudServer> m_cloudServer;
    // Belongs to the window, so it must not be used once the window has been reset.
    CTNCloudDraftList* m_cloud = nullptr;
};

// Follows two projects through the page: one that is ready and gets its tile at once, and one with
// a running job that passes through the uploads tab first.
TEST_F(CTNStartWindowCloudTest, TheAccountsProjectsBecomeTilesAndAProcessedUploadJoinsThemAfterItsJobRow)
{
    // The job is still running at 30 and at 60 and is done with the third step, at 100. Those two
    // steps are what gives the row time to be seen before the tile replaces it.
    m_cloudServer->setJobSteps({ { 5, 30 }, { 5, 60 }, { 1, 100 } });
    m_cloudServer->addProject(
        project(QStringLiteral("7"), kHolidayUuid, QStringLiteral("Holiday"), QStringLiteral("p")));
    m_cloudServer->addProject(project(
        QStringLiteral("8"), kProcessedUuid, QStringLiteral("Just uploaded"), QStringLiteral("q"), m_cloudServer->addJob()));
    // One tile is expected though two projects are listed: project 8 has a job and waits for it.
    // The label further down still says 2, as it shows the server's count and not the number of
    // tiles.
    openCloudPage(1);
    CTNListWidgetItemDraft* tile = cloudTile(0);
    EXPECT_EQ(tile->itemName(), QStringLiteral("Holiday"));
    EXPECT_FALSE(tile->isDownloadStateVisible());
    EXPECT_EQ(child<QLabel>("label_uploadedNum")->text(), QStringLiteral("(2)")) << "the server's count";
    // The path spelled out: the cache folder, cloudProject, the account name alice, the uuid as a
    // folder and the uuid again as the file name.
    const QString cover = CTNSDKCommonInterface::getCacheDir() + QStringLiteral("cloudProject/alice/") + kHolidayUuid
        + QLatin1Char('/') + kHolidayUuid + QStringLiteral(".png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(cover); }, 10000)) << "the cover comes into the cache";
    EXPECT_EQ(tile->projectInfo().coverPath, cover);

    // The job's row, on the uploads' tab, advances and goes; the project then has its tile.
    clickAsUser(child<QPushButton>("btn_uploading"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return uploads()->count() == 1; }, 10000));
    EXPECT_EQ(child<QStackedWidget>("stackedCloud")->currentWidget(), uploads());
    EXPECT_EQ(child<QLabel>("label_uploadingNum")->text(), QStringLiteral("(1)"));
    auto* row = qobject_cast<CTNProjectProgressWidget*>(uploads()->itemWidget(uploads()->item(0)));
    ASSERT_TRUE(row);
    // The row is known by its project's id, 8, and not by the number of the job.
    EXPECT_EQ(row->taskId, QStringLiteral("8"));
    // Gives the row a moment to be painted before the picture is taken.
    QTest::qWait(50);
    saveScreenshot(m_window.get(), QStringLiteral("cloud_job_row"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_cloud->tileList()->count() == 2; }, 10000));
    EXPECT_EQ(uploads()->count(), 0);
    // The uploads tab stays chosen after its last row has gone, and so shows its empty page with
    // its own text instead of jumping to the tiles.
    EXPECT_EQ(child<QStackedWidget>("stackedCloud")->currentWidget(), child<QWidget>("page_cloudEmpty"));
    EXPECT_EQ(child<QLabel>("label_cloudEmpty")->text(), QStringLiteral("No upload is being processed"));
    EXPECT_TRUE(m_cloud->findCloudTile(QStringLiteral("8")));

    clickAsUser(child<QPushButton>("btn_uploaded"));
    QTest::qWait(300);
    saveScreenshot(m_window.get(), QStringLiteral("cloud_page"));

    // Logging out empties the page; the login page takes its place.
    child<QAction>("actionLoginOut")->trigger();
    // Checked without waiting: the tiles must be gone as soon as the logout action returns, so
    // that nothing of the account stays on the screen.
    EXPECT_EQ(m_cloud->tileList()->count(), 0);
    EXPECT_EQ(child<QStackedWidget>("stackedWidget")->currentWidget(), child<QWidget>("page_clickLogin"));
    saveScreenshot(m_window.get(), QStringLiteral("cloud_login_page"));
}

// Takes one project from the click on its tile to a local draft and its opening, then downloads it
// a second time as a separate copy.
TEST_F(CTNStartWindowCloudTest, ADownloadBecomesANewLocalDraftBoundToItsCloudProjectThatOpens)
{
    // The clip arrives in 13 pieces of up to 32 KiB (409603 / 32768 is 12.5), 60 ms apart, so the
    // download lasts around three quarters of a second. Sent at once, it could be over before the
    // row is looked at.
    STNScriptedReply slow = STNScriptedReply::withPattern(kCloudClipSize);
    slow.trickleBytes = 32 * 1024;
    slow.trickleIntervalMs = 60;
    answerClip(slow);
    m_cloudServer->addProject(
        project(QStringLiteral("7"), kHolidayUuid, QStringLiteral("Holiday"), QStringLiteral("p")));
    openCloudPage(1);
    clickCloudTile(0, "btn_msg_ok");
    EXPECT_TRUE(cloudTile(0)->isDownloading());
    clickAsUser(child<QPushButton>("btn_downloading"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return downloadRow(); }, 10000));
    EXPECT_EQ(child<QStackedWidget>("stackedCloud")->currentWidget(), downloads());
    EXPECT_EQ(downloadRow()->taskId, QStringLiteral("7"));
    QTest::qWait(200);
    saveScreenshot(m_window.get(), QStringLiteral("cloud_download_row"));

    // The tile in the local list is the sign that the download is complete and registered, so the
    // checks below can read the draft without further waits.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_list->count() == 1; }, 20000)) << "the new local draft's tile";
    EXPECT_EQ(downloads()->count(), 0);
    EXPECT_FALSE(cloudTile(0)->isDownloading());
    EXPECT_TRUE(cloudTile(0)->isDownloadStateVisible()) << "downloaded and current";
    ASSERT_EQ(m_window->drafts().size(), 1);
    const STNDraftInfo draft = m_window->drafts().first();
    // The new draft gets an id of its own in the local form. Its tie to the cloud is held in the
    // two separate fields checked below.
    EXPECT_TRUE(isDraftId(draft.id));
    EXPECT_EQ(draft.name, QStringLiteral("Holiday"));
    EXPECT_EQ(draft.cloudProuuid, kHolidayUuid);
    EXPECT_EQ(draft.cloudProid, QStringLiteral("7"));
    // The server tells seconds and the draft keeps milliseconds: 1760000000 + 7 becomes
    // 1760000007000.
    EXPECT_EQ(draft.modifyTime, 1760000007000);
    // The window's list and the draft manager's record, looked up under the account id, must tell
    // the same thing.
    EXPECT_EQ(CTNDraftManager::getInstance()->getDraftInfo(QStringLiteral("A1"), draft.id).cloudProuuid, kHolidayUuid);
    const QString folder = draftFolder(draft.id);
    // The full 409603 bytes must be there; a file that merely exists could be cut short.
    EXPECT_EQ(QFileInfo(folder + QStringLiteral("/clip.mp4")).size(), kCloudClipSize);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/ProInfo.json")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/cover.jpg")));

    // Clicking the tile again offers the local copy and downloads nothing.
    clickAsUser(child<QPushButton>("btn_uploaded"));
    QTest::qWait(1100);
    saveScreenshot(m_window.get(), QStringLiteral("cloud_tile_downloaded"));
    QString asked;
    answerNextModal([&](QWidget* modal) {
        asked = modal->findChild<QLabel*>(QStringLiteral("labelTitleInfo"))->text();
        clickAsUser(modal->findChild<QPushButton*>(QStringLiteral("btn_msg_cancel")));
    });
    clickAsUser(cloudTile(0)->findChild<QWidget*>(QStringLiteral("widgetPreview")));
    EXPECT_EQ(asked, QStringLiteral("Open the local draft?"));
    // The answer was to cancel, so no task for project 7 may have been started.
    EXPECT_FALSE(CTNProjectTaskManager::getInstance()->getDownloadTask(7));

    // The local tile opens the downloaded project from its own files, which the record names where
    // the download put them; the opening then waits on the SDK's installation of the package.
    const SProjectInfo record = readProInfo(draft.id);
    EXPECT_EQ(record.projectId, QStringLiteral("7"));
    EXPECT_TRUE(QFileInfo::exists(record.tempalePath)) << record.tempalePath.toStdString();
    EXPECT_TRUE(QFileInfo::exists(record.jsoninfoPath)) << record.jsoninfoPath.toStdString();
    clickAsUser(child<QPushButton>("btn_local"));
    QTest::qWait(1100);
    // Opening may raise a dialog that would hold up the click below. The timer keeps firing inside
    // the dialog's own event loop and closes it with Escape, 20 ms apart at most in normal
    // running.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            typeKeyAsUser(modal, Qt::Key_Escape);
    });
    closer.start(20);
    clickAsUser(tileAt(0)->findChild<QWidget*>(QStringLiteral("widgetPreview")));
    QTest::qWait(300);
    // Still opening 300 ms after the click: the package is made of pattern bytes, so what is
    // tested is that the opening began and waits.
    EXPECT_TRUE(m_window->isOpeningCloudProject());
    // Has to stop here, or it would press Escape on the overwrite question that the next step
    // means to answer.
    closer.stop();

    // The menu's download of a project that has a local draft asks whether to overwrite it; "both"
    // makes a separate copy, bound to nothing, and the tile still tells that the draft is current.
    clickAsUser(child<QPushButton>("btn_cloud"));
    // The tile must be on the screen before it can be hovered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cloudTile(0)->isVisible(); }, 2000));
    downloadFromTileMenu(cloudTile(0), "btn_msg_third");
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->drafts().size() == 2; }, 20000));
    EXPECT_TRUE(cloudTile(0)->isDownloadStateVisible());
    QStringList names;
    for (const STNDraftInfo& listed : m_window->drafts()) {
        names << listed.name;
        // The first draft keeps its binding and the copy has none. With two drafts bound to one
        // project, it would be unclear which of them the tile speaks for.
        if (listed.id != draft.id) {
            EXPECT_TRUE(listed.cloudProuuid.isEmpty());
            EXPECT_TRUE(listed.cloudProid.isEmpty());
        }
    }
    // Sorted so that the check does not depend on the order in which the window lists its drafts.
    names.sort();
    EXPECT_EQ(names, QStringList({ QStringLiteral("Holiday"), QStringLiteral("HolidaySaveAs1") }));
}

// Goes through three downloads of the same project: one stopped by the user, one refused by the
// server and one that succeeds, which shows that the first two left nothing in its way.
TEST_F(CTNStartWindowCloudTest, AStoppedOrFailedDownloadRegistersNothingAndANewOneFinishes)
{
    m_cloudServer->addProject(
        project(QStringLiteral("7"), kHolidayUuid, QStringLiteral("Holiday"), QStringLiteral("p")));
    openCloudPage(1);

    // The server sends 65536 of the 409603 bytes and then falls silent, so the download cannot
    // finish by itself before the user stops it.
    STNScriptedReply stalled = STNScriptedReply::withPattern(kCloudClipSize);
    stalled.stallAfterBytes = 64 * 1024;
    answerClip(stalled);
    clickCloudTile(0, "btn_msg_ok");
    clickAsUser(child<QPushButton>("btn_downloading"));
    // The row has to be visible as well as present, since the next line clicks the button in it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return downloadRow() && downloadRow()->isVisible(); }, 10000));
    clickAsUser(downloadRow()->findChild<CTNIconPushBtn*>());
    clickAsUser(child<QPushButton>("btn_uploaded"));
    EXPECT_EQ(downloads()->count(), 0);
    EXPECT_FALSE(cloudTile(0)->isDownloadStateVisible());
    // Checked right after the stop: the task must be gone at once, or the next click on the tile
    // would meet a download that still runs.
    EXPECT_FALSE(CTNProjectTaskManager::getInstance()->getDownloadTask(7));

    answerClip(STNScriptedReply::withStatus(404));
    clickCloudTile(0, "btn_msg_ok");
    // The task's disappearance marks the end of the failed download; the toast and the empty list
    // are looked at after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !CTNProjectTaskManager::getInstance()->getDownloadTask(7); }, 10000));
    EXPECT_FALSE(m_window->findChildren<CTNReminderWidget*>().isEmpty()) << "the failure is told";
    EXPECT_EQ(downloads()->count(), 0) << "no row is left to stop";
    EXPECT_FALSE(cloudTile(0)->isDownloadStateVisible());

    // Leaves time for a late write by one of the ended downloads. The list is then refreshed, so
    // that a draft registered behind the window's back would show up.
    QTest::qWait(300);
    m_window->refreshDraftList();
    EXPECT_EQ(m_list->count(), 0) << "no draft";
    EXPECT_TRUE(m_window->drafts().isEmpty());
    // Leftovers under other names are allowed. What must not exist is the clip under its final
    // name or a ProInfo.json, the two files that would make a partial download look finished.
    for (const QString& file : draftsTree())
        EXPECT_FALSE(file.endsWith(QLatin1String("/clip.mp4")) || file.endsWith(QLatin1String("ProInfo.json")))
            << file.toStdString() << " is taken for complete";

    answerClip(STNScriptedReply::withPattern(kCloudClipSize));
    clickCloudTile(0, "btn_msg_ok");
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_list->count() == 1; }, 20000));
    EXPECT_EQ(QFileInfo(draftFolder(m_window->drafts().first().id) + QStringLiteral("/clip.mp4")).size(), kCloudClipSize);
}

// A project listed again updates its tile, with its new cover, and a project the server still
// processes is polled by one timer however often it is listed.
TEST_F(CTNStartWindowCloudTest, AProjectListedAgainUpdatesItsTileAndAJobIsPolledOnce)
{
    // The one step leaves the job running at 10, so it is polled until the test ends and project 8
    // gets no tile.
    m_cloudServer->setJobSteps({ { 5, 10 } });
    const int job = m_cloudServer->addJob();
    m_cloudServer->addProject(
        project(QStringLiteral("7"), kHolidayUuid, QStringLiteral("Holiday"), QStringLiteral("p")));
    // The same id and uuid with another title, another cover and a later time, 1760000100 against
    // 1760000007. The server now lists project 7 twice.
    QJsonObject renamed = project(QStringLiteral("7"), kHolidayUuid, QStringLiteral("Holiday 2"), QStringLiteral("q"));
    renamed.insert(QStringLiteral("modifyAt"), 1760000100);
    m_cloudServer->addProject(renamed);
    // Both entries name the same job, which is the case that could start a second timer.
    for (int listed = 0; listed < 2; ++listed)
        m_cloudServer->addProject(
            project(QStringLiteral("8"), kProcessedUuid, QStringLiteral("Processing"), QStringLiteral("q"), job));
    // Four entries make one tile: the two of project 7 share it, and the two of project 8 wait for
    // their job.
    openCloudPage(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cloudTile(0)->itemName() == QStringLiteral("Holiday 2"); }, 5000));
    EXPECT_EQ(cloudTile(0)->projectInfo().coverUrl, m_server.url(QStringLiteral("q/cover.png")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_server.requestsTo(QStringLiteral("/q/cover.png")).isEmpty(); }, 5000))
        << "the changed cover is fetched";

    // The page again, as a refresh without reset asks for it.
    const int pages = m_server.requestsTo(QStringLiteral("/project/list")).size();
    // Asks for a page directly and keeps the tiles, so the same projects are listed once more on
    // top of what is there.
    m_cloud->requestNextPage();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return m_server.requestsTo(QStringLiteral("/project/list")).size() == pages + 1; }, 5000));
    // Counted from here, after the repeated listing. One timer of a second makes two or three
    // polls in 2.5 seconds; two timers would make at least four and break the upper bound. The
    // lower bound shows that polling still goes on.
    const int polls = m_server.requestsTo(QStringLiteral("/job/info")).size();
    QTest::qWait(2500);
    EXPECT_EQ(m_cloud->tileList()->count(), 1);
    EXPECT_LE(m_server.requestsTo(QStringLiteral("/job/info")).size() - polls, 3) << "one poll a second";
    EXPECT_GE(m_server.requestsTo(QStringLiteral("/job/info")).size() - polls, 1);
}

// Fifteen projects a page: the next page comes when the user scrolls to the bottom, once, and
// nothing more once all are in; a refresh shows only the first page again.
TEST_F(CTNStartWindowCloudTest, PagesComeAsTheUserScrollsToTheBottomAndARefreshStartsAgain)
{
    // Ids 10 to 29. The times are set by hand so that they rise with i, except for project 27,
    // which gets the time of project 12.
    for (int i = 0; i < 20; ++i) {
        QJsonObject entry = project(QString::number(10 + i), QUuid::createUuid().toString(QUuid::WithoutBraces),
            QStringLiteral("Draft %1").arg(i), QStringLiteral("p"));
        // The second page's project 27 was modified in the same second as the first page's 12.
        entry.insert(QStringLiteral("modifyAt"), 1760000000 + (i == 17 ? 2 : i));
        m_cloudServer->addProject(entry);
    }
    // The server hands out projects in the order they were added, so the first page holds ids 10
    // to 24. That is why 24 is the newest tile at first, although 29 is newer and still on the
    // second page.
    openCloudPage(15);
    const QString listPath = QStringLiteral("/project/list");
    EXPECT_EQ(m_server.requestsTo(listPath).size(), 1);
    // The total is the server's number and not the fifteen tiles shown; it tells the page that
    // there is more to ask for.
    EXPECT_EQ(m_cloud->total(), 20);
    EXPECT_EQ(cloudTile(0)->projectInfo().projectId, QStringLiteral("24")) << "newest first";

    QListWidget* tiles = m_cloud->tileList();
    QScrollBar* bar = tiles->verticalScrollBar();
    // Turns the wheel down a notch at a time, 40 at most, and reads the maximum anew each time
    // because it grows when tiles are added. It does nothing if the bar is at the bottom already.
    const auto scrollToBottom = [&] {
        for (int notch = 0; notch < 40 && bar->value() < bar->maximum(); ++notch)
            turnWheelAsUser(tiles->viewport(), tiles->viewport()->rect().center(), false);
    };
    scrollToBottom();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tiles->count() == 20; }, 10000)) << tiles->count();
    // Reaching the bottom may be noticed more than once, but it must lead to one request. Pages
    // count from 0, so the second page is asked for as 1.
    ASSERT_EQ(m_server.requestsTo(listPath).size(), 2);
    EXPECT_EQ(m_server.requestsTo(listPath).last().query.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
    // Both projects have the time 1760000002. Project 27 came in with the second page and is
    // expected directly before 12.
    const int later = tiles->row(findTileItem(QStringLiteral("27")));
    EXPECT_EQ(tiles->row(findTileItem(QStringLiteral("12"))), later + 1) << "the later of equal times goes first";
    scrollToBottom();
    // The helper stops turning at the bottom, so this extra turn tests the wheel where it can
    // scroll no further. The wait after it gives an unwanted request time to arrive.
    turnWheelAsUser(tiles->viewport(), tiles->viewport()->rect().center(), false);
    QTest::qWait(300);
    EXPECT_EQ(m_server.requestsTo(listPath).size(), 2) << "every project is in";

    clickAsUser(child<QPushButton>("btn_cloudLoad"));
    EXPECT_EQ(tiles->count(), 20) << "the tiles stay until the first page is in";
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.requestsTo(listPath).size() == 3 && tiles->count() == 15; }, 10000))
        << tiles->count();
    // The grid has just shrunk from 20 tiles to 15. If that change of the scroll bar counted as
    // reaching the bottom, a second page would come in during this wait.
    QTest::qWait(100);
    EXPECT_EQ(tiles->count(), 15);
}

// An empty or foreign uuid would name the whole account folder or one outside it.
TEST_F(CTNStartWindowCloudTest, DeletingRemovesOnlyTheProjectsOwnCacheFolder)
{
    m_cloudServer->addProject(
        project(QStringLiteral("7"), kHolidayUuid, QStringLiteral("Holiday"), QStringLiteral("p")));
    m_cloudServer->addProject(project(QStringLiteral("8"), kProcessedUuid, QStringLiteral("Trip"), QStringLiteral("q")));
    openCloudPage(2);
    // Ends with a separator, as the names below are added to it directly. It must not be empty, or
    // those folders would be made relative to the working directory.
    const QString account = CTNSDKCommonInterface::getCloudProjectDir();
    ASSERT_FALSE(account.isEmpty());
    // The third folder belongs to no project: it stands for something else in the account folder
    // that a deletion has to leave alone.
    const QStringList folders { kHolidayUuid, kProcessedUuid, QStringLiteral("keep") };
    for (const QString& name : folders) {
        QDir().mkpath(account + name);
        QFile file(account + name + QStringLiteral("/info.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QDir().mkpath(projectsDir() + QStringLiteral("/outside"));

    // Added to the account folder, the empty uuid names that folder itself and ".." names its
    // parent. "keep" names a folder that exists, so it is the form of the uuid that has to be
    // refused there.
    const struct {
        const char* what;
        QString uuid;
    } refused[] = {
        { "empty", QString() },
        { "parent", QStringLiteral("..") },
        { "path", QStringLiteral("../outside") },
        { "not a uuid", QStringLiteral("keep") },
    };
    for (const auto& test : refused) {
        SCOPED_TRACE(test.what);
        SProjectInfo info;
        info.projectId = QStringLiteral("99");
        info.uuid = test.uuid;
        m_cloud->removeLocalCloudFolders({ info });
        // Checked after each refused uuid, so the trace names the one that removed something.
        for (const QString& name : folders)
            EXPECT_TRUE(QFileInfo::exists(account + name + QStringLiteral("/info.json"))) << name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(projectsDir() + QStringLiteral("/outside")));
    }

    // Logged out there is no account folder, and nothing is removed.
    network()->logOut();
    // A valid uuid whose folder exists: being logged out is the one thing that can keep the folder
    // here.
    SProjectInfo other;
    other.uuid = kProcessedUuid;
    m_cloud->removeLocalCloudFolders({ other });
    // The same account name brings back the same folder. Logging out and in through the service,
    // without the window's action, leaves the tiles in the grid, and the next step needs tile 7.
    network()->setLoggedIn(QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("T0KEN-1"));
    EXPECT_TRUE(QFileInfo::exists(account + kProcessedUuid));

    // The tile's own delete, confirmed: the project goes from the server, the grid and the cache.
    QTest::qWait(1100);
    answerNextModal([](QWidget* modal) { clickAsUser(modal->findChild<QPushButton*>(QStringLiteral("btn_msg_ok"))); });
    // The tile's signal is sent directly instead of going through its menu. The tile and the item
    // passed along must belong to the same project, so both are looked up by id 7.
    emit cloudTile(m_cloud->tileList()->row(findTileItem(QStringLiteral("7"))))->itemDeleteClicked(findTileItem(QStringLiteral("7")), 0);
    // The grid, the total and the cache change before the signal returns. The server is told by a
    // request, so its list is waited for at the end.
    EXPECT_EQ(m_cloud->tileList()->count(), 1);
    EXPECT_EQ(m_cloud->total(), 1);
    EXPECT_FALSE(QFileInfo::exists(account + kHolidayUuid));
    EXPECT_TRUE(QFileInfo::exists(account + kProcessedUuid));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_cloudServer->projects().size() == 1; }, 10000));

    // Several at once in manage mode: the checked tiles go.
    const QSize windowSize = m_window->size();
    clickAsUser(child<QPushButton>("btn_cloudManager"));
    EXPECT_FALSE(child<QPushButton>("btn_cloudManager")->isVisible());
    EXPECT_EQ(m_window->size(), windowSize) << "the buttons fit the bar";
    // In manage mode a click on the picture checks the tile; outside it, the same click asks about
    // a download.
    clickAsUser(cloudTile(0)->findChild<QWidget*>(QStringLiteral("widgetPreview")));
    EXPECT_TRUE(cloudTile(0)->isItemChecked());
    saveScreenshot(m_window.get(), QStringLiteral("cloud_manage_mode"));
    answerNextModal([](QWidget* modal) { clickAsUser(modal->findChild<QPushButton*>(QStringLiteral("btn_msg_ok"))); });
    clickAsUser(child<QPushButton>("btn_cloudDel"));
    EXPECT_EQ(m_cloud->tileList()->count(), 0);
    EXPECT_EQ(m_cloud->total(), 0);
    EXPECT_FALSE(QFileInfo::exists(account + kProcessedUuid));
    EXPECT_TRUE(QFileInfo::exists(account + QStringLiteral("keep")));
    EXPECT_TRUE(child<QPushButton>("btn_cloudManager")->isVisible()) << "manage mode ends";
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_cloudServer->projects().isEmpty(); }, 10000));
}

// Exports the window's timeline through its export dialog into the folder; the file written.
QString exportFromWindow(CTNMainEditWindow* window, const QString& folder, const QString& shot)
{
    // Stays empty if the dialog that opens is not the export dialog, because the ASSERT inside
    // leaves just the answering function. The dialog gets up to 120 seconds.
    QString output;
    answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<CTNExportDialog*>(modal);
        ASSERT_TRUE(dialog);
        output = exportThroughOpenDialog(*dialog, folder, shot, 120000);
    });
    CTNTitlePushBtn* exportButton = visibleTitleButton(*window, QStringLiteral("Export"));
    EXPECT_TRUE(exportButton);
    // The button may be missing, which has been reported above; the click is then skipped rather
    // than made on null.
    if (exportButton)
        clickAsUser(exportButton);
    return output;
}

// The whole road: a draft of generated clips exported and uploaded by its task to the
// loopback servers, listed on the cloud page once the server's job on it is done, downloaded into
// a new local draft, opened into the main edit window and exported again: the same frames.
TEST_F(CTNStartWindowCloudTest, AnUploadedDraftIsListedDownloadedOpenedAndExportsTheSameFrames)
{
    const STNDraftInfo original = saveDraftWithClips(QStringLiteral("Seaside"), 2);
    ASSERT_FALSE(original.id.isEmpty());
    CTNLoopbackObjectStore store(m_server);
    // The cloud server passes this access on to the client. It is pointed at the loopback store,
    // and allow gives the store the same keys, token and bucket, so that the uploads signed with
    // them are accepted.
    STNCloudStoreAccess access = m_cloudServer->store();
    access.endpoint = store.endpoint();
    access.host = store.publicBase(access.bucket);
    m_cloudServer->setStore(access);
    store.allow(access.accessKeyId, access.secretAccessKey, access.securityToken, access.bucket);
    const QString stored = access.host + QLatin1Char('/');
    // Lets the cloud server read what was uploaded. An address is the public base, a slash and the
    // object's key, so cutting off the first two leaves the key: base/a/b.mp4 gives a/b.mp4. Other
    // addresses give empty bytes.
    m_cloudServer->setStoredFileReader([&store, stored, bucket = access.bucket](const QString& url) {
        return url.startsWith(stored) ? store.object(bucket, url.mid(stored.size())) : QByteArray();
    });
    m_cloudServer->setJobSteps({ { 5, 40 }, { 5, 70 }, { 1, 100 } });
    // No cloud project yet, and one local tile: the draft saved above.
    openCloudPage(0, 1);
    QTemporaryDir work;

    // The original opens from its tile and is exported; its upload starts from the window.
    clickAsUser(child<QPushButton>("btn_local"));
    QTest::qWait(1100);
    clickAsUser(tileAt(0)->findChild<QWidget*>(QStringLiteral("widgetPreview")));
    QPointer<CTNMainEditWindow> editor = m_window->mainEditWindow();
    ASSERT_TRUE(editor);
    // The edit window exists before its timeline is loaded. The pointer is checked on each turn
    // because the window could close while events run.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor && editor->timelineWidget()->currentTimeline(); }, 20000));
    const QString reference = exportFromWindow(editor, work.filePath(QStringLiteral("original")), QStringLiteral("cloud_road_original_export"));
    const QList<QByteArray> referenceFrames = decodedFrames(reference);
    // Guards the comparison at the end: two empty lists would differ by 0 and pass for equal.
    ASSERT_GE(referenceFrames.size(), 25) << reference.toStdString();

    CDraftExport draftExport;
    // prepare writes into this folder without creating it.
    ASSERT_TRUE(QDir().mkpath(work.filePath(QStringLiteral("export"))));
    ASSERT_TRUE(draftExport.prepare(original.id, kUploadUuid, work.filePath(QStringLiteral("export"))));
    // The time serves as the task's key in the manager, and the listener removes the task by it
    // later.
    CTNProjectUploadTask* task = CTNProjectTaskManager::getInstance()->addUploadTask(QDateTime::currentMSecsSinceEpoch());
    ASSERT_TRUE(task);
    // Set before the upload information is given, since the task may call the listener from then
    // on.
    draftExport.task = task;
    STNCompileSettings render;
    render.name = QStringLiteral("Seaside");
    task->setUploadTaskInfo(CTNProjectUploadTask::kExportMode, kUploadUuid, draftExport.infoJson, draftExport.files(),
        draftExport.footageFiles, {}, render, &draftExport);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !draftExport.reports.isEmpty(); }, 120000));
    // One report with an empty error, which is success.
    EXPECT_EQ(draftExport.reports, QStringList { QString() });
    ASSERT_EQ(m_cloudServer->projects().size(), 1);
    // The engine gives up the timeline first, while the object still exists; the shared pointer is
    // released after that. The package has been built by now, so nothing needs it any more.
    CTNEngineManager::instance()->destroyVxsTimeline(draftExport.timeline.data());
    draftExport.timeline.reset();
    editor->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->isVisible(); }, 20000));

    // The cloud page lists the project after the server's job on it, whose row finishes.
    clickAsUser(child<QPushButton>("btn_cloud"));
    // The uploads tab is opened before the reload, so that the job's row is in view when it comes.
    // The reload is needed because the page was listed while the server had no project.
    clickAsUser(child<QPushButton>("btn_uploading"));
    clickAsUser(child<QPushButton>("btn_cloudLoad"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return uploads()->count() == 1; }, 10000));
    QTest::qWait(50);
    saveScreenshot(m_window.get(), QStringLiteral("cloud_road_job_row"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_cloud->tileList()->count() == 1; }, 20000));
    EXPECT_EQ(uploads()->count(), 0) << "the job's row finished";
    clickAsUser(child<QPushButton>("btn_uploaded"));

    // The uploaded draft is bound to the project now: the download keeps it and makes a new local
    // draft beside it, which opens into the main edit window.
    QTest::qWait(1100);
    downloadFromTileMenu(cloudTile(0), "btn_msg_third");
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_list->count() == 2; }, 30000)) << "the downloaded draft's tile";
    clickAsUser(child<QPushButton>("btn_local"));
    // Two local drafts are listed now and the new one may be in either row, so it is found as the
    // one whose id is not the original's. It stays -1 if there is none.
    int downloaded = -1;
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->data(Qt::UserRole + 3).toString() != original.id)
            downloaded = row;
    ASSERT_GE(downloaded, 0);
    QTest::qWait(1100);
    clickAsUser(tileAt(downloaded)->findChild<QWidget*>(QStringLiteral("widgetPreview")));
    // Waited for, unlike the original's window above: a downloaded draft's package is installed
    // first, and the window comes after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->mainEditWindow() != nullptr; }, 30000));
    editor = m_window->mainEditWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor && editor->timelineWidget()->currentTimeline(); }, 30000));
    CTNTimeline* opened = editor->timelineWidget()->currentTimeline();
    // The package was made without the black track, so finding two tracks shows that opening put
    // it back at index 0, with the clips at index 1 as in an ordinary draft.
    ASSERT_EQ(opened->getVideoTrackCount(), 2);
    EXPECT_EQ(opened->getVideoTrackByIndex(1)->getClipCount(), 2);
    // Leaves the edit window time to draw its preview before the picture is taken.
    QTest::qWait(500);
    saveScreenshot(editor, QStringLiteral("cloud_road_opened_draft"));

    const QString again = exportFromWindow(editor, work.filePath(QStringLiteral("downloaded")), QStringLiteral("cloud_road_downloaded_export"));
    const QMap<QString, QString> probed = probeVideoFile(again);
    const QMap<QString, QString> probedReference = probeVideoFile(reference);
    EXPECT_EQ(probed.value(QStringLiteral("width")), probedReference.value(QStringLiteral("width")));
    EXPECT_EQ(probed.value(QStringLiteral("height")), probedReference.value(QStringLiteral("height")));
    EXPECT_EQ(probed.value(QStringLiteral("codec_name")), probedReference.value(QStringLiteral("codec_name")));
    const QList<QByteArray> frames = decodedFrames(again);
    // Checked on its own because the comparison below stops at the shorter list and would not
    // notice missing frames.
    EXPECT_EQ(frames.size(), referenceFrames.size());
    // On a scale of 0 to 255, a mean below 2 leaves room for the encoder's noise, while a wrong or
    // shifted picture with visible motion lies well above it.
    EXPECT_LT(largestFrameDifference(frames, referenceFrames), 2.0);
}

} // namespace
