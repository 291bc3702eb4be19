// The monitor's side of an aspect-ratio switch over a shown main timeline: the sizes of the
// ratios and of the original shape of every common kind of media, the question whether to copy
// the master timeline into a saved ratio, and the timeline panel's load of that ratio.
#include "CTNCommandManager.h"
#include "CTNEngineManager.h"
#include "CTNItemAction.h"
#include "CTNMsgDialog.h"
#include "CTNPlayerPanel.h"
#include "CTNPlayerWidgetManager.h"
#include "CTNRaioComboBox.h"
#include "CTNTimeline.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNVideoTrack.h"
#include "PreviewTesting.h"
#include "TNModalAnswer.h"
#include "TNPlayerPanelWiring.h"
#include "TNRatioTimelineSwitch.h"

#include <QDialog>
#include <QLabel>
#include <QSignalSpy>

namespace {

class RatioSwitchingTest : public PreviewTest {
protected:
    void TearDown() override
    {
        if (panel)
            panel->detachTimeline();
        panel.reset();
        PreviewTest::TearDown();
    }

    void showMonitorOf(const QStringList& media)
    {
        mainTimelineOf(media);
        panel = std::make_unique<CTNPlayerPanel>();
        panel->createGraphicsView();
        ASSERT_TRUE(VxShowLiveWindow(panel.get(), QSize(640, 480)));
        panel->setCurrentTimeline(timeline.data(), 0);
        panel->onTimelineTrackRefresh(timeline.data(), nullptr);
    }

    QSize timelineSize() const
    {
        CTNTimeline* shown = bridge()->getMainTimeline().data();
        return QSize(int(shown->getVideoResolution().width), int(shown->getVideoResolution().height));
    }

    std::unique_ptr<CTNPlayerPanel> panel;
};

// The original shape follows the main track's first clip, at most 720 on its short side past
// 1280 x 720, in even sizes; without a clip there is none, and choosing "original" leaves the
// timeline's size alone instead of sizing it to nothing.
TEST_F(RatioSwitchingTest, TheOriginalShapeOfEveryKindOfMedia)
{
    EXPECT_EQ(CTNPlayerPanel::getRatioSize(5), QSize(720, 1280));
    EXPECT_EQ(CTNPlayerPanel::getRatioSize(6), QSize(1680, 720));
    EXPECT_EQ(CTNPlayerPanel::getRatioSize(12), QSize(0, 0));
    const struct {
        const char* what;
        QString media;
        QSize original;
    } shapes[] = {
        { "1080p video", generatedVideo(QStringLiteral("full-hd.mp4"), 1920, 1080, false), QSize(1280, 720) },
        { "portrait video", portraitVideoPath(), QSize(720, 1280) },
        { "square still of a million pixels", stillPath(1000, 1000), QSize(720, 720) },
        { "odd still", stillPath(638, 359), QSize(640, 360) },
    };
    for (const auto& shape : shapes) {
        showMonitorOf({ shape.media });
        EXPECT_EQ(panel->getOriginalSize(), shape.original) << shape.what;
        panel->detachTimeline();
        panel.reset();
        list->loadTimeline(nullptr, false);
        bridge()->releaseMainTimeline();
        timeline.reset();
    }

    showMonitorOf({});
    EXPECT_FALSE(panel->getOriginalSize().isValid());
    chooseRatioAsUser(panel->ratioBox(), 0);
    EXPECT_EQ(timelineSize(), QSize(1280, 720));
}

// The shape of the shown timeline selects its entry, within 0.01; one that matches none selects
// the original shape. The first ratio becomes the project's default.
TEST_F(RatioSwitchingTest, TheTimelinesShapeSelectsItsEntry)
{
    showMonitorOf({ wideVideoPath() });
    EXPECT_EQ(panel->ratioBox()->currentIndex(), 1);
    EXPECT_EQ(bridge()->getDefaultRatio(), QStringLiteral("16v9"));
    EXPECT_EQ(panel->ratioBox()->masterIndex(), 1);
    ASSERT_TRUE(timeline->changeVideoSize(1600, 1000, 1));
    panel->syncRatioFromTimeline();
    EXPECT_EQ(panel->ratioBox()->currentIndex(), 0);
}

// A saved ratio whose layout differs from the master timeline's asks whether to copy the master
// into it: yes resizes the shown timeline, no loads the saved one through the timeline panel.
TEST_F(RatioSwitchingTest, ASavedRatioOfAnotherLayoutAsksFirst)
{
    showMonitorOf({ wideVideoPath(), wideVideoPath() });
    savePortraitRatio(QStringLiteral("9v16"), SVxRational { 25, 1 });
    QSignalSpy kept(CTNPlayerWidgetManager::getInstance(), &CTNPlayerWidgetManager::signal_updateTimelineData);
    QObject::connect(CTNPlayerWidgetManager::getInstance(), &CTNPlayerWidgetManager::signal_changeTimelineRatio,
        [&](const QString& ratio) { panel->setCurrentTimeline(switchToRatioTimeline(list.get(), ratio), 0); });

    QString asked;
    answerNextModal([&](QWidget* modal) {
        for (const QLabel* text : modal->findChildren<QLabel*>())
            asked += text->text();
        static_cast<QDialog*>(modal)->reject();
    });
    chooseRatioAsUser(panel->ratioBox(), 5);
    EXPECT_TRUE(asked.contains(QStringLiteral("do you want to copy master timeline?"))) << asked.toStdString();
    EXPECT_EQ(timelineSize(), QSize(720, 1280)) << "the saved 9:16 timeline is loaded";
    EXPECT_EQ(panel->timeline(), bridge()->getMainTimeline().data());
    EXPECT_EQ(bridge()->getCurrentRatio(), QStringLiteral("9v16"));
    ASSERT_GE(kept.count(), 1);
    EXPECT_EQ(kept.first().at(0).toString(), QStringLiteral("16v9"));
}

// A saved ratio of the same layout is loaded without a question; the switch empties the undo
// history, which would undo edits of another timeline.
TEST_F(RatioSwitchingTest, ASavedRatioOfTheSameLayoutLoadsAtOnce)
{
    showMonitorOf({ wideVideoPath() });
    ASSERT_TRUE(addVideoToMainRow(1, QStringLiteral("b")));
    ASSERT_TRUE(CTNCommandManager::instance()->canUndo());
    bridge()->saveRatioTimelineData(QStringLiteral("1v1"), timeline.data(), 0, {}, {});
    QSignalSpy loads(CTNPlayerWidgetManager::getInstance(), &CTNPlayerWidgetManager::signal_changeTimelineRatio);
    QSignalSpy kept(CTNPlayerWidgetManager::getInstance(), &CTNPlayerWidgetManager::signal_updateTimelineData);
    chooseRatioAsUser(panel->ratioBox(), 3);
    ASSERT_EQ(loads.count(), 1);
    EXPECT_EQ(loads.first().at(0).toString(), QStringLiteral("1v1"));
    ASSERT_EQ(kept.count(), 2);
    EXPECT_EQ(kept.last().at(0).toString(), QStringLiteral("1v1"));
    EXPECT_FALSE(kept.last().at(1).toBool());
    EXPECT_EQ(panel->timeline(), nullptr) << "the monitor waits for the loaded timeline";
    EXPECT_TRUE(panel->ratioBox()->row(3)->exists());
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
}

// A new ratio chosen while a ratio other than the default is shown reloads the default's timeline,
// which the timeline panel reports ready before it hands it to the monitor: the new shape goes to
// that timeline, and the ratio keeps it.
TEST_F(RatioSwitchingTest, ANewRatioAfterAnotherReshapesTheReloadedDefault)
{
    showMonitorOf({ wideVideoPath() });
    CTNPlayerWidgetManager* relay = CTNPlayerWidgetManager::getInstance();
    QObject::connect(CTNTimelineWidgetManager::getInstance(),
        &CTNTimelineWidgetManager::signal_finishCreateTimeSwitchRatio, panel.get(),
        &CTNPlayerPanel::onFinishedTimelineCrateAfterSwitchRatio);
    QObject::connect(relay, &CTNPlayerWidgetManager::signal_changeTimelineRatio,
        [&](const QString& ratio) { panel->setCurrentTimeline(switchToRatioTimeline(list.get(), ratio), 0); });
    // The main window's part: the shown timeline kept under the ratio.
    QObject::connect(relay, &CTNPlayerWidgetManager::signal_updateTimelineData, [&](const QString& ratio, bool copy) {
        if (copy)
            bridge()->saveRatioTimelineData(ratio, bridge()->getMainTimeline().data(), 0, {}, {});
    });
    const struct {
        int row;
        const char* name;
        QSize size;
    } switches[] = { { 5, "9v16", QSize(720, 1280) }, { 2, "4v3", QSize(960, 720) }, { 3, "1v1", QSize(720, 720) } };
    for (const auto& to : switches) {
        SCOPED_TRACE(to.name);
        chooseRatioAsUser(panel->ratioBox(), to.row);
        EXPECT_EQ(timelineSize(), to.size);
        EXPECT_EQ(panel->timeline(), bridge()->getMainTimeline().data()) << "the monitor shows the reshaped timeline";
        const QSharedPointer<CTNTimeline> kept = bridge()->createAspectRatioTimelineByData(
            QLatin1String(to.name), bridge()->getRatioTimelineData().value(QLatin1String(to.name)).projectXml);
        ASSERT_TRUE(kept);
        EXPECT_EQ(QSize(int(kept->getVideoResolution().width), int(kept->getVideoResolution().height)), to.size);
        bridge()->destroyVxsTimeline(kept.data());
    }
}

} // namespace
