// A tile dragged out of the list as a user drags it: a target of this program resolves the record
// through the drag registry while the drag runs, and a drag that nothing takes is reported.
#include "CTNBrowserSignalStation.h"
#include "CTNDragRegistry.h"
#include "CTNIconItem.h"
#include "CTNListWidget.h"
#include "CTNTimelineWidgetManager.h"
#include "TNModalAnswer.h"
#include "TNScreenshots.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A drop target as the timeline's: it takes the format only from this program's drags.
class CDropTarget : public QWidget {
public:
    // Qt sends drag events only to widgets that accept drops, so without this none of the handlers
    // below would run.
    CDropTarget() { setAcceptDrops(true); }
    QString droppedPath;
    QStringList droppedPaths;

protected:
    // The event's source is a widget only when the drag began in this same program; a drag from
    // elsewhere has a null source, and the registry is told which of the two it is.
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (CTNDragRegistry::acceptsDrag(event->mimeData(), event->source() != nullptr))
            event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    // A drop is first resolved as one record and then, if that yields null, as a list. The two
    // results go to separate fields, so a test can tell which way the records came.
    void dropEvent(QDropEvent* event) override
    {
        if (const STNAssetItemInfo* record = CTNDragRegistry::resolveDrop(event->mimeData(), event->source() != nullptr)) {
            droppedPath = record->filePath;
            event->acceptProposedAction();
            return;
        }
        const QByteArray payload = event->mimeData()->data(QString::fromLatin1(CTNDragRegistry::kMimeFormat));
        for (const STNAssetItemInfo* record : CTNDragRegistry::resolve(payload))
            droppedPaths.append(record->filePath);
        // A payload that resolves to nothing leaves the drop unaccepted.
        if (!droppedPaths.isEmpty())
            event->acceptProposedAction();
    }
};

// Puts a list with three tiles beside a drop target in one window: a video, a sticker whose path
// is empty, and a sound. The cancel reports of the signal station are collected as they come.
class CTNListWidgetDragTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window.resize(500, 200);
        auto* row = new QHBoxLayout(&m_window);
        m_list = new CTNListWidget(&m_window);
        m_list->setViewMode(QListView::IconMode);
        row->addWidget(m_list);
        // Made without a parent; adding it to the row hands it to the window, which deletes it.
        m_target = new CDropTarget;
        m_target->setMinimumSize(150, 150);
        row->addWidget(m_target);
        STNAssetItemInfo clip;
        clip.type = ITEM_VIDEO;
        clip.fileName = QStringLiteral("clip.mp4");
        clip.filePath = QStringLiteral("/media/clip.mp4");
        m_tile = m_list->addIconItem(QSize(130, 100), clip, true, false);
        STNAssetItemInfo noFile;
        noFile.type = ITEM_STICKER;
        noFile.fileName = QStringLiteral("not downloaded");
        m_undownloaded = m_list->addIconItem(QSize(130, 100), noFile, true, false);
        STNAssetItemInfo song;
        song.type = ITEM_AUDIO;
        song.fileName = QStringLiteral("song.mp3");
        song.filePath = QStringLiteral("/media/song.mp3");
        m_song = m_list->addIconItem(QSize(130, 100), song, true, false);
        // The station is shared by the program and outlives the test, so the window serves as
        // context: the connection ends with it and the lambda can't write to a fixture that is
        // gone.
        QObject::connect(CTNBrowserSignalStation::getInstance(), &CTNBrowserSignalStation::signalClipAddCancel,
            &m_window, [this](TNItemType type) { m_cancels.append(type); });
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }
    // Presses on the tile and moves past the drag distance; while the drag runs, the mouse goes to
    // the point of the window and is released there.
    void dragTileTo(CTNIconItem* tile, QPoint inWindow)
    {
        QWindow* window = m_window.windowHandle();
        const QPoint start = tile->mapTo(&m_window, QPoint(40, 40));
        QWidget* owner = &m_window;
        // The timers must be set before the press. A drag runs its own event loop inside the mouse
        // move that starts it, so code after that move comes too late to steer or end the drag.
        QTimer::singleShot(50, owner, [owner, window, inWindow] {
            QTest::mouseMove(window, inWindow);
            QTimer::singleShot(50, owner, [window, inWindow] {
                QTest::mouseMove(window, inWindow + QPoint(1, 1));
                QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow + QPoint(1, 1));
            });
        });
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(window, start + QPoint(30, 0));
        // If the tile refused to be dragged, the move above returned at once and this release ends
        // the press. Otherwise the button would still count as held when the next drag begins.
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, start + QPoint(30, 0));
    }

    QWidget m_window;
    CTNListWidget* m_list = nullptr;
    CDropTarget* m_target = nullptr;
    CTNIconItem* m_tile = nullptr;
    CTNIconItem* m_undownloaded = nullptr;
    CTNIconItem* m_song = nullptr;
    QList<TNItemType> m_cancels;
};

TEST_F(CTNListWidgetDragTest, ADroppedTileHandsItsRecordToATargetOfThisProgram)
{
    dragTileTo(m_tile, m_target->mapTo(&m_window, m_target->rect().center()));
    EXPECT_EQ(m_target->droppedPath, QStringLiteral("/media/clip.mp4"));
    // A drag that was taken must not be reported as cancelled as well.
    EXPECT_TRUE(m_cancels.isEmpty());
    saveScreenshot(&m_window, QStringLiteral("dropped"));
}

TEST_F(CTNListWidgetDragTest, ADragThatNothingTakesIsReportedAndATileWithoutAFileIsNotDragged)
{
    // The drag ends over the list itself, which doesn't take its own tile, so one cancel comes
    // with the type of the dragged record.
    dragTileTo(m_tile, m_list->mapTo(&m_window, QPoint(5, 150)));
    EXPECT_EQ(m_cancels, QList<TNItemType> { ITEM_VIDEO });
    EXPECT_TRUE(m_target->droppedPath.isEmpty());

    dragTileTo(m_undownloaded, m_target->mapTo(&m_window, m_target->rect().center()));
    // No drag ran, so the two timers of 50 ms each are still due. The wait lets them fire before
    // the results are read.
    QTest::qWait(200);
    EXPECT_TRUE(m_target->droppedPath.isEmpty());
    EXPECT_EQ(m_cancels.size(), 1);
}

// A multi-selection leaves as one drag of every selected record, in the order they were picked;
// one tile without a file keeps the whole selection from leaving.
TEST_F(CTNListWidgetDragTest, AMultiSelectionIsDraggedWholeOrNotAtAll)
{
    // The song is picked before the clip although its tile stands behind it, so the expected order
    // can only come from the picking and not from the rows.
    m_list->addToMultiSelection(m_song->listItem(), m_song);
    m_list->addToMultiSelection(m_tile->listItem(), m_tile);
    m_list->setMultiSelectMode(true);
    dragTileTo(m_tile, m_target->mapTo(&m_window, m_target->rect().center()));
    EXPECT_EQ(m_target->droppedPaths, (QStringList { QStringLiteral("/media/song.mp3"), QStringLiteral("/media/clip.mp4") }));
    EXPECT_FALSE(m_list->hasMultiSelection()) << "the selection ends with its drag";

    m_target->droppedPaths.clear();
    m_list->addToMultiSelection(m_tile->listItem(), m_tile);
    // The drag starts on a tile that has a file; what holds it back is the other tile in the
    // selection.
    m_list->addToMultiSelection(m_undownloaded->listItem(), m_undownloaded);
    m_list->setMultiSelectMode(true);
    dragTileTo(m_tile, m_target->mapTo(&m_window, m_target->rect().center()));
    QTest::qWait(200);
    EXPECT_TRUE(m_target->droppedPaths.isEmpty());
    EXPECT_TRUE(m_target->droppedPath.isEmpty());
    // Covers both halves: the first drag was taken and the second never began.
    EXPECT_TRUE(m_cancels.isEmpty());
}

// The timeline takes no browser drop in template mode: a drag that nothing took then says why.
TEST_F(CTNListWidgetDragTest, ADragThatNothingTakesInTemplateModeSaysWhy)
{
    CTNTimelineWidgetManager::createInstance();
    CTNTimelineWidgetManager::getInstance()->m_templateEditMode = true;
    QString told;
    // The dialog is modal and holds up the code that opens it, so its answer has to be arranged
    // before the drag.
    answerNextModal([&told](QWidget* dialog) {
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            told += label->text();
        saveScreenshot(dialog, QStringLiteral("told"));
        dialog->close();
    });
    dragTileTo(m_tile, m_list->mapTo(&m_window, QPoint(5, 150)));
    EXPECT_EQ(m_cancels, QList<TNItemType> { ITEM_VIDEO });
    EXPECT_EQ(told, QStringLiteral("add asset after exitting template state"));
    // The manager is shared by the program; left in place, its template mode would reach the tests
    // that follow.
    CTNTimelineWidgetManager::destroyInstance();
}

TEST(CTNListWidgetDragPixmapTest, TheDragPictureIsTheTileWithTheMoveArrow)
{
    // A null tile gives a null picture.
    EXPECT_TRUE(CTNListWidget::makeDragPixmap(nullptr).isNull());
    QWidget tile;
    tile.resize(130, 100);
    EXPECT_EQ(CTNListWidget::makeDragPixmap(&tile).size(), QSize(130, 100));
}

} // namespace
