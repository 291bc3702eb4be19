// The template edit panel as the edit window shows it: a template applied through the relay gets
// its slots and its player, and an asset added from the asset page fills the selected slot and
// shows in the clip monitor.
#include "CTNTemplateEditPanel.h"
#include "BridgeTesting.h"
#include "CTNBrowserSignalStation.h"
#include "CTNClipPlayerPanel.h"
#include "CTNPlayerPanel.h"
#include "CTNTemplateClipHolderItem.h"
#include "CTNTemplateTimeLineWidget.h"
#include "CTNTemplateWidgetManager.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNTemplateRatioFlag.h"
#include "TNUserInput.h"
#include "TemplateBrowseTesting.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Runs the panel on the test bridge with one fillable template installed. The look and the panel
// are optionals so that they can be built after the bridge is up and taken down in a chosen order
// before it goes.
class TemplateEditPanelTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        // Registering the type under this name lets signals that carry an int64_t be queued;
        // without it Qt drops such a queued call with a warning.
        qRegisterMetaType<int64_t>("int64_t");
        look.emplace();
        // The template is installed before the panel exists, because the tests apply it by its id
        // alone.
        ASSERT_EQ(installTemplateAndWait(*bridge(), writeFillableTemplate(downloads.path())), kFillableTemplateId);
        panel.emplace();
        panel->resize(1280, 720);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&*panel));
    }

    void TearDown() override
    {
        // The panel goes first because its players still show the timelines released below. The
        // two shared instances follow, so the next test starts without their state, and the
        // bridge's own teardown comes last.
        panel.reset();
        CTNTemplateWidgetManager::destroyInstance();
        CTNBrowserSignalStation::destroyInstance();
        bridge()->releasePreviewTimeline();
        bridge()->releaseTemplateTimeline();
        look.reset();
        BridgeTest::TearDown();
    }

    std::optional<TNProgramLook> look;
    QTemporaryDir downloads;
    std::optional<CTNTemplateEditPanel> panel;
};

TEST_F(TemplateEditPanelTest, AnAppliedTemplateIsFilledFromTheAssetPage)
{
    // A reversed copy of an earlier template waits in its folder.
    const QString reversed = CTNEngineManager::getTemplateExportDir() + QStringLiteral("/reverseFile");
    ASSERT_TRUE(QDir().mkpath(reversed));
    // The temporary QFile closes at the end of the statement and leaves an empty file behind for
    // the apply to clear away.
    QFile(reversed + QStringLiteral("/old.mp4")).open(QIODevice::WriteOnly);

    // The checks that follow do not wait, so they rely on the panel handling this signal before
    // emit returns.
    emit CTNTemplateWidgetManager::instance()->signal_templateApply(
        kFillableTemplateId, QStringLiteral("16v9"), QStringLiteral("Fill"), true);
    EXPECT_EQ(panel->templateId, kFillableTemplateId);
    EXPECT_EQ(CTNTemplateWidgetManager::instance()->currentTemplateId, kFillableTemplateId);
    ASSERT_TRUE(bridge()->getTemplateTimeline());
    EXPECT_EQ(panel->templatePlayer()->timeline(), bridge()->getTemplateTimeline().data());
    // Applying empties the folder but leaves the folder itself in place.
    EXPECT_TRUE(QDir(reversed).exists());
    EXPECT_TRUE(QDir(reversed).isEmpty());
    CTNTemplateTimeLineWidget* slotsWidget = panel->timelineWidget();
    // The current slot may be set only after events have run, so this is waited for, unlike the
    // checks above.
    ASSERT_TRUE(QTest::qWaitFor([slotsWidget] { return slotsWidget->currentItem() != nullptr; }));
    EXPECT_FALSE(panel->allFootagesFilled());
    EXPECT_FALSE(panel->clipPlayer()->isVisible());

    const QString clip = downloads.filePath(QStringLiteral("clip.mp4"));
    // No slot is picked by hand: the asset goes to the slot that became current after the apply.
    // That one asset takes allFootagesFilled from false to true.
    ASSERT_TRUE(addQuarterClipAsset(clip));
    EXPECT_TRUE(panel->clipPlayer()->isVisible());
    EXPECT_TRUE(slotsWidget->currentItem()->isFilled());
    EXPECT_EQ(slotsWidget->currentItem()->filePath(), clip);
    EXPECT_TRUE(panel->allFootagesFilled());
    EXPECT_NE(panel->clipPlayer()->timeline(), nullptr);
    saveScreenshot(&*panel, "filled");

    // Applying again starts the slots afresh.
    emit CTNTemplateWidgetManager::instance()->signal_templateApply(
        kFillableTemplateId, QStringLiteral("16v9"), QStringLiteral("Fill"), true);
    EXPECT_FALSE(panel->allFootagesFilled());
}

// The first fragment of the table found in the name wins, which a name holding another one shows;
// the search is case-sensitive.
TEST_F(TemplateEditPanelTest, TheTemplatePlaysFullScreenAndComesBack)
{
    emit CTNTemplateWidgetManager::instance()->signal_templateApply(
        kFillableTemplateId, QStringLiteral("9v16"), QStringLiteral("Fill"), true);
    // The address is kept to show that full screen plays this same timeline and that the small
    // player has it again afterwards.
    CTNTimeline* timeline = bridge()->getTemplateTimeline().data();
    ASSERT_NE(timeline, nullptr);
    auto* enlarge = panel->templatePlayer()->findChild<QWidget*>(QStringLiteral("btnFullScreen"));
    ASSERT_NE(enlarge, nullptr);
    ASSERT_TRUE(enlarge->isEnabled());
    clickAsUser(enlarge);
    // A QPointer turns null when the player is deleted, which the last check of this test waits
    // for.
    QPointer<CTNPlayerPanel> fullScreen = panel->fullScreenPlayer();
    ASSERT_FALSE(fullScreen.isNull());
    EXPECT_TRUE(fullScreen->isVisible());
    EXPECT_EQ(fullScreen->timeline(), timeline);
    EXPECT_EQ(CTNTemplateWidgetManager::instance()->activePlayer, int(CTNTemplateWidgetManager::FullScreenPlayer));

    saveScreenshot(fullScreen, "full-screen");
    typeKeyAsUser(fullScreen, Qt::Key_Escape);
    // The panel lets go of the player at once, while the widget itself may live until events have
    // run; that is why its deletion is waited for below.
    EXPECT_EQ(panel->fullScreenPlayer(), nullptr);
    EXPECT_EQ(panel->templatePlayer()->timeline(), timeline);
    EXPECT_EQ(CTNTemplateWidgetManager::instance()->activePlayer, int(CTNTemplateWidgetManager::TemplatePlayer));
    EXPECT_TRUE(QTest::qWaitFor([&fullScreen] { return fullScreen.isNull(); }));
}

TEST(TemplateRatioFlagTest, ARatioNameFindsItsFlagByTheFirstFragmentItContains)
{
    // "11v1" holds the fragment "1v1" and so gets 2. "5v4" and "square" hold no known fragment,
    // "9V16" differs by its capital letter, and all of them fall back to 1, the flag of 16v9.
    const struct {
        const char* name;
        int flag;
    } cases[] = { { "21v9", 512 }, { "9v21", 1024 }, { "16v9", 1 }, { "1v1", 2 }, { "9v16", 4 }, { "2d39v1", 128 },
        { "2d55v1", 256 }, { "7v6", 4096 }, { "11v1", 2 }, { "5v4", 1 }, { "9V16", 1 }, { "", 1 }, { "square", 1 } };
    for (const auto& c : cases)
        EXPECT_EQ(TNTemplateRatioFlag(QLatin1String(c.name)), c.flag) << c.name;
}

TEST(TemplateRatioFlagTest, FlagsNameTheirRatiosAndTheNamesFindTheirFlagsAgain)
{
    // Bits 0 to 12 give the flags 1 to 4096, each of which must survive the way to its name and
    // back.
    for (int bit = 0; bit < 13; ++bit)
        EXPECT_EQ(TNTemplateRatioFlag(aspectRatioName(1 << bit)), 1 << bit) << bit;
    EXPECT_EQ(aspectRatioName(3), "16v9") << "two flags are no one ratio";
    // 1 << 13 is the first value past the last known flag and gets the fallback name.
    EXPECT_EQ(aspectRatioName(1 << 13), "16v9");
    // The names come in the order of the bits, lowest first; unlike the single name, an empty set
    // of flags gives an empty list and no fallback.
    EXPECT_EQ(aspectRatioNames(1 | 4 | 4096), QStringList({ "16v9", "9v16", "7v6" }));
    EXPECT_TRUE(aspectRatioNames(0).isEmpty());
}

} // namespace
