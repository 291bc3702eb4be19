// The timeline panel over a timeline of generated, numbered clips (main row m, r, t of two seconds
// each, d on a video row from 0.5 s to 1.5 s, s on an audio row from 0 to 1.5 s), driven as a user
// drives it: three copied items pasted, a clip trimmed to the needle and reversed (the export
// shows its frames backwards; reversing back gives its trim window again), an easing curve set
// between two keyframes, another aspect ratio, template state entered and left and a material
// reloaded; a screenshot after each step.
#include "CTNAudioTrack.h"
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCommandManager.h"
#include "CTNCursorComboBox.h"
#include "CTNEngineManager.h"
#include "CTNIconPushBtn.h"
#include "CTNPlayerWidgetManager.h"
#include "CTNTimeLineRuler.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "ModelTesting.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TimelinePanelTesting.h"

#include <QMenu>
#include <QSignalSpy>

#include <vector>

namespace {

constexpr std::int64_t kFrameUs = 40000;
constexpr int kFrames = 50;

class TimelinePanelTimelinesRoadTest : public TimelinePanelTest {
protected:
    void SetUp() override
    {
        TimelinePanelTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(createEmptyTimeline());
        // Numbered frames at the size of the export, so that it keeps every pixel.
        ASSERT_TRUE(timeline->changeVideoSize(640, 360, 0));
        numbered = generatedVideo(QStringLiteral("numbered.mp4"), 640, 360, false);
        ASSERT_TRUE(appendNamedClips(*timeline->getVideoTrackByIndex(1), numbered, { "m", "r", "t" }));
        CTNVideoTrack* overlay = timeline->appendVideoTrack();
        ASSERT_NE(overlay->addClip(videoPath(), 500000, 0, 1000000, QString(), QString(), QString(), "d"), nullptr);
        CTNAudioTrack* audio = timeline->appendAudioTrack();
        ASSERT_NE(audio->addClip(soundPath(), 0, 0, 1500000, QString(), QString(), QString(), "s"), nullptr);
        panel->setTimeline(timeline.data());
        panel->setScrollLengthFromDuration(6000000);
        panel->resetZoom();
        QTest::qWait(20);
        ASSERT_TRUE(rowsAgreeWithModel());
    }
    void TearDown() override
    {
        state()->m_templateEditMode = false;
        TimelinePanelTest::TearDown();
    }

    CTNTrackWidget* rowOfKind(int kind) const { return list->trackWidgetAt(firstRowOfKind(kind)); }
    CTNTrackWidget* mainRowWidget() const { return list->mainTrackWidget(); }
    QPoint onRow(CTNTrackWidget* row, std::int64_t time) const
    {
        return list->viewport()->mapFromGlobal(
            row->mapToGlobal(QPoint(state()->timeToRowX(time), row->height() / 2)));
    }
    // A press and release on the item at the time selects it.
    CTNClipData* clickItem(CTNTrackWidget* row, std::int64_t time)
    {
        clickAsUser(list->viewport(), onRow(row, time));
        QTest::qWait(10);
        return list->getCurrentClipData();
    }
    void clickRuler(std::int64_t time)
    {
        clickAsUser(find<CTNTimeLineRuler>("ruler"), QPoint(state()->timeToX(time), 14));
        QTest::qWait(10);
    }
    QMenu* rightClick(std::int64_t time, CTNTrackWidget* row)
    {
        moveMouseAsUser(list->viewport(), onRow(row, time));
        emit list->rightButtonClicked(time, row);
        QTest::qWait(20);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    void choose(QMenu* menu, const QString& entry)
    {
        ASSERT_NE(menu, nullptr) << entry.toStdString();
        for (QAction* action : menu->actions())
            if (action->data().toString() == entry) {
                ASSERT_TRUE(action->isEnabled()) << entry.toStdString();
                clickAsUser(menu, menu->actionGeometry(action).center());
                QTest::qWait(20);
                return;
            }
        ADD_FAILURE() << "no entry " << entry.toStdString();
    }
    int mediaClipCount() const
    {
        int count = 0;
        for (const CTNTrack* track : mediaTracks())
            count += track->getClipCount();
        return count;
    }
    CTNIconPushBtn* button(const char* name) const { return find<CTNIconPushBtn>(name); }
    CTNVideoClip* mainClip(int index) const
    {
        return qobject_cast<CTNVideoClip*>(timeline->getVideoTrackByIndex(1)->getClipByIndex(index));
    }

    QString numbered;
};

TEST_F(TimelinePanelTimelinesRoadTest, PasteTrimReverseCurveRatioTemplateAndReload)
{
    saveScreenshot(panel.get(), "timelines-loaded");
    CTNCommandManager* history = CTNCommandManager::instance();

    // Three items copied through the clip menu and pasted through the paste menu, each one edit.
    const struct {
        int rowKind;
        std::int64_t time;
        const char* name;
    } copies[] = { { CTNTrackWidget::kMainRow, 1000, "m" }, { CTNTrackWidget::kVideoRow, 1000, "d" },
        { CTNTrackWidget::kAudioRow, 700, "s" } };
    int steps = 0;
    for (const auto& copy : copies) {
        SCOPED_TRACE(copy.name);
        CTNTrackWidget* row = rowOfKind(copy.rowKind);
        CTNClipData* picked = clickItem(row, copy.time);
        ASSERT_NE(picked, nullptr);
        ASSERT_EQ(picked->displayName, QLatin1String(copy.name));
        choose(rightClick(copy.time, row), QStringLiteral("Copy"));
        panel->clearClipSelection();
        emit state()->signalClipClicked(nullptr);
        const int before = mediaClipCount();
        choose(rightClick(5000, rowOfKind(copy.rowKind)), QStringLiteral("Paste"));
        EXPECT_EQ(mediaClipCount(), before + 1);
        EXPECT_TRUE(rowsAgreeWithModel());
        ++steps;
        saveScreenshot(panel.get(), (std::string("timelines-pasted-") + copy.name).c_str());
    }
    // The copy of m went to the main row's end.
    ASSERT_EQ(mainRowWidget()->getClipCount(), 4);
    EXPECT_EQ(mainRowWidget()->getClipDataByIndex(3)->displayName, QStringLiteral("m"));
    for (int step = 0; step < steps; ++step)
        ASSERT_NE(history->undo(), nullptr);
    EXPECT_EQ(mainRowWidget()->getClipCount(), 3);
    for (int step = 0; step < steps; ++step)
        ASSERT_NE(history->redo(), nullptr);
    EXPECT_TRUE(rowsAgreeWithModel());

    // Clip r (2 s to 4 s) trimmed at its end to the needle.
    clickRuler(3500);
    CTNClipData* r = clickItem(mainRowWidget(), 2500);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->displayName, QStringLiteral("r"));
    const std::int64_t needle = panel->needleTime() / 1000;
    ASSERT_GT(needle, 3000);
    ASSERT_LT(needle, 4000);
    panel->trimClipToNeedle(false);
    EXPECT_EQ(mainClip(1)->getTrimOut(), (needle - 2000) * 1000);
    EXPECT_EQ(mainRowWidget()->getClipDataByIndex(2)->inPoint, needle);
    EXPECT_TRUE(rowsAgreeWithModel());
    saveScreenshot(panel.get(), "timelines-trimmed-to-needle");

    // Reversed through the toolbar: the trim window is mirrored and the frames come backwards.
    const std::int64_t trimOut = mainClip(1)->getTrimOut();
    clickItem(mainRowWidget(), 2500);
    ASSERT_TRUE(button("btn_upend")->isEnabled());
    QSignalSpy shown(panel.get(), &CTNTimeLineWidget::setCurrentTimeline);
    clickAsUser(button("btn_upend"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return mainClip(1)->getFilePath() == mainClip(1)->getReversePath(); }, 10000))
        << qPrintable(mainClip(1)->getFilePath());
    // The monitor is shown the reversed clip's frame at the needle without the user seeking.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last().at(1).toLongLong(), state()->m_needleTime * 1000);
    const std::int64_t trimIn = mainClip(1)->getTrimIn();
    EXPECT_EQ(trimIn, 2000000 - trimOut);
    EXPECT_TRUE(rowsAgreeWithModel());
    saveScreenshot(panel.get(), "timelines-reversed");
    ASSERT_EQ(bridge()->setStreamingContextCallback(&callback), 0);
    const QString file = exported(QStringLiteral("reversed.mp4"));
    std::vector<int> numbers;
    for (const std::int64_t offset : { 100000, 500000, 900000 }) {
        const int number = frameNumberAt(file, 2000000 + offset);
        const int expected = int((2000000 - (trimIn + offset)) / kFrameUs);
        EXPECT_NEAR(number, expected, 1) << offset;
        EXPECT_LT(number, kFrames);
        numbers.push_back(number);
    }
    EXPECT_GT(numbers.front(), numbers.back());
    clickItem(mainRowWidget(), 2500);
    clickAsUser(button("btn_upend"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return mainClip(1)->getFilePath() == numbered; }, 10000))
        << qPrintable(mainClip(1)->getFilePath());
    EXPECT_EQ(mainClip(1)->getTrimIn(), 0);
    EXPECT_EQ(mainClip(1)->getTrimOut(), trimOut);
    saveScreenshot(panel.get(), "timelines-reversed-back");

    // An easing curve between two keyframes of m, set where the needle stands between them.
    CTNVideoClipFilter* fx = mainClip(0)->getPropertyVideoFx();
    fx->setFloatValAtTime("Opacity", 1.0, 0);
    fx->setFloatValAtTime("Opacity", 0.0, 800000);
    CTNClipData* m = clickItem(mainRowWidget(), 1000);
    ASSERT_NE(m, nullptr);
    m->refreshKeyframes();
    clickRuler(400);
    ASSERT_TRUE(QMetaObject::invokeMethod(panel.get(), "setKeyframeCurve", Q_ARG(QString, QStringLiteral("slowly in"))));
    QPointF first;
    QPointF second;
    ASSERT_TRUE(fx->getKeyFrameControlPoint("Opacity", 0, &first, &second));
    EXPECT_EQ(second, QPointF(400000, 1.0));
    ASSERT_TRUE(fx->getKeyFrameControlPoint("Opacity", 800000, &first, &second));
    EXPECT_EQ(first, QPointF(800000, 0.5));
    saveScreenshot(panel.get(), "timelines-curve-preset");

    // Another aspect ratio: its saved timeline becomes the panel's and the rows'.
    ASSERT_TRUE(timeline->changeVideoSize(720, 720, 1));
    bridge()->saveRatioTimelineData(QStringLiteral("1v1"), timeline.data(), 0, {}, {});
    QSignalSpy switched(panel.get(), &CTNTimeLineWidget::setCurrentTimeline);
    emit CTNPlayerWidgetManager::getInstance()->signal_changeTimelineRatio(QStringLiteral("1v1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return switched.count() > 0; }, 10000));
    timeline = bridge()->getMainTimeline();
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(panel->currentTimeline(), timeline.data());
    ASSERT_EQ(switched.count(), 1);
    EXPECT_EQ(switched.first().at(0).value<CTNTimeline*>(), timeline.data());
    EXPECT_EQ(bridge()->getCurrentRatio(), QStringLiteral("1v1"));
    EXPECT_EQ(mainRowWidget()->getClipCount(), 4);
    EXPECT_TRUE(rowsAgreeWithModel());
    EXPECT_TRUE(state()->m_snapEnabled);
    saveScreenshot(panel.get(), "timelines-ratio-switched");

    // Template state locks the editing buttons, undo and redo too; leaving it gives the selected
    // video clip's buttons back at once.
    CTNIconPushBtn* undo = button("btn_undo");
    ASSERT_TRUE(history->canUndo());
    clickItem(mainRowWidget(), 1000);
    state()->m_templateEditMode = true;
    state()->clearSelection();
    panel->applyTemplateState();
    EXPECT_TRUE(panel->isTemplateState());
    for (const char* name : { "btn_undo", "btn_redo", "btn_splite", "btn_copy", "btn_del", "btn_freeze", "btn_mirror",
             "btn_rotate", "btn_trim", "btn_upend", "btn_magnetSwitch", "btn_hoverLineSwitch" })
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_FALSE(find<CTNCursorComboBox>("cursorComboBox")->isEnabled());
    saveScreenshot(panel.get(), "timelines-template-state");
    state()->m_templateEditMode = false;
    CTNClipData* picked = clickItem(mainRowWidget(), 1000);
    ASSERT_NE(picked, nullptr);
    panel->applyTemplateState();
    for (const char* name : { "btn_trim", "btn_mirror", "btn_rotate", "btn_upend", "btn_magnetSwitch" })
        EXPECT_TRUE(button(name)->isEnabled()) << name;
    EXPECT_TRUE(find<CTNCursorComboBox>("cursorComboBox")->isEnabled());
    EXPECT_FALSE(undo->isEnabled()) << "the next recorded edit enables undo";
    saveScreenshot(panel.get(), "timelines-template-left");

    // A picture reloaded for the material m and t were made from: both become picture clips.
    for (int index : { 0, 2 })
        mainClip(index)->setAttachment(QStringLiteral("oriPath"), numbered);
    STNAssetItemInfo picture;
    picture.type = ITEM_IMAGE;
    picture.filePath = picturePath();
    picture.displayName = QStringLiteral("still");
    QSignalSpy references(panel.get(), &CTNTimeLineWidget::signalAssetRefCountChanged);
    panel->reloadAsset(&picture, numbered);
    for (int index : { 0, 2 }) {
        SCOPED_TRACE(index);
        EXPECT_EQ(mainClip(index)->getFilePath(), picturePath());
        EXPECT_TRUE(mainClip(index)->getAttachment(QStringLiteral("oriPath")).isEmpty());
        EXPECT_EQ(mainClip(index)->getDisplayName(), QStringLiteral("still"));
        const CTNClipData* view = mainRowWidget()->getClipDataByIndex(index);
        EXPECT_TRUE(view->isImage);
        EXPECT_EQ(view->filePath, picturePath());
    }
    EXPECT_EQ(mainClip(1)->getFilePath(), numbered) << "a clip of no reloaded material";
    EXPECT_FALSE(mainRowWidget()->getClipDataByIndex(1)->isImage);
    ASSERT_EQ(references.count(), 1);
    EXPECT_TRUE(references.first().at(0).toStringList().contains(picturePath()));
    clickItem(mainRowWidget(), 1000);
    EXPECT_FALSE(button("btn_upend")->isEnabled()) << "a picture plays no other way";
    EXPECT_TRUE(rowsAgreeWithModel());
    // The picture's thumbnail is loaded on a worker; the rows repaint when it arrives.
    for (int wait = 0; wait < 300 && state()->getImageThumbnail(picturePath()).isNull(); ++wait)
        QTest::qWait(10);
    QTest::qWait(20);
    saveScreenshot(panel.get(), "timelines-material-reloaded");
}

TEST_F(TimelinePanelTimelinesRoadTest, ANewTimelineOfASizeAndAnEmptyRatioLeaveTheRowsEmptyAndTheZoomControlsAsTheyWere)
{
    auto* slider = find<QWidget>("rulerSlider");
    auto* cursor = find<QWidget>("cursorComboBox");
    const bool sliderEnabled = slider->isEnabled();
    const bool cursorEnabled = cursor->isEnabled();
    QSignalSpy shown(panel.get(), &CTNTimeLineWidget::setCurrentTimeline);
    panel->onCreateRatioTimeline(QPoint(720, 1280));
    timeline = bridge()->getMainTimeline();
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getVideoResolution().width, 720u);
    EXPECT_EQ(timeline->getVideoResolution().height, 1280u);
    // The preview hears of the new timeline (and again from the refresh after the rows are made).
    ASSERT_FALSE(shown.isEmpty());
    for (const QList<QVariant>& call : shown)
        EXPECT_EQ(call.at(0).value<CTNTimeline*>(), timeline.data());
    EXPECT_EQ(panel->currentTimeline(), timeline.data());
    EXPECT_EQ(mainRowWidget()->getClipCount(), 0);
    EXPECT_EQ(panel->scrollLength(), 44100);
    EXPECT_TRUE(state()->isAllTracksEmpty());
    saveScreenshot(panel.get(), "timelines-new-portrait");

    // The empty timeline saved as a ratio and switched to: still nothing in the rows.
    bridge()->saveRatioTimelineData(QStringLiteral("9v16"), timeline.data(), 0, {}, {});
    emit state()->signal_changeTimelineRatio(QStringLiteral("9v16"));
    timeline = bridge()->getMainTimeline();
    EXPECT_EQ(panel->currentTimeline(), timeline.data());
    EXPECT_EQ(mainRowWidget()->getClipCount(), 0);
    EXPECT_EQ(list->rowCount(), 3);
    EXPECT_EQ(slider->isEnabled(), sliderEnabled);
    EXPECT_EQ(cursor->isEnabled(), cursorEnabled);
    EXPECT_EQ(bridge()->getCurrentRatio(), QStringLiteral("9v16"));
    saveScreenshot(panel.get(), "timelines-empty-ratio");
}

} // namespace
