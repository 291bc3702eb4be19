// The start window's cloud page against the loopback cloud server, driven by clicks: the account's
// projects become tiles with their covers, a project the server still processes shows a job row
// that advances and then becomes a tile, a download becomes a new local draft bound to its cloud
// project that then opens, a stopped and a failed download register nothing and leave no file
// taken for complete, and a deletion removes only the project's own cache folder.
#include "TNStartWindowTest.h"

#include "CTNCloudDraftList.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNHttpThreadManager.h"
#include "CTNIconPushBtn.h"
#include "CTNLoopbackCloudServer.h"
#include "CTNLoopbackHttpsServer.h"
#include "CTNMsgDialog.h"
#include "CTNProjectProgressWidget.h"
#include "CTNProjectTaskManager.h"
#include "CTNReminderWidget.h"
#include "TNModalAnswer.h"
#include "TNProInfoFile.h"
#include "TNNetworkTestSupport.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QAction>
#include <QBuffer>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUuid>

namespace {

const QString kCloudUuid = QStringLiteral("6a1f3c2e-0b7d-4e1a-9c55-3d2b1a0f9e77");
const QString kProcessedUuid = QStringLiteral("0c9b8a7d-6e5f-4a3b-8c1d-2e3f4a5b6c7d");
constexpr qint64 kCloudClipSize = 400 * 1024 + 3;

QByteArray cloudCoverPng(const QColor& colour)
{
    QImage picture(320, 180, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

class CTNStartWindowCloudTest : public TNStartWindowTest {
protected:
    void SetUp() override
    {
        TNStartWindowTest::SetUp();
        trustTestAuthority(m_server);
        // After the settings were cleared: it names itself there.
        m_cloudServer = std::make_unique<CTNLoopbackCloudServer>(m_server);
        m_server.answer(QStringLiteral("/p/info.json"), STNScriptedReply::withBody(infoJson()));
        m_server.answer(QStringLiteral("/p/project.project"), STNScriptedReply::withPattern(20 * 1024));
        m_server.answer(QStringLiteral("/p/cover.png"), STNScriptedReply::withBody(cloudCoverPng(QColor(200, 120, 40)), "image/png"));
        m_server.answer(QStringLiteral("/q/cover.png"), STNScriptedReply::withBody(cloudCoverPng(QColor(40, 140, 200)), "image/png"));
        answerClip(STNScriptedReply::withPattern(kCloudClipSize));
    }
    void TearDown() override
    {
        m_window.reset();
        CTNProjectTaskManager::destroyInstance();
        network()->logOut();
        CTNHttpThreadManager::destroyInstance();
        m_cloudServer.reset();
        forgetTestAuthority();
        TNStartWindowTest::TearDown();
    }
    static CTNHttpGetEffectManager* network() { return CTNHttpGetEffectManager::getInstance(); }

    void answerClip(STNScriptedReply reply) { m_server.answer(QStringLiteral("/m/clip.mp4"), reply); }

    QByteArray infoJson() const
    {
        const QJsonArray infos { QJsonObject {
            { QStringLiteral("id"), QStringLiteral("F1") }, { QStringLiteral("url"), m_server.url(QStringLiteral("m/clip.mp4")) } } };
        const QJsonArray groups { QJsonObject {
            { QStringLiteral("aspectRatio"), QStringLiteral("16v9") }, { QStringLiteral("infos"), infos } } };
        return QJsonDocument(QJsonObject { { QStringLiteral("footageInfos"), groups },
                                 { QStringLiteral("supportedAspectRatio"), QStringLiteral("16v9") },
                                 { QStringLiteral("defaultAspectRatio"), QStringLiteral("16v9") } })
            .toJson(QJsonDocument::Compact);
    }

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
    void openCloudPage(int expectedTiles)
    {
        openWindow(0);
        network()->setLoggedIn(QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("T0KEN-1"));
        emit network()->signalLoginSuccess(true);
        clickAsUser(child<QPushButton>("btn_cloud"));
        ASSERT_EQ(child<QStackedWidget>("stackedWidget")->currentWidget(), child<QWidget>("page_cloud"));
        m_cloud = child<CTNCloudDraftList>("listCloudProjectWidget");
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_cloud->tileList()->count() == expectedTiles; }, 10000))
            << m_cloud->tileList()->count();
    }

    template <typename T>
    T* child(const char* name) const
    {
        T* found = m_window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QListWidget* downloads() const { return child<QListWidget>("listWidget_download"); }
    QListWidget* uploads() const { return child<QListWidget>("listWidget_upload"); }
    CTNListWidgetItemDraft* cloudTile(int row) const
    {
        return qobject_cast<CTNListWidgetItemDraft*>(m_cloud->tileList()->itemWidget(m_cloud->tileList()->item(row)));
    }

    // Clicks a cloud tile's picture and answers the question it asks with the named button.
    void clickCloudTile(int row, const char* answer)
    {
        QTest::qWait(1100);
        QString asked;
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
        QWidget* preview = tile->findChild<QWidget*>(QStringLiteral("widgetPreview"));
        moveMouseAsUser(m_window.get(), QPoint(1, 1));
        moveMouseAsUser(preview, preview->rect().center());
        auto* more = tile->findChild<QToolButton*>(QStringLiteral("btnMore"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return more->isVisible(); }, 5000));
        QString asked;
        answerNextPopup([&](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            ASSERT_TRUE(menu);
            for (QAction* action : menu->actions()) {
                if (action->text() != QLatin1String("Download"))
                    continue;
                answerNextModal([&](QWidget* modal) {
                    asked = modal->findChild<QLabel*>(QStringLiteral("labelTitleInfo"))->text();
                    saveScreenshot(modal, QStringLiteral("cloud_overwrite_question"));
                    clickAsUser(modal->findChild<QPushButton*>(QLatin1String(answer)));
                });
                clickAsUser(menu, menu->actionGeometry(action).center());
            }
        });
        clickAsUser(more);
        EXPECT_EQ(asked, QStringLiteral("Overwrite the local draft?"));
    }

    QListWidgetItem* findTileItem(const QString& projectId) const
    {
        for (int i = 0; i < m_cloud->tileList()->count(); ++i)
            if (m_cloud->tileList()->item(i)->data(Qt::UserRole).toString() == projectId)
                return m_cloud->tileList()->item(i);
        return nullptr;
    }

    CTNProjectProgressWidget* downloadRow() const
    {
        return downloads()->count() == 1 ? qobject_cast<CTNProjectProgressWidget*>(downloads()->itemWidget(downloads()->item(0)))
                                         : nullptr;
    }

    // Every file under the drafts root, relative to it.
    static QStringList draftsTree()
    {
        QStringList files;
        QDirIterator entries(projectsDir(), QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext())
            files.append(QDir(projectsDir()).relativeFilePath(entries.next()));
        files.sort();
        return files;
    }

    CTNLoopbackHttpsServer m_server;
    std::unique_ptr<CTNLoopbackCloudServer> m_cloudServer;
    CTNCloudDraftList* m_cloud = nullptr;
};

TEST_F(CTNStartWindowCloudTest, TheAccountsProjectsBecomeTilesAndAProcessedUploadJoinsThemAfterItsJobRow)
{
    m_cloudServer->setJobSteps({ { 5, 30 }, { 5, 60 }, { 1, 100 } });
    m_cloudServer->addProject(project(QStringLiteral("7"), kCloudUuid, QStringLiteral("Holiday"), QStringLiteral("p")));
    m_cloudServer->addProject(project(
        QStringLiteral("8"), kProcessedUuid, QStringLiteral("Just uploaded"), QStringLiteral("q"), m_cloudServer->addJob()));
    openCloudPage(1);
    CTNListWidgetItemDraft* tile = cloudTile(0);
    EXPECT_EQ(tile->itemName(), QStringLiteral("Holiday"));
    EXPECT_FALSE(tile->isDownloadStateVisible());
    EXPECT_EQ(child<QLabel>("label_uploadedNum")->text(), QStringLiteral("(2)")) << "the server's count";
    const QString cover = CTNSDKCommonInterface::getCacheDir() + QStringLiteral("cloudProject/alice/") + kCloudUuid
        + QLatin1Char('/') + kCloudUuid + QStringLiteral(".png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(cover); }, 10000)) << "the cover comes into the cache";
    EXPECT_EQ(tile->projectInfo().coverPath, cover);

    // The job's row, on the uploads' tab, advances and goes; the project then has its tile.
    clickAsUser(child<QPushButton>("btn_uploading"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return uploads()->count() == 1; }, 10000));
    EXPECT_EQ(child<QStackedWidget>("stackedCloud")->currentWidget(), uploads());
    EXPECT_EQ(child<QLabel>("label_uploadingNum")->text(), QStringLiteral("(1)"));
    auto* row = qobject_cast<CTNProjectProgressWidget*>(uploads()->itemWidget(uploads()->item(0)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->taskId, QStringLiteral("8"));
    QTest::qWait(50);
    saveScreenshot(m_window.get(), QStringLiteral("cloud_job_row"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_cloud->tileList()->count() == 2; }, 10000));
    EXPECT_EQ(uploads()->count(), 0);
    EXPECT_EQ(child<QStackedWidget>("stackedCloud")->currentWidget(), child<QWidget>("page_cloudEmpty"));
    EXPECT_EQ(child<QLabel>("label_cloudEmpty")->text(), QStringLiteral("No upload is being processed"));
    EXPECT_TRUE(m_cloud->findCloudTile(QStringLiteral("8")));

    clickAsUser(child<QPushButton>("btn_uploaded"));
    QTest::qWait(300);
    saveScreenshot(m_window.get(), QStringLiteral("cloud_page"));

    // Logging out empties the page; the login page takes its place.
    child<QAction>("actionLoginOut")->trigger();
    EXPECT_EQ(m_cloud->tileList()->count(), 0);
    EXPECT_EQ(child<QStackedWidget>("stackedWidget")->currentWidget(), child<QWidget>("page_clickLogin"));
    saveScreenshot(m_window.get(), QStringLiteral("cloud_login_page"));
}

TEST_F(CTNStartWindowCloudTest, ADownloadBecomesANewLocalDraftBoundToItsCloudProjectThatOpens)
{
    STNScriptedReply slow = STNScriptedReply::withPattern(kCloudClipSize);
    slow.trickleBytes = 32 * 1024;
    slow.trickleIntervalMs = 60;
    answerClip(slow);
    m_cloudServer->addProject(project(QStringLiteral("7"), kCloudUuid, QStringLiteral("Holiday"), QStringLiteral("p")));
    openCloudPage(1);
    clickCloudTile(0, "btn_msg_ok");
    EXPECT_TRUE(cloudTile(0)->isDownloading());
    clickAsUser(child<QPushButton>("btn_downloading"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return downloadRow(); }, 10000));
    EXPECT_EQ(child<QStackedWidget>("stackedCloud")->currentWidget(), downloads());
    EXPECT_EQ(downloadRow()->taskId, QStringLiteral("7"));
    QTest::qWait(200);
    saveScreenshot(m_window.get(), QStringLiteral("cloud_download_row"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return m_list->count() == 1; }, 20000)) << "the new local draft's tile";
    EXPECT_EQ(downloads()->count(), 0);
    EXPECT_FALSE(cloudTile(0)->isDownloading());
    EXPECT_TRUE(cloudTile(0)->isDownloadStateVisible()) << "downloaded and current";
    ASSERT_EQ(m_window->drafts().size(), 1);
    const STNDraftInfo draft = m_window->drafts().first();
    EXPECT_TRUE(isDraftId(draft.id));
    EXPECT_EQ(draft.name, QStringLiteral("Holiday"));
    EXPECT_EQ(draft.cloudProuuid, kCloudUuid);
    EXPECT_EQ(draft.cloudProid, QStringLiteral("7"));
    EXPECT_EQ(draft.modifyTime, 1760000007000);
    EXPECT_EQ(CTNDraftManager::getInstance()->getDraftInfo(QStringLiteral("A1"), draft.id).cloudProuuid, kCloudUuid);
    const QString folder = draftFolder(draft.id);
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
    EXPECT_FALSE(CTNProjectTaskManager::getInstance()->getDownloadTask(7));

    // The local tile opens the downloaded project from its own files, which the record names where
    // the download put them; the opening then waits on the SDK's installation of the package.
    const SProjectInfo record = readProInfo(draft.id);
    EXPECT_EQ(record.projectId, QStringLiteral("7"));
    EXPECT_TRUE(QFileInfo::exists(record.tempalePath)) << record.tempalePath.toStdString();
    EXPECT_TRUE(QFileInfo::exists(record.jsoninfoPath)) << record.jsoninfoPath.toStdString();
    clickAsUser(child<QPushButton>("btn_local"));
    QTest::qWait(1100);
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            typeKeyAsUser(modal, Qt::Key_Escape);
    });
    closer.start(20);
    clickAsUser(tileAt(0)->findChild<QWidget*>(QStringLiteral("widgetPreview")));
    QTest::qWait(300);
    EXPECT_TRUE(m_window->isOpeningCloudProject());
    closer.stop();

    // The menu's download of a project that has a local draft asks whether to overwrite it; "both"
    // makes a separate copy, bound to nothing, and the tile still tells that the draft is current.
    clickAsUser(child<QPushButton>("btn_cloud"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cloudTile(0)->isVisible(); }, 2000));
    downloadFromTileMenu(cloudTile(0), "btn_msg_third");
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->drafts().size() == 2; }, 20000));
    EXPECT_TRUE(cloudTile(0)->isDownloadStateVisible());
    QStringList names;
    for (const STNDraftInfo& listed : m_window->drafts()) {
        names << listed.name;
        if (listed.id != draft.id) {
            EXPECT_TRUE(listed.cloudProuuid.isEmpty());
            EXPECT_TRUE(listed.cloudProid.isEmpty());
        }
    }
    names.sort();
    EXPECT_EQ(names, QStringList({ QStringLiteral("Holiday"), QStringLiteral("HolidaySaveAs1") }));
}

TEST_F(CTNStartWindowCloudTest, AStoppedOrFailedDownloadRegistersNothingAndANewOneFinishes)
{
    m_cloudServer->addProject(project(QStringLiteral("7"), kCloudUuid, QStringLiteral("Holiday"), QStringLiteral("p")));
    openCloudPage(1);

    STNScriptedReply stalled = STNScriptedReply::withPattern(kCloudClipSize);
    stalled.stallAfterBytes = 64 * 1024;
    answerClip(stalled);
    clickCloudTile(0, "btn_msg_ok");
    clickAsUser(child<QPushButton>("btn_downloading"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return downloadRow() && downloadRow()->isVisible(); }, 10000));
    clickAsUser(downloadRow()->findChild<CTNIconPushBtn*>());
    clickAsUser(child<QPushButton>("btn_uploaded"));
    EXPECT_EQ(downloads()->count(), 0);
    EXPECT_FALSE(cloudTile(0)->isDownloadStateVisible());
    EXPECT_FALSE(CTNProjectTaskManager::getInstance()->getDownloadTask(7));

    answerClip(STNScriptedReply::withStatus(404));
    clickCloudTile(0, "btn_msg_ok");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !CTNProjectTaskManager::getInstance()->getDownloadTask(7); }, 10000));
    EXPECT_FALSE(m_window->findChildren<CTNReminderWidget*>().isEmpty()) << "the failure is told";
    EXPECT_EQ(downloads()->count(), 0) << "no row is left to stop";
    EXPECT_FALSE(cloudTile(0)->isDownloadStateVisible());

    QTest::qWait(300);
    m_window->refreshDraftList();
    EXPECT_EQ(m_list->count(), 0) << "no draft";
    EXPECT_TRUE(m_window->drafts().isEmpty());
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
    m_cloudServer->setJobSteps({ { 5, 10 } });
    const int job = m_cloudServer->addJob();
    m_cloudServer->addProject(project(QStringLiteral("7"), kCloudUuid, QStringLiteral("Holiday"), QStringLiteral("p")));
    QJsonObject renamed = project(QStringLiteral("7"), kCloudUuid, QStringLiteral("Holiday 2"), QStringLiteral("q"));
    renamed.insert(QStringLiteral("modifyAt"), 1760000100);
    m_cloudServer->addProject(renamed);
    for (int listed = 0; listed < 2; ++listed)
        m_cloudServer->addProject(
            project(QStringLiteral("8"), kProcessedUuid, QStringLiteral("Processing"), QStringLiteral("q"), job));
    openCloudPage(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cloudTile(0)->itemName() == QStringLiteral("Holiday 2"); }, 5000));
    EXPECT_EQ(cloudTile(0)->projectInfo().coverUrl, m_server.url(QStringLiteral("q/cover.png")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_server.requestsTo(QStringLiteral("/q/cover.png")).isEmpty(); }, 5000))
        << "the changed cover is fetched";

    // The page again, as a refresh without reset asks for it.
    const int pages = m_server.requestsTo(QStringLiteral("/project/list")).size();
    m_cloud->requestNextPage();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return m_server.requestsTo(QStringLiteral("/project/list")).size() == pages + 1; }, 5000));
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
    for (int i = 0; i < 20; ++i) {
        QJsonObject entry = project(QString::number(10 + i), QUuid::createUuid().toString(QUuid::WithoutBraces),
            QStringLiteral("Draft %1").arg(i), QStringLiteral("p"));
        // The second page's project 27 was modified in the same second as the first page's 12.
        entry.insert(QStringLiteral("modifyAt"), 1760000000 + (i == 17 ? 2 : i));
        m_cloudServer->addProject(entry);
    }
    openCloudPage(15);
    const QString listPath = QStringLiteral("/project/list");
    EXPECT_EQ(m_server.requestsTo(listPath).size(), 1);
    EXPECT_EQ(m_cloud->total(), 20);
    EXPECT_EQ(cloudTile(0)->projectInfo().projectId, QStringLiteral("24")) << "newest first";

    QListWidget* tiles = m_cloud->tileList();
    QScrollBar* bar = tiles->verticalScrollBar();
    const auto scrollToBottom = [&] {
        for (int notch = 0; notch < 40 && bar->value() < bar->maximum(); ++notch)
            turnWheelAsUser(tiles->viewport(), tiles->viewport()->rect().center(), false);
    };
    scrollToBottom();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tiles->count() == 20; }, 10000)) << tiles->count();
    ASSERT_EQ(m_server.requestsTo(listPath).size(), 2);
    EXPECT_EQ(m_server.requestsTo(listPath).last().query.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
    const int later = tiles->row(findTileItem(QStringLiteral("27")));
    EXPECT_EQ(tiles->row(findTileItem(QStringLiteral("12"))), later + 1) << "the later of equal times goes first";
    scrollToBottom();
    turnWheelAsUser(tiles->viewport(), tiles->viewport()->rect().center(), false);
    QTest::qWait(300);
    EXPECT_EQ(m_server.requestsTo(listPath).size(), 2) << "every project is in";

    clickAsUser(child<QPushButton>("btn_cloudLoad"));
    EXPECT_EQ(tiles->count(), 20) << "the tiles stay until the first page is in";
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.requestsTo(listPath).size() == 3 && tiles->count() == 15; }, 10000))
        << tiles->count();
    QTest::qWait(100);
    EXPECT_EQ(tiles->count(), 15);
}

// An empty or foreign uuid would name the whole account folder or one outside it.
TEST_F(CTNStartWindowCloudTest, DeletingRemovesOnlyTheProjectsOwnCacheFolder)
{
    m_cloudServer->addProject(project(QStringLiteral("7"), kCloudUuid, QStringLiteral("Holiday"), QStringLiteral("p")));
    m_cloudServer->addProject(project(QStringLiteral("8"), kProcessedUuid, QStringLiteral("Trip"), QStringLiteral("q")));
    openCloudPage(2);
    const QString account = CTNSDKCommonInterface::getCloudProjectDir();
    ASSERT_FALSE(account.isEmpty());
    const QStringList folders { kCloudUuid, kProcessedUuid, QStringLiteral("keep") };
    for (const QString& name : folders) {
        QDir().mkpath(account + name);
        QFile file(account + name + QStringLiteral("/info.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QDir().mkpath(projectsDir() + QStringLiteral("/outside"));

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
        for (const QString& name : folders)
            EXPECT_TRUE(QFileInfo::exists(account + name + QStringLiteral("/info.json"))) << name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(projectsDir() + QStringLiteral("/outside")));
    }

    // Logged out there is no account folder, and nothing is removed.
    network()->logOut();
    SProjectInfo other;
    other.uuid = kProcessedUuid;
    m_cloud->removeLocalCloudFolders({ other });
    network()->setLoggedIn(QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("T0KEN-1"));
    EXPECT_TRUE(QFileInfo::exists(account + kProcessedUuid));

    // The tile's own delete, confirmed: the project goes from the server, the grid and the cache.
    QTest::qWait(1100);
    answerNextModal([](QWidget* modal) { clickAsUser(modal->findChild<QPushButton*>(QStringLiteral("btn_msg_ok"))); });
    emit cloudTile(m_cloud->tileList()->row(findTileItem(QStringLiteral("7"))))->itemDeleteClicked(findTileItem(QStringLiteral("7")), 0);
    EXPECT_EQ(m_cloud->tileList()->count(), 1);
    EXPECT_EQ(m_cloud->total(), 1);
    EXPECT_FALSE(QFileInfo::exists(account + kCloudUuid));
    EXPECT_TRUE(QFileInfo::exists(account + kProcessedUuid));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_cloudServer->projects().size() == 1; }, 10000));

    // Several at once in manage mode: the checked tiles go.
    const QSize windowSize = m_window->size();
    clickAsUser(child<QPushButton>("btn_cloudManager"));
    EXPECT_FALSE(child<QPushButton>("btn_cloudManager")->isVisible());
    EXPECT_EQ(m_window->size(), windowSize) << "the buttons fit the bar";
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

} // namespace
