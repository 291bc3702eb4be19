// Template mode's browse view on a display of its own: a template whose preview the player paused
// leaves the list, deleted from its tile or found gone by Apply, and takes its details and its
// paused frame along: the player has nothing to play and shows no picture.
#include "CTNIconPushBtn.h"
#include "CTNListWdigetItemTemplate.h"
#include "CTNListWidget.h"
#include "CTNPageTemplate.h"
#include "CTNPlayerPanel.h"
#include "CTNTemplateEditWindow.h"
#include "CTNTemplateInfoWidget.h"
#include "CTNTemplatePreviewPanel.h"
#include "CTNTitlePushBtn.h"
#include "CVxLiveWindowWidget.h"
#include "TNModalAnswer.h"
#include "TNScreenshots.h"
#include "TNShownToasts.h"
#include "TNUserInput.h"
#include "TemplateBrowseTesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Whether the player's picture shows the quarter clip's bright lower right quarter.
bool showsTheClip(CTNPlayerPanel* player)
{
    // The picture is a child of the window while the shot is of the whole window, so the sample
    // point is worked out in the picture and then mapped to the window. For a picture of 640 by
    // 360 it is (544, 252), well inside the lower right quarter and away from its edges.
    const QWidget* picture = player->liveWindow();
    const QImage shot = shownPicture(player->window());
    const QPoint at
        = picture->mapTo(player->window(), QPoint(picture->width() * 85 / 100, picture->height() * 70 / 100));
    // qGray runs from 0 to 255, so only a clearly bright pixel counts as the clip; a dark or
    // mid-grey player background does not.
    return qGray(shot.pixel(at)) > 200;
}

// Holds the edit window for one test, finds template tiles in it by id and deletes a template the
// way a user does. The helpers read m_window unchecked, so the test must create the window before
// it calls them.
class TemplatePreviewOnDisplayTest : public TemplateBrowseTest {
protected:
    void TearDown() override
    {
        // The window goes before the base fixture is torn down. If the test stopped before
        // creating it, the pointer is null and the delete does nothing.
        delete m_window.data();
        TemplateBrowseTest::TearDown();
    }
    // Searches the list afresh on each call, so the test can poll it while tiles come and go. Rows
    // without a tile are passed over, and null means that no tile has this id.
    CTNListWdigetItemTemplate* tileOf(const QString& id) const
    {
        CTNPageTemplate* page = m_window->previewPanel()->page();
        for (int row = 0; row < page->localList()->count(); ++row)
            if (CTNListWdigetItemTemplate* tile = page->localTile(row))
                if (tile->templateJson().value(QStringLiteral("uuid")).toString() == id)
                    return tile;
        return nullptr;
    }
    // The tile's menu row Delete, and yes to its question.
    void deleteFromTheTile(CTNListWdigetItemTemplate* tile)
    {
        QWidget* preview = tile->findChild<QWidget*>(QStringLiteral("widgetPreview"));
        // The pointer is first put in the window's corner, so that the next move enters the
        // preview from outside; btnMore is then waited for until it is visible.
        moveMouseAsUser(m_window.data(), QPoint(1, 1));
        moveMouseAsUser(preview, preview->rect().center());
        auto* more = tile->findChild<QToolButton*>(QStringLiteral("btnMore"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return more->isVisible(); }, 5000));
        // Each answer is set up before the click that calls for it: the menu's before btnMore is
        // clicked, the question's before the menu row is. A menu or modal that runs its own event
        // loop would hold up whatever came after the click.
        answerNextPopup([](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            ASSERT_TRUE(menu);
            answerNextModal(
                [](QWidget* modal) { clickAsUser(modal->findChild<QPushButton*>(QStringLiteral("btn_msg_ok"))); });
            clickAsUser(menu, menu->actionGeometry(menu->actions().first()).center());
        });
        clickAsUser(more);
    }

    QPointer<CTNTemplateEditWindow> m_window;
};

TEST_F(TemplatePreviewOnDisplayTest, ATemplateThatLeavesTheListTakesItsPausedFrameAlong)
{
    // Both templates are on disk before the window is created. The path is kept because the second
    // road deletes that folder later.
    struct {
        const char* road;
        const char* id;
        bool byTheTile;
        QString path;
    } roads[] = {
        { "deleted from its tile", "5A1B2C3D-0000-4E5F-8A9B-000000005151", true, {} },
        { "its folder deleted, then Apply", "5A1B2C3D-0000-4E5F-8A9B-000000005152", false, {} },
    };
    for (auto& road : roads) {
        road.path = localTemplate(QString::fromLatin1(road.road), QString::fromLatin1(road.id),
            R"({"name":"Paused","defaultAspectRatio":"16v9"})");
        ASSERT_FALSE(road.path.isEmpty());
        ASSERT_TRUE(QFile::copy(clipPath(), QFileInfo(road.path).dir().filePath(QStringLiteral("preview.mp4"))));
    }
    m_window = new CTNTemplateEditWindow;
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.data()));
    CTNTemplatePreviewPanel* browse = m_window->previewPanel();
    CTNPlayerPanel* player = browse->player();
    clickAsUser(browse->page()->localButton());
    // Both roads run in the same window, so the second also shows that a player emptied by the
    // first can load and play another preview.
    for (const auto& road : roads) {
        SCOPED_TRACE(road.road);
        const QString id = QString::fromLatin1(road.id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tileOf(id) && tileOf(id)->isInstalled(); }, 30000));
        clickAsUser(tileOf(id));
        // The clock and the picture are checked together: a running time alone would not prove
        // that a frame is on the display.
        ASSERT_TRUE(QTest::qWaitFor([&] { return player->currentTime() > 300000 && showsTheClip(player); }, 10000))
            << "the preview does not play";
        clickAsUser(player->playButton());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !player->isPlaying(); }, 5000));
        // The frame must still be there after the pause, or its absence at the end would prove
        // nothing.
        ASSERT_TRUE(showsTheClip(player));
        saveScreenshot(m_window.data(), QStringLiteral("paused before %1").arg(QLatin1String(road.road)));

        TNShownToasts toasts;
        if (road.byTheTile) {
            // A failed ASSERT inside the helper only leaves the helper; this wrapper ends the test
            // as well.
            ASSERT_NO_FATAL_FAILURE(deleteFromTheTile(tileOf(id)));
        } else {
            // The folder goes without the window being told, so the tile is still listed when
            // Apply is clicked.
            ASSERT_TRUE(QDir(QFileInfo(road.path).absolutePath()).removeRecursively());
            clickAsUser(browse->infoWidget()->applyButton());
            EXPECT_TRUE(toasts.texts().contains(QStringLiteral("This template has been deleted")));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return tileOf(id) == nullptr; }, 5000)) << "the tile stays";
        EXPECT_FALSE(browse->infoWidget()->detailsWidget()->isVisible());
        EXPECT_EQ(player->timeline(), nullptr) << "the player keeps the paused preview";
        EXPECT_FALSE(player->playButton()->isEnabled());
        EXPECT_EQ(player->duration(), 0);
        EXPECT_EQ(player->findChild<QLabel*>(QStringLiteral("label_12px_EDEDED"))->text(), QStringLiteral("Player"))
            << "the title still says a preview shows";
        // Polled rather than read once, since the display may be repainted later than the player's
        // state changes.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !showsTheClip(player); }, 5000)) << "the paused frame stays";
        saveScreenshot(m_window.data(), QString::fromLatin1(road.road));
    }
}

} // namespace
