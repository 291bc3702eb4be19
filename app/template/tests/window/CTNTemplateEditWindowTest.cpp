// Template mode's window: its preview page is the browse view, the engine's playback notices reach
// the player of the page the user is on, and its own title bar maximises, restores and moves it.
#include "CTNPlayerPanel.h"
#include "CTNTemplateEditWindow.h"
#include "CTNTemplatePreviewPanel.h"
#include "CTNTemplateWidgetManager.h"
#include "CTNTitlePushBtn.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TemplateBrowseTesting.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CTNTemplateEditWindowTest : public TemplateBrowseTest {
};

TEST_F(CTNTemplateEditWindowTest, PlaybackNoticesGoToThePlayerOfTheShownPage)
{
    QPointer<CTNTemplateEditWindow> window = new CTNTemplateEditWindow;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    ASSERT_EQ(window->pages()->currentWidget(), window->previewPanel());
    EXPECT_EQ(CTNTemplateWidgetManager::instance()->activePlayer, CTNTemplateWidgetManager::PreviewPlayer);

    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(clipPath(), folder.filePath(QStringLiteral("preview.mp4"))));
    emit CTNTemplateWidgetManager::instance()->signal_templateClicked(QJsonDocument(QJsonObject {
        { "uuid", "T1" }, { "srcPath", folder.filePath(QStringLiteral("T1.template")) }, { "name", "Beach" } })
                                                                          .toJson());
    CTNPlayerPanel* player = window->previewPanel()->player();
    ASSERT_NE(player->timeline(), nullptr);
    ASSERT_TRUE(player->isPlaying());
    window->onPlaybackTimelinePosition(nullptr, 200000);
    EXPECT_EQ(player->currentTime(), 200000);
    QTest::qWait(200);
    saveScreenshot(window.data(), QStringLiteral("template window preview"));

    // On the edit page the preview's player hears nothing more, and it was stopped.
    clickAsUser(window->editTab());
    EXPECT_EQ(CTNTemplateWidgetManager::instance()->activePlayer, CTNTemplateWidgetManager::TemplatePlayer);
    EXPECT_FALSE(player->isPlaying());
    window->onPlaybackTimelinePosition(nullptr, 300000);
    EXPECT_NE(player->currentTime(), 300000);
    clickAsUser(window->previewTab());
    EXPECT_EQ(CTNTemplateWidgetManager::instance()->activePlayer, CTNTemplateWidgetManager::PreviewPlayer);
    window->onPlaybackEOF(nullptr);
    EXPECT_FALSE(player->isPlaying());

    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window; }, 5000));
}

TEST_F(CTNTemplateEditWindowTest, TheTitleBarMaximisesRestoresAndMovesTheWindow)
{
    QPointer<CTNTemplateEditWindow> window = new CTNTemplateEditWindow;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isMaximized(); }, 5000));
    QWidget* title = window->findChild<QWidget*>(QStringLiteral("mainWidgettitle"));
    ASSERT_NE(title, nullptr);

    // A double click on the bar restores; the max button maximises again.
    doubleClickAsUser(title, QPoint(40, 20));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isMaximized(); }, 5000));
    clickAsUser(window->findChild<QWidget*>(QStringLiteral("btn_max")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->isMaximized(); }, 5000));
    clickAsUser(window->findChild<QWidget*>(QStringLiteral("btn_max")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isMaximized(); }, 5000));
    window->setGeometry(100, 100, 500, 400);
    QTest::qWait(50);

    // Dragged by its bar the window follows the cursor.
    const QPoint start = window->pos();
    dragAsUser(title, QPoint(40, 20), QPoint(30, 25));
    EXPECT_EQ(window->pos(), start + QPoint(30, 25));
    EXPECT_FALSE(window->isMaximized());
    saveScreenshot(window.data(), QStringLiteral("template window restored"));

    window->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window; }, 5000));
}

} // namespace
