// Template mode reached from the start window as a user reaches it: a template made on this machine
// and one from the material server (downloaded, unpacked, installed) show as tiles, and a click on
// either plays its preview.
#include "CTNClip.h"
#include "CTNHttpThreadManager.h"
#include "CTNListWdigetItemTemplate.h"
#include "CTNListWidget.h"
#include "CTNPageTemplate.h"
#include "CTNPlayerPanel.h"
#include "CTNSDKCommonInterface.h"
#include "CTNTemplateEditWindow.h"
#include "CTNTemplateInfoWidget.h"
#include "CTNTemplateListWidget.h"
#include "CTNTemplatePreviewPanel.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "TNAppSettings.h"
#include "TNNetworkTestSupport.h"
#include "TNScreenshots.h"
#include "TNStartWindowTest.h"
#include "TNUserInput.h"
#include "TemplateBrowseTesting.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>

namespace {

const QString kLocalId = QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-000000001271");
const QString kOnlineId = QStringLiteral("5A1B2C3D-0000-4E5F-8A9B-000000001272");

class CTNStartWindowTemplateModeTest : public TNStartWindowTest {
protected:
    void SetUp() override
    {
        TNStartWindowTest::SetUp();
        trustTestAuthority(m_server);
        setSettingValue(QStringLiteral("Network/MaterialServer"), m_server.baseUrl());
        setSettingValue(QStringLiteral("Network/MallServer"), m_server.baseUrl());
        QDir(CTNSDKCommonInterface::getEffectCacheDir()).removeRecursively();
        QDir(CTNEngineManager::getTemplateExportDir()).removeRecursively();
        ASSERT_TRUE(writeQuarterClip(m_scratch.filePath(QStringLiteral("preview.mp4")), 10));
    }
    void TearDown() override
    {
        TNStartWindowTest::TearDown();
        setSettingValue(QStringLiteral("Network/MaterialServer"), QString());
        setSettingValue(QStringLiteral("Network/MallServer"), QString());
        CTNHttpThreadManager::destroyInstance();
        forgetTestAuthority();
        QDir(CTNSDKCommonInterface::getEffectCacheDir()).removeRecursively();
        QDir(CTNEngineManager::getTemplateExportDir()).removeRecursively();
    }

    CTNLoopbackHttpsServer m_server;
    QTemporaryDir m_scratch;
};

TEST_F(CTNStartWindowTemplateModeTest, LocalAndOnlineTemplatesShowAsTilesAndPlayTheirPreviews)
{
    const QByteArray preview = bytesOfFile(m_scratch.filePath(QStringLiteral("preview.mp4")));
    // On this machine: a template folder with its preview beside the package.
    const QString localFolder = CTNEngineManager::getTemplateExportDir() + QStringLiteral("/holiday");
    ASSERT_FALSE(writeTemplateFile(localFolder, kLocalId).isEmpty());
    ASSERT_TRUE(
        QFile::copy(m_scratch.filePath(QStringLiteral("preview.mp4")), localFolder + QStringLiteral("/preview.mp4")));
    // On the server: a package holding the template and its preview.
    const QString packed = writeTemplateFile(m_scratch.filePath(QStringLiteral("packed")), kOnlineId);
    ASSERT_FALSE(packed.isEmpty());
    m_server.answer(QStringLiteral("/p/beach.zip"),
        STNScriptedReply::withBody(zipOf({ { QFileInfo(packed).fileName(), bytesOfFile(packed) },
                                       { QStringLiteral("preview.mp4"), preview } }),
            "application/zip"));
    m_server.answer(QStringLiteral("/materialcenter/mall/custom/listAllAssemblyMaterial"),
        STNScriptedReply::withBody(
            QStringLiteral(R"({"code":0,"data":{"total":1,"elements":[{"uuid":"T1",)"
                           R"("displayName":"Beach","supportedAspectRatio":1,"packageUrl":"%1"}]}})")
                .arg(m_server.url(QStringLiteral("p/beach.zip")))
                .toUtf8()));

    openWindow(0);
    clickAsUser(m_window->findChild<QWidget*>(QStringLiteral("btnTemplateNew")));
    QPointer<CTNTemplateEditWindow> templates = m_window->templateEditWindow();
    ASSERT_TRUE(templates);
    ASSERT_TRUE(QTest::qWaitFor([&] { return templates->isVisible(); }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(templates.data()));
    CTNPageTemplate* page = templates->previewPanel()->page();
    CTNPlayerPanel* player = templates->previewPanel()->player();

    // The online template: clicked, downloaded, unpacked and installed, then previewed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->onlineList()->tileOf(QStringLiteral("T1")); }, 20000));
    CTNListWdigetItemTemplate* online = page->onlineList()->tileOf(QStringLiteral("T1"));
    clickAsUser(online);
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->timeline() != nullptr; }, 30000));
    EXPECT_TRUE(QFileInfo(online->templateJson().value(QStringLiteral("srcPath")).toString()).isFile());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return online->templateJson().value(QStringLiteral("footageCount")).toInt() == 1; }, 30000));
    QTest::qWait(300);
    saveScreenshot(templates.data(), QStringLiteral("template_mode_online_preview"));

    // The local template, once installed, previews as well.
    clickAsUser(page->localButton());
    ASSERT_EQ(page->localList()->count(), 1);
    CTNListWdigetItemTemplate* local = page->localTile(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return local->isInstalled(); }, 30000));
    // By the file it plays: a new preview timeline may take the old one's address.
    const auto playsFromLocalFolder = [&] {
        const CTNTimeline* shown = player->timeline();
        const CTNVideoTrack* track = shown ? shown->getVideoTrackByIndex(0) : nullptr;
        const CTNClip* clip = track ? track->getClipByIndex(0) : nullptr;
        return clip && QFileInfo(clip->getFilePath()).absolutePath() == QFileInfo(localFolder).absoluteFilePath();
    };
    ASSERT_FALSE(playsFromLocalFolder());
    clickAsUser(local);
    ASSERT_TRUE(QTest::qWaitFor(playsFromLocalFolder, 30000));
    EXPECT_EQ(templates->previewPanel()->infoWidget()->getCurTemplateInfo().value(QStringLiteral("uuid")).toString(),
        kLocalId);
    QTest::qWait(300);
    saveScreenshot(templates.data(), QStringLiteral("template_mode_local_preview"));

    clickAsUser(templates->findChild<QWidget*>(QStringLiteral("btn_close")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !templates; }, 5000));
}

} // namespace
