// No clean-up of the cache takes a file that a draft or the open editor plays: the automatic pass
// on its worker, the settings' bin, and either while an editor has a timeline open. What no draft
// names goes, and so do the folders it leaves empty.
#include "TNCacheCleanUp.h"
#include "CTNDelFile.h"
#include "CTNEngineManager.h"
#include "CTNGlobalSettingDialog.h"
#include "CTNTimeline.h"
#include "CTNVideoTrack.h"
#include "TNAppSettings.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNSavedDrafts.h"
#include "TNScreenshots.h"
#include "TNStartTestDrafts.h"
#include "TNUserInput.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QThread>

namespace {

const QStringList kNamedByDrafts { "reverse/20260301_101010.mp4", "cloudProject/alice/P1/video/beach.mp4",
    "effect/3/PACK-1/sticker.bundle", "effect/9/PACK-3/caption.bundle", "effect/9/PACK-3/fonts/a.ttf" };
const QString kPlayedByTheEditor = QStringLiteral("cloudProject/alice/P2/video/unsaved.mp4");
const QStringList kNamedByNone { "reverse/20250101_000000.mp4", "effect/3/PACK-2/old.bundle", "RecordFile/take.pcm",
    "loose.bin" };

QString cached(const QString& name)
{
    return CTNSDKCommonInterface::getCacheDir() + name;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Two drafts as the editor writes them: a clip reversed by an earlier version, another ratio's
// clip of a downloaded cloud project, the sticker package of the cloud info file, and a caption
// style's package named by its id only.
void writeDrafts()
{
    const QString first = draftFolder(newDraftId());
    writeFile(first + QStringLiteral("/project.xml"),
        "<TNProject><video path=\"" + cached(kNamedByDrafts[0]).toUtf8() + "\" oriPath=\"/media/a.mp4\" reversePath=\""
            + cached(kNamedByDrafts[0]).toUtf8() + "\"/></TNProject>");
    const QString second = draftFolder(newDraftId());
    writeFile(second + QStringLiteral("/project.xml"), "<TNProject/>");
    writeFile(second + QStringLiteral("/project_9v16.xml"),
        "<TNProject><video path=\"" + cached(kNamedByDrafts[1]).toUtf8()
            + "\"/><caption packageId=\"PACK-3\"/></TNProject>");
    writeFile(second + QStringLiteral("/ProInfo.json"),
        "{\"innerAssets\":[{\"strFilePath\":\"" + cached(kNamedByDrafts[2]).toUtf8() + "\"}]}");
}

class TNCacheCleanUpTest : public TNWindowTest {
protected:
    void SetUp() override
    {
        TNWindowTest::SetUp();
        clearStartWindowState();
        writeDrafts();
        for (const QString& name : kNamedByDrafts + kNamedByNone)
            writeFile(cached(name), QByteArray(700, 'x'));
        // The editor plays a downloaded file that no save has named yet.
        QDir().mkpath(QFileInfo(cached(kPlayedByTheEditor)).absolutePath());
        ASSERT_TRUE(QFile::copy(savedDraftClipPath(), cached(kPlayedByTheEditor)));
        m_bridge = CTNEngineManager::instance();
        const QSharedPointer<CTNTimeline> timeline = m_bridge->createMainTimeline(true);
        ASSERT_TRUE(timeline);
        CTNVideoTrack* track = timeline->appendVideoTrack();
        ASSERT_TRUE(track && track->appendClip(cached(kPlayedByTheEditor)));
    }
    void TearDown() override
    {
        CTNEngineManager::destroyInstance();
        clearStartWindowState();
        TNWindowTest::TearDown();
    }
    void expectOnlyTheUnnamedGone(const char* road)
    {
        for (const QString& name : kNamedByDrafts + QStringList { kPlayedByTheEditor })
            EXPECT_TRUE(QFile::exists(cached(name))) << road << ": " << name.toStdString();
        for (const QString& name : kNamedByNone)
            EXPECT_FALSE(QFile::exists(cached(name))) << road << ": " << name.toStdString();
        EXPECT_FALSE(QDir(cached(QStringLiteral("effect/3/PACK-2"))).exists()) << road;
        EXPECT_FALSE(QDir(cached(QStringLiteral("RecordFile"))).exists()) << road;
        EXPECT_TRUE(QDir(CTNSDKCommonInterface::getCacheDir()).exists()) << road;
    }

    CTNEngineManager* m_bridge = nullptr;
};

TEST_F(TNCacheCleanUpTest, TheAutomaticPassLeavesWhatTheDraftsAndTheOpenEditorPlay)
{
    setDelCacheTime(QDateTime::currentDateTime().addDays(-40));
    CTNDelFile worker;
    QThread thread;
    worker.moveToThread(&thread);
    thread.start();
    CTNDelFile::postCacheCleanUp(&worker, openTimelineDocuments(m_bridge));
    EXPECT_TRUE(QTest::qWaitFor([] { return getDelCacheTime().daysTo(QDateTime::currentDateTime()) == 0; }, 20000));
    thread.quit();
    thread.wait();
    worker.moveToThread(QThread::currentThread());
    expectOnlyTheUnnamedGone("automatic");
}

TEST_F(TNCacheCleanUpTest, TheBinLeavesWhatTheDraftsAndTheOpenEditorPlay)
{
    answerNextModal([](QWidget* dialog) {
        answerNextModal(
            [](QWidget* confirm) { clickAsUser(confirm->findChild<QPushButton*>(QStringLiteral("btn_msg_ok"))); });
        clickAsUser(dialog->findChild<QWidget*>(QStringLiteral("btn_delCache")));
        saveScreenshot(dialog, QStringLiteral("after-the-bin"));
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_cancel")));
    });
    (new CTNGlobalSettingDialog(&m_window, m_bridge))->exec();
    expectOnlyTheUnnamedGone("bin");
}

// Without an editor's timelines only the drafts keep their files: the editor's download goes.
TEST_F(TNCacheCleanUpTest, WithoutAnOpenEditorOnlyTheDraftsKeepTheirFiles)
{
    EXPECT_EQ(cleanCacheFolder(CTNSDKCommonInterface::getCacheDir(), openTimelineDocuments(nullptr)),
        kNamedByNone.size() + 1);
    EXPECT_FALSE(QFile::exists(cached(kPlayedByTheEditor)));
    for (const QString& name : kNamedByDrafts)
        EXPECT_TRUE(QFile::exists(cached(name))) << name.toStdString();
}

} // namespace
