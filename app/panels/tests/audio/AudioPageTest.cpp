// The clip panel's Audio page over a sound clip of a real timeline: volume dragged and keyframed,
// fades, a voice effect, a speed and the reset, each one undo step that gives the clip's sound
// back exactly.
#include "../clip/ClipEditPanelTesting.h"

#include "CTNAudioClip.h"
#include "CTNAudioClipFilter.h"
#include "CTNBaseItem.h"
#include "CTNDoubleSpinBox.h"
#include "CTNSlider.h"
#include "CTNSpinBox.h"

#include <QListWidget>

namespace {

// Drives a sound clip through the page's own controls and compares the clip before and after as
// text. The fixture selects the first clip of the first audio row, finds page controls by object
// name, and renders the clip's sound as one string. The tests take that string around a gesture,
// an undo and a redo, so equal strings mean the sound came back. Selection, needle and command
// history live in shared singletons, so the tests set or clear them where the outcome depends on
// them.
class AudioPageTest : public CTNClipEditPanelTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as selecting the sound uses the list and host.
        CTNClipEditPanelTest::SetUp();
        selectSound();
        ASSERT_TRUE(page()->isVisible());
        // Keyframes land at the clip's start.
        CTNEditPanelWidgetManager::getInstance()->setSelectedKeyframeTime(0);
    }
    CTNClipData* soundView() const
    {
        // Looked up on every call and never cached, so helpers read the row's current clip view
        // even after an undo or redo.
        return list->trackWidgetAt(firstRowOfKind(CTNTrackWidget::kAudioRow))->getClipDataByIndex(0);
    }
    CTNClip* sound() const { return soundView()->getModelClip(); }
    void selectSound()
    {
        CTNTimelineWidgetManager::getInstance()->clearSelection();
        CTNTimelineWidgetManager::getInstance()->addSelectedClipData(soundView());
        host->onClipClicked(soundView());
    }
    CTNAudioEditPanel* page() const { return panel()->pageAudio(); }
    template <typename Widget> Widget* pageControl(const char* name) const
    {
        // A wrong name is reported but does not end the test; the caller then gets null.
        auto* widget = page()->findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    CTNBaseItem* voiceTile(int row) const
    {
        // This local list hides the fixture's timeline list of the same name.
        auto* list = pageControl<QListWidget>("listWidget_Voice");
        return qobject_cast<CTNBaseItem*>(list->itemWidget(list->item(row)));
    }
    // What the user hears of the clip, and its whole snapshot.
    QString soundState() const
    {
        // The readable values form the first line and the snapshot follows after a newline; a
        // check below cuts the text at that newline for its failure message.
        QString text = QStringLiteral("gain=%1 fades=%2/%3 speed=%4 pitch=%5 voice=")
                           .arg(sound()->getVolumeGain())
                           .arg(sound()->getAudioFadeInDuration())
                           .arg(sound()->getAudioFadeOutDuration())
                           .arg(sound()->getSpeed())
                           .arg(sound()->isKeepAudioPitch());
        // Effect names are appended in index order, so a changed order shows up as a changed state
        // too.
        for (int index = 0; index < sound()->getAudioFxCount(); ++index)
            text += sound()->getAudioFxByIndex(index)->getName().toLower() + QLatin1Char(' ');
        VxFxKeyframeMap keyframes;
        if (const QSharedPointer<CTNAudioClipFilter> volume = sound()->getAudioVolumeFx())
            volume->getParamKeyframes("Left Gain", &keyframes);
        for (const auto& [time, value] : keyframes)
            text += QStringLiteral(" key@%1=%2").arg(time).arg(value.value.floatValue);
        // Comparing the snapshot's text as well catches differences in values not listed above.
        STNCopyData snapshot;
        CTNTrackWidget* row = soundView()->ownerTrack.data();
        EXPECT_TRUE(list->copy(row, *soundView(), &snapshot));
        return text + QLatin1Char('\n') + QString::fromUtf8(snapshot.xml);
    }
    // Fractions are of the slider's width: on a 200 pixel slider, 0.5 to 0.8 presses at 100 and
    // moves by 60, since the drag takes an offset rather than an end point.
    void dragSlider(QSlider* slider, double fromFraction, double toFraction)
    {
        const int y = slider->height() / 2;
        const QPoint from(int(slider->width() * fromFraction), y);
        dragAsUser(slider, from, QPoint(int(slider->width() * toFraction), y) - from);
    }
};

// A needle step shows the volume its keyframes give at the needle, and records nothing.
TEST_F(AudioPageTest, TheVolumeFollowsTheNeedleThroughItsKeyframes)
{
    const QSharedPointer<CTNAudioClipFilter> volume = sound()->getAudioVolumeFx();
    ASSERT_TRUE(volume);
    // Keyframe times are a thousand times finer than the needle's: 400000 here is the needle's 400
    // after the clip's in point.
    volume->setFloatValAtTime("Left Gain", 0.5, 0);
    volume->setFloatValAtTime("Left Gain", 1.5, 400000);
    soundView()->refreshKeyframes();
    // Starts from an empty history, so the final check sees only what the needle steps recorded.
    CTNCommandManager::instance()->clear();
    const struct {
        qint64 afterStart;
        int shown;
    } cases[] = { { 0, 50 }, { 400, 150 }, { 0, 50 } };
    // Going back to 0 at the end shows that the control follows the needle in both directions; a
    // gain of 0.5 reads as 50.
    for (const auto& row : cases) {
        CTNTimelineWidgetManager::getInstance()->m_needleTime = soundView()->inPoint + row.afterStart;
        host->onKeyframeChangeByOut();
        EXPECT_EQ(pageControl<CTNSpinBox>("spinBox_volum")->value(), row.shown) << row.afterStart;
    }
    CTNTimelineWidgetManager::getInstance()->m_needleTime = 0;
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
}

TEST_F(AudioPageTest, EachGestureOnTheSoundIsOneStepThatGivesItBackExactly)
{
    ASSERT_NE(qobject_cast<CTNAudioClip*>(sound()), nullptr);
    EXPECT_TRUE(pageControl<QWidget>("subTabContains")->isVisible()) << "a sound clip has a Speed page";
    // Order matters, because each gesture builds on the state left by the ones before: the second
    // volume drag needs the keyframe, and the reset needs the voice and fades to remove.
    const SGesture gestures[] = {
        { "volume dragged", [&] { dragSlider(pageControl<CTNSlider>("slider_volum"), 0.5, 0.8); },
            [&] {
                EXPECT_GT(sound()->getVolumeGain(), 1.4f);
                // The shown volume is the gain in percent, rounded to nearest: 1.456 gives 146.1,
                // cut to 146.
                EXPECT_EQ(pageControl<CTNSpinBox>("spinBox_volum")->value(), int(sound()->getVolumeGain() * 100 + 0.5));
            } },
        { "volume keyframed", [&] { clickAsUser(pageControl<CTNKeyFrameButton>("btn_keyFrame_volum")); },
            [&] { EXPECT_TRUE(soundState().contains("key@0=")); } },
        { "keyframed volume dragged", [&] { dragSlider(pageControl<CTNSlider>("slider_volum"), 0.5, 0.25); },
            [&] {
                // Matches by prefix, so a keyframe value such as 0.505 passes too and the drag
                // need not land on an exact pixel.
                EXPECT_TRUE(soundState().contains("key@0=0.5")) << qPrintable(soundState().section('\n', 0, 0));
                EXPECT_FALSE(saveScreenshot(host.get(), "volume-keyframe").isEmpty());
            } },
        { "fade in", [&] { drag("slider_fadeIn", 0.0, 0.3); },
            [&] { EXPECT_GT(sound()->getAudioFadeInDuration(), 1000000); } },
        { "fade out", [&] { drag("slider_fadeOut", 0.0, 0.2); },
            [&] { EXPECT_GT(sound()->getAudioFadeOutDuration(), 500000); } },
        { "voice effect", [&] { clickAsUser(voiceTile(1)); },
            [&] {
                // Guards the index below; a failure here leaves only this lambda, and the gesture
                // loop goes on.
                ASSERT_EQ(sound()->getAudioFxCount(), 1);
                EXPECT_EQ(sound()->getAudioFxByIndex(0)->getName().toLower(), "male voice");
            } },
        { "speed",
            [&] {
                // The speed slider sits on another sub-page, which must be showing before a mouse
                // drag can reach it.
                clickAsUser(pageControl<QPushButton>("btn_audioSpeed"));
                dragSlider(pageControl<CTNSlider>("slider_multiple"), 0.2, 0.4);
                EXPECT_FALSE(saveScreenshot(host.get(), "speed").isEmpty());
            },
            [&] { EXPECT_GT(sound()->getSpeed(), 1.5f); } },
        { "reset",
            [&] {
                clickAsUser(pageControl<QPushButton>("btn_audioBase"));
                clickAsUser(control<QPushButton>("btn_reset"));
            },
            [&] {
                EXPECT_EQ(sound()->getAudioFxCount(), 0);
                EXPECT_EQ(sound()->getAudioFadeInDuration(), 0);
                EXPECT_EQ(sound()->getAudioFadeOutDuration(), 0);
            } },
    };
    // Holds the state before the first gesture, then one more per gesture, so the last two entries
    // are always the states after and before the current one.
    QStringList states { soundState() };
    for (const SGesture& gesture : gestures) {
        SCOPED_TRACE(gesture.what);
        gesture.act();
        gesture.check();
        states << soundState();
        // Without a real change, the undo and redo comparisons would pass while proving nothing.
        ASSERT_NE(states.last().toStdString(), states.at(states.size() - 2).toStdString());
        CTNCommandManager::instance()->undo();
        EXPECT_EQ(soundState().toStdString(), states.at(states.size() - 2).toStdString());
        // The redo also puts the gesture back for the next one to build on.
        CTNCommandManager::instance()->redo();
        EXPECT_EQ(soundState().toStdString(), states.last().toStdString());
        selectSound();
    }
    // Every undo above was redone, so the history must hold one step per gesture, eight in all; a
    // drag that recorded each mouse move would exceed that.
    EXPECT_EQ(undoSteps(), int(std::size(gestures)));
    EXPECT_FALSE(saveScreenshot(host.get(), "base").isEmpty());
}

TEST_F(AudioPageTest, TheSameVoiceAgainChangesNothingAndAVideoClipHasNoSpeedPage)
{
    clickAsUser(voiceTile(2));
    ASSERT_EQ(undoSteps(), 1);
    const QString state = soundState();
    clickAsUser(voiceTile(2));
    EXPECT_EQ(soundState(), state);
    EXPECT_EQ(undoSteps(), 1);

    select();
    for (QToolButton* tab : panel()->findChildren<QToolButton*>())
        if (tab->text() == "Audio")
            clickAsUser(tab);
    // Checked first because a widget inside a hidden page also counts as not visible, which would
    // make the next check pass for the wrong reason.
    EXPECT_TRUE(page()->isVisible());
    EXPECT_FALSE(pageControl<QWidget>("subTabContains")->isVisible());
}

} // namespace
