// Which clips speech to caption takes from the panel, and what the user is told at once when it
// cannot start: nothing to recognise, or no speech service set up.
#include "CTNClipData.h"
#include "CTNReminderWidget.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "TNScreenshots.h"
#include "TimelinePanelTesting.h"

#include <QLabel>

namespace {

class TimelinePanelSpeechTest : public TimelinePanelTest {
protected:
    void SetUp() override
    {
        TimelinePanelTest::SetUp();
        showStartingTimeline();
    }
    // The texts of the toasts the panel shows.
    QStringList toasts() const
    {
        QStringList texts;
        for (const CTNReminderWidget* toast : panel->findChildren<CTNReminderWidget*>())
            if (toast->isVisible())
                for (const QLabel* label : toast->findChildren<QLabel*>())
                    texts << label->text();
        return texts;
    }
    CTNTrackWidget* rowOfKind(int kind) const { return list->trackWidgetAt(firstRowOfKind(kind)); }
};

TEST_F(TimelinePanelSpeechTest, TakesTheSelectedMediaElseTheCurrentMediaRowsClips)
{
    CTNTimelineCaption* caption = timeline->addCaption(QStringLiteral("字"), 0, 500000, false, QString());
    ASSERT_TRUE(caption);
    CTNTrackWidget* captionRow
        = putItemInNewRow(CTNTrackWidget::kCaptionRow, STNClipViewFields::kFirstCaption, *caption);
    CTNTrackWidget* audio = rowOfKind(CTNTrackWidget::kAudioRow);
    ASSERT_TRUE(audio);

    // A caption and an audio clip selected: only the clip.
    state()->addSelectedClipData(captionRow->getClipDataByIndex(0));
    state()->addSelectedClipData(audio->getClipDataByIndex(0));
    EXPECT_EQ(panel->identifyClipDatas(), QList<CTNClipData*>({ audio->getClipDataByIndex(0) }));
    ASSERT_EQ(panel->identifyClips().size(), 1);
    EXPECT_EQ(panel->identifyClips().first(), audio->getClipDataByIndex(0)->getModelClip());

    // Nothing selected: the current row's clips in row order, a media row's only.
    panel->clearClipSelection();
    list->setCurrentTrackWidget(list->mainTrackWidget());
    const QList<CTNClipData*> main = panel->identifyClipDatas();
    ASSERT_EQ(main.size(), list->mainTrackWidget()->getClipCount());
    for (int index = 0; index < main.size(); ++index)
        EXPECT_EQ(main[index], list->mainTrackWidget()->getClipDataByIndex(index));
    list->setCurrentTrackWidget(captionRow);
    EXPECT_TRUE(panel->identifyClipDatas().isEmpty());
}

TEST_F(TimelinePanelSpeechTest, SaysAtOnceWhyNothingStarts)
{
    panel->clearClipSelection();
    list->setCurrentTrackWidget(nullptr);
    panel->onIdentifyCaption(false);
    EXPECT_TRUE(toasts().contains(QStringLiteral("Please select audio and video clips or tracks!")))
        << toasts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(panel->isIdentifying());
    qDeleteAll(panel->findChildren<CTNReminderWidget*>());

    // No speech service is set up here: the user hears so before any sound is converted.
    list->setCurrentTrackWidget(list->mainTrackWidget());
    panel->onIdentifyCaption(true);
    EXPECT_TRUE(toasts().contains(QStringLiteral("The speech service is not configured")))
        << toasts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(panel->isIdentifying());
    // The toast is a window of its own over the panel.
    for (CTNReminderWidget* toast : panel->findChildren<CTNReminderWidget*>())
        if (toast->isVisible())
            saveScreenshot(toast, QStringLiteral("speech service not configured"));
}

} // namespace
