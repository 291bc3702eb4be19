// Template mode's window as the engine's callback: its preview page is the browse view, and the
// playback notices reach the player of the page the user is on, as the template relay names it.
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

class CTNTemplateEditWindowNoticesTest : public TemplateBrowseTest { };

TEST_F(CTNTemplateEditWindowNoticesTest, PlaybackNoticesGoToThePlayerOfTheShownPage)
{
    QPointer<CTNTemplateEditWindow> window = new CTNTemplateEditWindow;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
    ASSERT_EQ(window->pages()->currentWidget(), window->previewPanel());
    EXPECT_EQ(CTNTemplateWidgetManager::instance()->activePlayer, CTNTemplateWidgetManager::PreviewPlayer);

    QTemporaryDir folder;
    ASSERT_TRUE(QFile::copy(clipPath(), folder.filePath(QStringLiteral("preview.mp4"))));
    emit CTNTemplateWidgetManager::instance()->signal_templateClicked(QJsonDocument(
        QJsonObject { { "uuid", "T1" }, { "srcPath", folder.filePath(QStringLiteral("T1.template")) },
            { "name", "Beach" } }).toJson());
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

} // namespace
