// A new project's first clip gives the timeline its shape: whatever that shape, the draft the
// window saves reopens with the edit the user made.
#include "CTNBrowserSignalStation.h"
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNDragRegistry.h"
#include "CTNEngineManager.h"
#include "CTNMainEditWindow.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "STNAssetItemInfo.h"
#include "TNEditWindowTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "VxTestMedia.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kClipFrames = 25;

// The helpers write small videos into the test's folder, drop them on the main row as a user
// would, and read the result back from the engine's timeline rather than from the widgets. They
// look up the window and the timeline anew on each call, because a test may close the window and
// show another one midway.
class CTNMainEditWindowFirstClipTest : public TNEditWindowTest {
protected:
    // A failed write is recorded without stopping the test, and the path comes back either way.
    // The name is taken relative to the test's folder.
    QString writeClip(const QString& name, int width, int height) const
    {
        STestVideoSpec media;
        media.width = width;
        media.height = height;
        media.frameCount = kClipFrames;
        const QString path = m_folder.filePath(name);
        EXPECT_TRUE(VxWriteTestVideo(path.toStdString(), media)) << name.toStdString();
        return path;
    }
    CTNTrackListWidget* rows() const { return m_window->timelineWidget()->trackListWidget(); }
    // The main row's clip files, as the model holds them.
    QStringList mainRowFiles() const
    {
        QStringList files;
        QSharedPointer<CTNTimeline> timeline = CTNEngineManager::instance()->getMainTimeline();
        // The main row's clips are on the video track at index 1. Without a timeline or that track
        // the list stays empty, so this can be polled at any moment.
        CTNVideoTrack* track = timeline ? timeline->getVideoTrackByIndex(1) : nullptr;
        for (int index = 0; track && index < track->getClipCount(); ++index)
            files << track->getClipByIndex(index)->getFilePath();
        return files;
    }
    // The browser's tile of the file dragged past the main row's end and dropped there, through the
    // drag events the window system delivers.
    void dropAtMainRowEnd(const QString& path)
    {
        STNAssetItemInfo item;
        item.type = ITEM_VIDEO;
        item.displayName = QFileInfo(path).fileName();
        item.filePath = path;
        item.duration = 1000000;
        // Declared after the item it points to, so it is destroyed first. Both last until the
        // function returns, through all three events and the wait.
        const CTNDragRegistration drag({ &item });
        QMimeData data;
        data.setData(QString::fromLatin1(CTNDragRegistry::kMimeFormat), drag.payload());
        // The drop is recognised by the count going up by one, not by the path, since a test may
        // drop the same file twice.
        const int before = mainRowFiles().size();
        CTNTrackWidget* row = rows()->mainTrackWidget();
        const int count = row->getClipCount();
        // An empty row has no last clip to measure, so the end is then where time 0 lies. With a
        // last clip whose right edge is at 200, the drop lands at x 230.
        const int end = count == 0 ? CTNTimelineWidgetManager::getInstance()->timeToRowX(0)
                                   : CTNTrackWidget::clipRect(row->getClipDataByIndex(count - 1)).right();
        QWidget* viewport = rows()->viewport();
        // The events go to the list's viewport, so the point has to be in its coordinates and not
        // the row's.
        const QPoint to = row->mapTo(viewport, QPoint(end + 30, row->height() / 2));
        // Enter, move and drop follow in the order Qt delivers them in a real drag. The events
        // only borrow the mime data, which must outlive them.
        QDragEnterEvent enter(to, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(to, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QDropEvent dropped(to, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &dropped);
        EXPECT_TRUE(QTest::qWaitFor([&] { return mainRowFiles().size() == before + 1; }, 5000))
            << "the drop of " << path.toStdString() << " was not taken";
    }
};

TEST_F(CTNMainEditWindowFirstClipTest, ADraftReopensWithItsClipsWhateverTheFirstClipsShape)
{
    // The shapes are 4:3, 9:16 and 16:9, one new project for each.
    const struct {
        const char* name;
        int width;
        int height;
    } firstClips[] = { { "street.mp4", 480, 360 }, { "tower.mp4", 360, 640 }, { "beach.mp4", 640, 360 } };
    // Its size differs from every first clip's, even from the 16:9 one, so a timeline reshaped by
    // the second clip would fail the size check.
    const QString wide = writeClip(QStringLiteral("harbour.mp4"), 1280, 720);
    for (const auto& first : firstClips) {
        SCOPED_TRACE(first.name);
        // Each round counts on finding exactly one draft in the index after the window closes.
        clearStartWindowState();
        const QString path = writeClip(QString::fromLatin1(first.name), first.width, first.height);
        showWindow();
        // The rows take drops once the new project's timeline is in the views.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->timelineWidget()->currentTimeline(); }, 10000));
        // The user acts and an automatic save comes before the first clip.
        clickAsUser(m_window->timelineWidget());
        ASSERT_TRUE(m_window->userActed());
        // This save takes place while the row is still empty, so the two clips found on reopening
        // must come from a later save.
        m_window->autoSaveDraft();
        dropAtMainRowEnd(path);
        dropAtMainRowEnd(wide);
        const QStringList edited = mainRowFiles();
        ASSERT_EQ(edited, QStringList({ path, wide }));
        const SVxProjVideoSettings shape = CTNEngineManager::instance()->getMainTimeline()->getVideoResolution();
        EXPECT_EQ(QSize(int(shape.width), int(shape.height)), QSize(first.width, first.height))
            << "the first clip shapes the timeline";
        saveScreenshot(m_window.data(), QStringLiteral("first_clip_%1_edited").arg(QLatin1String(first.name)));
        m_window->close();

        const QList<STNDraftInfo> entries = readDraftIndex(indexBytes());
        ASSERT_EQ(entries.size(), 1);
        const STNDraftInfo draft = entries.first();
        showWindow();
        // The ratios come from the saved index entry, not from the test, so the reopened shape
        // depends on what was stored.
        m_window->openProject(draft.name, draft.id, draft.defaultRatio, draft.supportRatio, false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return rows()->mainTrackWidget()->getClipCount() == 2; }, 10000))
            << "default ratio " << draft.defaultRatio.toStdString() << ", ratios "
            << draft.supportRatio.toStdString();
        EXPECT_EQ(mainRowFiles(), edited);
        const SVxProjVideoSettings reopened = CTNEngineManager::instance()->getMainTimeline()->getVideoResolution();
        EXPECT_EQ(QSize(int(reopened.width), int(reopened.height)), QSize(first.width, first.height));
        saveScreenshot(m_window.data(), QStringLiteral("first_clip_%1_reopened").arg(QLatin1String(first.name)));
        m_window->close();
    }
}

// A clip whose file was lost stands in with its old path; the browser reloads the material from
// where the user found it, and the window has the timeline's clips of the old path follow it.
TEST_F(CTNMainEditWindowFirstClipTest, AReloadedMaterialTakesTheClipsOfItsOldFileAlong)
{
    const QString kept = writeClip(QStringLiteral("kept.mp4"), 640, 360);
    const QString found = writeClip(QStringLiteral("found.mp4"), 640, 360);
    // Nothing is written at this path; it serves only as the old name to match.
    const QString lost = m_folder.filePath(QStringLiteral("gone/holiday.mp4"));
    showWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->timelineWidget()->currentTimeline(); }, 10000));
    // Both clips use the same file, so only the attachment set below tells them apart.
    dropAtMainRowEnd(kept);
    dropAtMainRowEnd(kept);
    QSharedPointer<CTNTimeline> timeline = CTNEngineManager::instance()->getMainTimeline();
    CTNClip* standIn = timeline->getVideoTrackByIndex(1)->getClipByIndex(1);
    standIn->setAttachment(QStringLiteral("oriPath"), lost);

    STNAssetItemInfo material;
    material.type = ITEM_VIDEO;
    material.displayName = QStringLiteral("found.mp4");
    material.filePath = found;
    // The checks follow without a wait, so the clips must have changed by the time the emit
    // returns.
    emit CTNBrowserSignalStation::getInstance()->reloadAsset(&material, lost);
    EXPECT_EQ(mainRowFiles(), QStringList({ kept, found })) << "only the clip of the old file";
    EXPECT_TRUE(standIn->getAttachment(QStringLiteral("oriPath")).isEmpty());
    // The row's clip data is checked besides the model, as the two are read from different
    // objects.
    EXPECT_EQ(rows()->mainTrackWidget()->getClipDataByIndex(1)->filePath, found) << "its row shows the new file";
}

} // namespace
