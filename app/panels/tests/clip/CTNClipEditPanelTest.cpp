// The clip panel's Base sub-page over the rows of a real timeline: each gesture on a control goes
// live to the clip and ends as one undo step that gives back the clip's snapshot exactly.
#include "ClipEditPanelTesting.h"

#include <QDoubleSpinBox>

namespace {

// The rows run in order on the same clip and lean on each other: the opacity row expects the 24
// left by the zoom row, and the reset row has the changes of the rows before it to take back.
TEST_F(CTNClipEditPanelTest, EachGestureIsOneUndoStepThatGivesTheClipBackExactly)
{
    // Collects the operation code of each bounding signal. The count shows how often the clip was
    // updated during a gesture, the last entry which kind of change came last.
    QList<int> bounding;
    QObject::connect(panel(), &CTNClipEditPanel::signalClipBoundingChange, panel(),
        [&bounding](CTNVideoClip*, EDITOPERATION op) { bounding << op; });
    EXPECT_FALSE(saveScreenshot(host.get(), "base").isEmpty());

    // Each row pairs an action with the check that must hold after it. The lambdas capture by
    // reference and run only inside runThrough, so they read the clip as it is then, not as it was
    // when the table was built.
    const SGesture gestures[] = {
        { "rotation drag", [&] { drag("slider_rotation", 0.1, 0.5); },
            [&] {
                // Only the sign is checked, because the exact angle depends on how wide the slider
                // is laid out in pixels.
                EXPECT_GT(transform()->getFloatVal("Rotation"), 0);
                EXPECT_GT(bounding.count(), 1) << "every step of the drag goes live";
                EXPECT_EQ(bounding.last(), 23);
            } },
        { "zoom drag", [&] { drag("slider_zoom", 0.1, 0.3); },
            [&] {
                EXPECT_NE(transform()->getFloatVal("Scale X"), 1);
                // One slider drives both axes, so the two scales must stay equal and the picture
                // keeps its proportions.
                EXPECT_DOUBLE_EQ(transform()->getFloatVal("Scale Y"), transform()->getFloatVal("Scale X"));
                EXPECT_EQ(bounding.last(), 24);
            } },
        { "opacity drag", [&] { drag("slider_opacity", 0.6, 0.2); },
            [&] {
                EXPECT_LT(transform()->getFloatVal("Opacity"), 1);
                EXPECT_EQ(bounding.last(), 24) << "opacity keeps the last geometric operation";
            } },
        { "typed position",
            [&] {
                auto* box = control<CTNSpinBox>("spinbox_X");
                QTest::mouseClick(box->findChild<QLineEdit*>(), Qt::LeftButton);
                box->setFocus();
                // Selecting the whole text first lets the typed digits replace the shown value;
                // otherwise 120 would be inserted into it. Return then commits the entry.
                box->selectAll();
                QTest::keyClicks(box, "120");
                QTest::keyClick(box, Qt::Key_Return);
            },
            [&] {
                EXPECT_DOUBLE_EQ(transform()->getFloatVal("Trans X"), 120);
                EXPECT_EQ(bounding.last(), 27);
            } },
        { "crop transform mode", [&] { control<CTNComboBox>("comboBox_transfromMode")->setCurrentIndex(1); },
            [&] {
                // The mode is spread over three places that must change together: two parameters
                // of the transform effect and the crop flag of the shared widget manager.
                EXPECT_EQ(transform()->getIntVal("Fill Mode"), 0);
                EXPECT_DOUBLE_EQ(transform()->getFloatVal("Scan Value"), 1);
                EXPECT_TRUE(CTNEditPanelWidgetManager::getInstance()->cropMode());
                EXPECT_EQ(bounding.last(), 28);
            } },
        { "blend mode", [&] { control<CTNComboBox>("comboBox_composeMode")->setCurrentIndex(4); },
            [&] { EXPECT_EQ(clip()->getBlendingMode(), 4); } },
        { "reset", [&] { QTest::mouseClick(control<QPushButton>("btn_reset"), Qt::LeftButton); },
            [&] {
                // Reset has to undo the work of several rows at once: rotation, zoom, opacity and
                // position on the transform effect, and the blending mode, which is held on the
                // clip itself.
                EXPECT_DOUBLE_EQ(transform()->getFloatVal("Rotation"), 0);
                EXPECT_DOUBLE_EQ(transform()->getFloatVal("Scale X"), 1);
                EXPECT_DOUBLE_EQ(transform()->getFloatVal("Opacity"), 1);
                EXPECT_DOUBLE_EQ(transform()->getFloatVal("Trans X"), 0);
                EXPECT_EQ(clip()->getBlendingMode(), 0);
            } },
    };

    // The array decays to a pointer when passed, so the number of rows goes along with it. This
    // also lets a caller run just a part of a table.
    runThrough(gestures, std::size(gestures));
    EXPECT_FALSE(saveScreenshot(host.get(), "base-after-undo").isEmpty());
}

// A cropped clip's transform holds the crop's scale and offset besides the user's own: the page
// shows and takes the user's part only, and what is typed reads back the same.
TEST_F(CTNClipEditPanelTest, TheBaseValuesLeaveOutTheCropsScaleAndOffset)
{
    // Shown position is the transform's minus the crop offset, rounded; shown zoom is the scale
    // divided by the crop scale. In the third row 17.3 - 10.3 gives 7, -1.7 + 4.7 gives 3 and 2.5
    // / 1.25 gives 2. As a float 10.3 lies slightly above 10.3, so the difference falls just short
    // of 7 and cutting off the fraction would show 6.
    const struct {
        QPointF offset;
        float scale;
        double transX, transY, scaleX;
        int shownX, shownY;
        double shownZoom;
    } cases[] = {
        { { 0, 0 }, 1, 40, -25, 1.5, 40, -25, 1.5 },
        { { 10, -4 }, 0.5, 10, -4, 1, 0, 0, 2 },
        { { 10.3f, -4.7f }, 1.25f, 17.3, -1.7, 2.5, 7, 3, 2 },
        { { -200.6f, 33.2f }, 4, -150.6, 0.2, 1, 50, -33, 0.25 },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(
            QStringLiteral("crop %1,%2 x%3").arg(row.offset.x()).arg(row.offset.y()).arg(row.scale).toStdString());
        clip()->setCropInfo(row.offset, row.scale);
        transform()->setFloatVal("Trans X", row.transX);
        transform()->setFloatVal("Trans Y", row.transY);
        transform()->setFloatVal("Scale X", row.scaleX);
        transform()->setFloatVal("Scale Y", row.scaleX);
        // The crop and the transform are written straight to the clip, so the clip is selected
        // after that for the page to read the new values.
        select();
        EXPECT_EQ(control<CTNSpinBox>("spinbox_X")->value(), row.shownX);
        EXPECT_EQ(control<CTNSpinBox>("spinbox_Y")->value(), row.shownY);
        // The tolerance is half of a hundredth, which lets the slider round to two decimals
        // without failing the row.
        EXPECT_NEAR(control<CTNDoubleSlider>("slider_zoom")->value(), row.shownZoom, 0.005);

        auto* box = control<CTNSpinBox>("spinbox_X");
        QTest::mouseClick(box->findChild<QLineEdit*>(), Qt::LeftButton);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "12");
        QTest::keyClick(box, Qt::Key_Return);
        // Writing is the reverse of showing: the offset is added back. In the third row a typed 12
        // is stored as 12 + 10.3 = 22.3, in the fourth as 12 - 200.6 = -188.6.
        EXPECT_NEAR(transform()->getFloatVal("Trans X"), 12 + row.offset.x(), 1e-4);
        control<CTNDoubleSlider>("slider_zoom")->findChild<QDoubleSpinBox*>()->setValue(2);
        // The crop scale is multiplied back in: in the fourth row a zoom of 2 is stored as 2 * 4 =
        // 8.
        EXPECT_NEAR(transform()->getFloatVal("Scale X"), 2 * row.scale, 1e-4);
        // Selecting again makes the page compute its values from the clip, so the next two checks
        // cover the whole round trip and not just what the controls still held.
        select();
        EXPECT_EQ(control<CTNSpinBox>("spinbox_X")->value(), 12) << "read back as typed";
        EXPECT_NEAR(control<CTNDoubleSlider>("slider_zoom")->value(), 2, 0.005);
    }
}

// The table holds two groups with different starting points. The first two rows start without a
// keyframe and cancel each other out; the third needs a keyframe to be there already, so it runs
// on its own.
TEST_F(CTNClipEditPanelTest, TheKeyframeButtonAddsAndRemovesTheKeyframeAtThePlayHead)
{
    // The main row's first clip starts at the play head.
    onMainRow = true;
    select();
    const SGesture gestures[] = {
        { "rotation keyframe added",
            [&] { QTest::mouseClick(control<CTNKeyFrameButton>("btn_keyFrame_rotation"), Qt::LeftButton); },
            [&] {
                VxFxKeyframeMap keyframes;
                transform()->getParamKeyframes("Rotation", &keyframes);
                ASSERT_EQ(keyframes.size(), 1u);
                EXPECT_EQ(keyframes.begin()->first, 0) << "at the play head, from the clip's start";
                // The button must follow the model: its state is checked next to the keyframe
                // data, both after adding and after removing.
                EXPECT_TRUE(control<CTNKeyFrameButton>("btn_keyFrame_rotation")->state());
            } },
        { "rotation keyframe removed",
            [&] { QTest::mouseClick(control<CTNKeyFrameButton>("btn_keyFrame_rotation"), Qt::LeftButton); },
            [&] {
                EXPECT_FALSE(transform()->hasKeyframes("Rotation"));
                EXPECT_FALSE(control<CTNKeyFrameButton>("btn_keyFrame_rotation")->state());
            } },
        { "keyframed rotation drag", [&] { drag("slider_rotation", 0.1, 0.4); },
            [&] {
                VxFxKeyframeMap keyframes;
                transform()->getParamKeyframes("Rotation", &keyframes);
                // Still exactly one keyframe: a drag that added a second one beside the first
                // would fail here.
                ASSERT_EQ(keyframes.size(), 1u);
                EXPECT_GT(keyframes.begin()->second.value.floatValue, 0) << "the drag rewrote the keyframe";
            } },
    };
    // Runs only the add and remove rows.
    runThrough(gestures, 2);
    // With a keyframe at the play head a drag rewrites it.
    QTest::mouseClick(control<CTNKeyFrameButton>("btn_keyFrame_rotation"), Qt::LeftButton);
    // The click above is preparation, not part of the tested gesture. Its step is dropped from the
    // stack so that the drag is judged by its own step alone.
    CTNCommandManager::instance()->clear();
    runThrough(gestures + 2, 1);
}

// This test has its own loop in place of runThrough, because the state to compare also holds the
// values of the colour effects, which adjustState puts in front of clipState.
TEST_F(CTNClipEditPanelTest, AnAdjustDragAndAResetAreOneStepEach)
{
    // The colour effects that a clip dropped on a row is given.
    CTNTrackWidget::addDefaultClipEffects(clip());
    // The tab buttons share one object name and are told apart by their position alone. Index 4
    // opens the adjust page; adding or reordering tabs shifts the indices used throughout these
    // tests.
    QTest::mouseClick(panel()->findChildren<QToolButton*>(QStringLiteral("btn_12px")).at(4), Qt::LeftButton);
    ASSERT_EQ(qobject_cast<QWidget*>(panel()->pageAdjust())->isVisible(), true);
    // Looks the effect up by name on each call, first among the clip's effects and then among its
    // raw ones. Callers must not keep the pointer over an undo or redo, since these give the clip
    // new effect wrappers.
    const auto adjustFx = [&](const char* name) -> CTNVideoClipFilter* {
        for (int index = 0; index < clip()->getFxCount(); ++index)
            if (clip()->getFxByIndex(index)->getName() == QLatin1String(name))
                return clip()->getFxByIndex(index);
        for (int index = 0; index < clip()->getRawFxCount(); ++index)
            if (clip()->getRawFxByIndex(index)->getName() == QLatin1String(name))
                return clip()->getRawFxByIndex(index);
        return nullptr;
    };
    ASSERT_NE(adjustFx("BasicImageAdjust"), nullptr);
    const auto adjustState = [&] {
        return QStringLiteral("brightness %1 blackpoint %2 amount %3 temperature %4\n")
                   .arg(adjustFx("BasicImageAdjust")->getFloatVal("Brightness"))
                   .arg(adjustFx("BasicImageAdjust")->getFloatVal("Blackpoint"))
                   .arg(adjustFx("Sharpen")->getFloatVal("Amount"))
                   .arg(adjustFx("Tint")->getFloatVal("Temperature"))
            + clipState();
    };
    // Takes positions as fractions of the groove's width, so it works at whatever size the page is
    // laid out. From 0.5 to 0.8 the four moves go to 0.575, 0.65, 0.725 and 0.8, and the release
    // comes at the last of these.
    const auto dragOn = [&](const char* name, double from, double to) {
        auto* slider = panel()->pageAdjust()->findChild<CTNDoubleSlider*>(QLatin1String(name));
        // ASSERT_NE leaves only this lambda, not the test. It keeps a missing slider from being
        // dereferenced below, and the gesture's check still runs afterwards.
        ASSERT_NE(slider, nullptr) << name;
        QSlider* groove = slider->findChild<QSlider*>();
        const int y = groove->height() / 2;
        sendMouse(groove, QEvent::MouseButtonPress, QPoint(int(groove->width() * from), y));
        for (int step = 1; step <= 4; ++step)
            sendMouse(groove, QEvent::MouseMove, QPoint(int(groove->width() * (from + (to - from) * step / 4)), y));
        sendMouse(groove, QEvent::MouseButtonRelease, QPoint(int(groove->width() * to), y));
    };
    const SGesture gestures[] = {
        { "brightness drag", [&] { dragOn("slider_Brightness", 0.5, 0.8); },
            [&] { EXPECT_GT(adjustFx("BasicImageAdjust")->getFloatVal("Brightness"), 0); } },
        { "fade drag", [&] { dragOn("slider_Fade", 0.5, 0.2); },
            [&] {
                EXPECT_GT(adjustFx("BasicImageAdjust")->getFloatVal("Blackpoint"), 0)
                    << "a fade below 0 raises the black point";
            } },
        { "sharpening drag", [&] { dragOn("slider_Amount", 0.1, 0.6); },
            [&] { EXPECT_GT(adjustFx("Sharpen")->getFloatVal("Amount"), 0); } },
        { "reset", [&] { QTest::mouseClick(control<QPushButton>("btn_reset"), Qt::LeftButton); },
            [&] {
                // The neutral value is 0 for these effects, so a reset clip looks as if they were
                // not there.
                EXPECT_DOUBLE_EQ(adjustFx("BasicImageAdjust")->getFloatVal("Brightness"), 0);
                EXPECT_DOUBLE_EQ(adjustFx("BasicImageAdjust")->getFloatVal("Blackpoint"), 0);
                EXPECT_DOUBLE_EQ(adjustFx("Sharpen")->getFloatVal("Amount"), 0) << "not the declared default";
            } },
    };
    // The shown page survives the reselection between gestures: the panel reads the clip afresh.
    const std::function<QString()> before = [&] { return adjustState(); };
    // Holds the state before the first gesture and then one state per gesture, so entry n is what
    // undoing gesture n + 1 must bring back.
    QStringList states { before() };
    for (const SGesture& gesture : gestures) {
        SCOPED_TRACE(gesture.what);
        // The name is wrapped in std::string because comparing two char pointers would compare
        // addresses. The picture is taken before the reset, while the adjustments are still on.
        if (gesture.what == std::string("reset"))
            EXPECT_FALSE(saveScreenshot(host.get(), "adjust").isEmpty());
        gesture.act();
        gesture.check();
        states << adjustState();
        // A gesture that changed nothing would make the undo check below pass without proving
        // anything, so the test stops here in that case.
        ASSERT_NE(states.last(), states.at(states.size() - 2));
        CTNCommandManager::instance()->undo();
        EXPECT_EQ(adjustState(), states.at(states.size() - 2));
        CTNCommandManager::instance()->redo();
        EXPECT_EQ(adjustState(), states.last());
    }
    // Walks the whole stack back after the loop. Four gestures give five states, so step runs from
    // 3 down to 0 and each undo must land exactly on the recorded state.
    for (int step = int(states.size()) - 2; step >= 0; --step) {
        ASSERT_TRUE(CTNCommandManager::instance()->canUndo());
        CTNCommandManager::instance()->undo();
        EXPECT_EQ(adjustState(), states.at(step)) << step;
    }
    // An empty stack after as many undos as gestures proves that no gesture left more than one
    // step, not even a drag with several moves.
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
}

TEST_F(CTNClipEditPanelTest, WithNothingSelectedTheDraftSettingsAreShownAndChanged)
{
    host->setDraftSetting(QJsonObject { { "ProjectName", "Trip" }, { "KeepOriginal", true }, { "Ratio", "16v9" } });
    host->onNoClipSelected();
    ASSERT_EQ(host->currentPanel(), host->blankPanel());
    // Keeps each relayed settings object, so that both the number of signals and their content can
    // be checked.
    QList<QJsonObject> relayed;
    QObject::connect(host.get(), &CTNEditPanel::signalDraftSettingChanged, host.get(),
        [&relayed](const QJsonObject& json) { relayed << json; });
    // The answer is set up before the click that opens the dialog, because a modal dialog holds up
    // that click until it is closed.
    answerNextModal([](QWidget* dialog) {
        QLineEdit* name = dialog->findChildren<QLineEdit*>().value(0);
        ASSERT_TRUE(name);
        clickAsUser(name);
        // The click may put the cursor anywhere in the name. End moves it behind the text, so that
        // typing turns \"Trip\" into \"Trip 2\".
        typeKeyAsUser(name, Qt::Key_End);
        typeTextAsUser(name, QStringLiteral(" 2"));
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_draft_save")));
    });
    clickAsUser(host->blankPanel()->findChild<QPushButton*>(QStringLiteral("btn_draftCustom")));
    ASSERT_EQ(relayed.size(), 1);
    EXPECT_EQ(relayed.first().value("ProjectName").toString(), "Trip 2");
    EXPECT_EQ(host->blankPanel()->projectName(), "Trip 2");
    EXPECT_FALSE(saveScreenshot(host.get(), "blank").isEmpty());
    // Selecting the clip again shows its page; the settings wait on the blank one.
    select();
    EXPECT_EQ(host->currentPanel(), host->clipEditPanel());
}

TEST_F(CTNClipEditPanelTest, OffTheClipPlainValuesApplyWhileKeyframedOnesWaitAndSayWhy)
{
    // The clip lies from 0.5 s to 1.5 s; its rotation has a keyframe, its opacity none.
    transform()->setFloatValAtTime("Rotation", 40, 200000);
    // The keyframe is written directly to the effect, so the timeline view has to be told to read
    // the keyframes again.
    view()->refreshKeyframes();
    select();
    // Positions are in microseconds. Both ends of the clip count as on it, and the last row comes
    // back from outside, so the controls must also be enabled again and not just disabled once.
    const struct {
        std::int64_t position;
        bool onClip;
    } cases[] = { { 400000, false }, { 500000, true }, { 1500000, true }, { 1600000, false }, { 900000, true } };
    for (const auto& row : cases) {
        host->onSeekTimeByOut(row.position);
        // Opacity has no keyframes, so its one value holds for the whole clip and can be edited
        // wherever the play head stands.
        EXPECT_TRUE(control<QWidget>("slider_opacity")->isEnabled()) << row.position;
        EXPECT_EQ(control<QWidget>("slider_rotation")->isEnabled(), row.onClip) << row.position;
        // The tooltip carries the reason for the lock and must be gone again as soon as the slider
        // can be used.
        EXPECT_EQ(control<QWidget>("slider_rotation")->toolTip().isEmpty(), row.onClip) << row.position;
        // Even for a parameter without keyframes the button is off outside the clip, since a
        // keyframe needs a time within it.
        EXPECT_EQ(control<CTNKeyFrameButton>("btn_keyFrame_Opacity")->isEnabled(), row.onClip) << row.position;
        EXPECT_EQ(control<QWidget>("label_needleNote")->isVisibleTo(panel()), !row.onClip) << row.position;
        EXPECT_EQ(control<QWidget>("listWidget_Mask")->isEnabled(), row.onClip) << row.position;
        EXPECT_TRUE(control<QPushButton>("btn_reset")->isEnabled()) << row.position;
    }

    // Off the clip a typed opacity is written, as one step.
    host->onSeekTimeByOut(1600000);
    EXPECT_FALSE(saveScreenshot(host.get(), "keyframed-rotation-waits").isEmpty());
    // Taken after the seek, so that the comparison at the end covers the typed value alone.
    const QString before = clipState();
    auto* opacity = control<CTNDoubleSlider>("slider_opacity")->findChild<QDoubleSpinBox*>();
    ASSERT_NE(opacity, nullptr);
    clickAsUser(opacity);
    opacity->selectAll();
    typeTextAsUser(opacity, QStringLiteral("0.4"));
    typeKeyAsUser(opacity, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(transform()->getFloatVal("Opacity"), 0.4);
    CTNCommandManager::instance()->undo();
    // A single undo must be enough to get back the full snapshot.
    EXPECT_EQ(clipState(), before);
}

TEST_F(CTNClipEditPanelTest, TheButtonsLightWhereTheNeedleMeetsAKeyframe)
{
    transform()->setFloatValAtTime("Rotation", 40, 200000);
    view()->refreshKeyframes();
    // The clip starts at 0.5 s: its keyframe stands at 0.7 s on the timeline.
    const struct {
        // The needle time is in milliseconds, while keyframes are in microseconds from the clip's
        // start: 500 ms + 200000 µs gives 700. A needle 10 ms off still lights the button, one 200
        // ms off does not.
        qint64 needle;
        bool lit;
    } cases[] = { { 700, true }, { 710, true }, { 900, false } };
    for (const auto& row : cases) {
        CTNTimelineWidgetManager::getInstance()->m_needleTime = row.needle;
        // Setting the needle field directly tells the panel nothing; this call makes it work out
        // the button states again.
        host->onKeyframeChangeByOut();
        EXPECT_EQ(control<CTNKeyFrameButton>("btn_keyFrame_rotation")->state(), row.lit) << row.needle;
        // Opacity has no keyframe, so its button must stay dark even where the rotation's is lit.
        EXPECT_FALSE(control<CTNKeyFrameButton>("btn_keyFrame_Opacity")->state()) << row.needle;
    }
    // The manager is shared by all tests in the process, so the needle goes back to 0 and does not
    // leak into the next one.
    CTNTimelineWidgetManager::getInstance()->m_needleTime = 0;
}

TEST_F(CTNClipEditPanelTest, CanvasChangesShowInThePanelWithoutAStep)
{
    // These three calls stand in for dragging on the canvas. They must update the controls and the
    // clip, while setting the controls must not be taken for a user's edit and push a step.
    panel()->rotateChangebyPlayPanel(90);
    panel()->scaleChangebyPlayPanel(2.0);
    panel()->translationChangebyPlayPanel(CVxPointF { 30, -12 });
    EXPECT_DOUBLE_EQ(control<CTNDoubleSlider>("slider_rotation")->value(), 90);
    EXPECT_DOUBLE_EQ(control<CTNDoubleSlider>("slider_zoom")->value(), 2.0);
    EXPECT_EQ(control<CTNSpinBox>("spinbox_X")->value(), 30);
    EXPECT_EQ(control<CTNSpinBox>("spinbox_Y")->value(), -12);
    // The single scale value from the canvas is written to both axes, like a drag on the zoom
    // slider.
    EXPECT_DOUBLE_EQ(transform()->getFloatVal("Scale Y"), 2.0);
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
}

TEST_F(CTNClipEditPanelTest, BlendingModesByName)
{
    // An empty name gives -1, meaning no entry, whereas an unknown name falls back to 0, the same
    // index as Normal.
    const struct {
        const char* name;
        int index;
    } cases[] = { { "", -1 }, { "no such mode", 0 }, { "Normal", 0 }, { "Add", 4 }, { "Difference", 18 } };
    for (const auto& row : cases)
        EXPECT_EQ(panel()->blendingModeIndex(row.name), row.index) << row.name;
    // Nineteen entries give indices 0 to 18, so Difference, at 18, is the last one.
    EXPECT_EQ(control<CTNComboBox>("comboBox_composeMode")->count(), 19);
}

TEST_F(CTNClipEditPanelTest, AClipOnTheMainRowKeepsItsBlendingMode)
{
    // The selection is moved by hand to a clip of the main row: the old one is cleared, the new
    // one is entered in the manager, and only then is the panel told of the click.
    CTNTimelineWidgetManager::getInstance()->clearSelection();
    CTNClipData* mainClip = list->trackWidgetAt(mainRow())->getClipDataByIndex(0);
    CTNTimelineWidgetManager::getInstance()->addSelectedClipData(mainClip);
    host->onClipClicked(mainClip);
    control<CTNComboBox>("comboBox_composeMode")->setCurrentIndex(3);
    // The choice in the combo box must not reach the clip, and as nothing changed there must be no
    // step to undo either.
    EXPECT_EQ(qobject_cast<CTNVideoClip*>(mainClip->getModelClip())->getBlendingMode(), 0);
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
}

TEST_F(CTNClipEditPanelTest, EachPageOfItsOwnIsSetUpWhenFirstShownAndResetsInOneStep)
{
    const auto tab = [&](int index) {
        QTest::mouseClick(panel()->findChildren<QToolButton*>(QStringLiteral("btn_12px")).at(index), Qt::LeftButton);
    };
    CTNVideoClipFilter* added = clip()->appendBuiltinFx(QStringLiteral("AR Scene"));
    ASSERT_NE(added, nullptr);
    // This attachment is the mark by which the face() lookup below finds the effect again.
    added->setAttachment(QStringLiteral("default_face"), QStringLiteral("true"));
    // Undo and redo give the clip new effect wrappers: the face effect is found again each time.
    const auto face = [&]() -> CTNVideoClipFilter* {
        for (int index = 0; index < clip()->getFxCount(); ++index)
            if (clip()->getFxByIndex(index)->getAttachment(QStringLiteral("default_face")) == QLatin1String("true"))
                return clip()->getFxByIndex(index);
        ADD_FAILURE() << "no face effect";
        return added;
    };
    const struct {
        const char* what;
        // Position of the page's button among the tabs.
        int tab;
        CTNClipPagePanel* page;
        // What the page took of the clip when it was shown.
        std::function<bool()> showsClip;
        // Whether the Apply button is offered on this page; of the three only audio has it.
        bool apply;
        // Writes to the clip directly and not through a command, so the stack stays empty until
        // Reset is clicked.
        std::function<void()> change;
        std::function<QString()> shown;
        // The text that shown() gives for neutral settings; \"1 0\" for audio means a gain of 1
        // and no fade in.
        QString afterReset;
    } cases[] = {
        { "audio", 1, panel()->pageAudio(), [&] { return panel()->pageAudio()->clipInfo() == clip(); }, true,
            [&] {
                clip()->setVolumeGain(0.5f);
                clip()->setAudioFadeInDuration(400000);
            },
            [&] { return QStringLiteral("%1 %2").arg(clip()->getVolumeGain()).arg(clip()->getAudioFadeInDuration()); },
            "1 0" },
        { "speed", 2, panel()->pageSpeed(), [&] { return panel()->pageSpeed()->clipInfo() == clip(); }, false,
            [&] { clip()->changeSpeed(2.0f, false); },
            [&] { return QStringLiteral("%1 %2").arg(clip()->getSpeed()).arg(clip()->isKeepAudioPitch()); }, "1 1" },
        { "face", 5, panel()->pageFace(), [&] { return panel()->pageFace()->faceEffect() == face(); }, false,
            [&] {
                face()->setFloatVal("Beauty Strength", 0.7);
                face()->setFloatVal("Nose Width Warp Degree", -0.4);
            },
            [&] {
                return QStringLiteral("%1 %2")
                    .arg(face()->getFloatVal("Beauty Strength"))
                    .arg(face()->getFloatVal("Nose Width Warp Degree"));
            },
            "0 0" },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        // Drops the step left by the row before, since the row ends with a redo and its reset is
        // on the stack again.
        CTNCommandManager::instance()->clear();
        row.change();
        const QString changed = row.shown() + clipState();
        // Holds only before a page's first showing, so each page can appear in the table just
        // once.
        EXPECT_FALSE(row.page->isInitialised());
        tab(row.tab);
        ASSERT_TRUE(row.page->isVisible());
        EXPECT_TRUE(row.page->isInitialised());
        EXPECT_TRUE(row.showsClip());
        EXPECT_EQ(control<QPushButton>("btn_apply")->isVisible(), row.apply);
        EXPECT_TRUE(control<QPushButton>("btn_reset")->isVisible());
        QTest::mouseClick(control<QPushButton>("btn_reset"), Qt::LeftButton);
        // The values are checked through the clip or its effect and not through the page's
        // controls, so a reset that only cleared the controls would fail.
        EXPECT_EQ(row.shown(), row.afterReset);
        const QString reset = row.shown() + clipState();
        CTNCommandManager::instance()->undo();
        EXPECT_EQ(row.shown() + clipState(), changed);
        EXPECT_FALSE(CTNCommandManager::instance()->canUndo()) << "the reset is one step";
        CTNCommandManager::instance()->redo();
        EXPECT_EQ(row.shown() + clipState(), reset);
    }
    // A second showing sets nothing up again: one reset, one step.
    tab(1);
    CTNCommandManager::instance()->clear();
    clip()->setVolumeGain(0.25f);
    QTest::mouseClick(control<QPushButton>("btn_reset"), Qt::LeftButton);
    CTNCommandManager::instance()->undo();
    // Had the second showing connected the button again, one click would reset twice and could
    // leave a further step here.
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
}

// The same Apply button serves several pages, so both signals are watched: the audio page's must
// carry the clip and the base page's must stay silent.
TEST_F(CTNClipEditPanelTest, ApplyOnTheAudioPageOffersTheClipsSoundToAll)
{
    QList<CTNClip*> offered;
    QObject::connect(panel()->pageAudio(), &CTNAudioEditPanel::signalApplyAllClip, panel(),
        [&offered](CTNClip* clip) { offered << clip; });
    QList<CTNClip*> baseOffered;
    QObject::connect(panel(), &CTNClipEditPanel::signalclipBaseApplyall, panel(),
        [&baseOffered](CTNClip* clip) { baseOffered << clip; });
    QTest::mouseClick(panel()->findChildren<QToolButton*>(QStringLiteral("btn_12px")).at(1), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("btn_apply"), Qt::LeftButton);
    EXPECT_EQ(offered, QList<CTNClip*> { clip() });
    EXPECT_TRUE(baseOffered.isEmpty());
}

TEST_F(CTNClipEditPanelTest, TheCommandsFindEveryPageAndSubPageAgain)
{
    // Searched below the speed page and not in the whole panel, so a page of the same name
    // elsewhere cannot be picked up.
    auto* speedBase = panel()->pageSpeed()->findChild<QWidget*>(QStringLiteral("page_base"));
    auto* speedCurve = panel()->pageSpeed()->findChild<QWidget*>(QStringLiteral("page_speed"));
    const auto animationPage = [&](const char* name) { return panel()->findChild<QWidget*>(QLatin1String(name)); };
    // Frame, animation and speed each come up twice with a different sub-page and other pages in
    // between. A sub-page remembered from the earlier visit would therefore be noticed. The adjust
    // page has no sub-pages and must report null.
    const struct {
        QObject* page;
        QObject* subPage;
        bool bottomBar;
    } cases[] = {
        { panel()->pageFrame(), panel()->pageFrameMask(), true },
        { panel()->pageAnimation(), animationPage("pageAnimation_Out"), false },
        { panel()->pageSpeed(), speedCurve, true },
        { panel()->pageAnimation(), animationPage("pageAnimation_Compound"), false },
        { panel()->pageSpeed(), speedBase, true },
        { panel()->pageFrame(), panel()->pageFrameBackground(), true },
        { panel()->pageAdjust(), nullptr, true },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(
            row.page->objectName().toStdString() + " " + (row.subPage ? row.subPage->objectName().toStdString() : ""));
        panel()->showPage(row.page, row.subPage);
        // Both start as null, so a page that getCurrentPages left unset shows up as a mismatch.
        QObject* page = nullptr;
        QObject* subPage = nullptr;
        panel()->getCurrentPages(&page, &subPage);
        EXPECT_EQ(page, row.page);
        EXPECT_EQ(subPage, row.subPage);
        // The bar with the buttons at the bottom is hidden on the animation page and has to return
        // on the page after it.
        EXPECT_EQ(control<QWidget>("widget_bottonBtns")->isVisible(), row.bottomBar);
        // The rows for these two pages all name a sub-page, so its object name can be read without
        // a null check.
        if (row.page == panel()->pageAnimation() || row.page == panel()->pageSpeed())
            saveScreenshot(host.get(), row.subPage->objectName());
    }
}

TEST_F(CTNClipEditPanelTest, TheMonitorDrawsTheMaskOnlyWhileTheMaskSubPageIsShown)
{
    clip()->setAttachment(QStringLiteral("mask"), QStringLiteral("4"));
    CTNEditPanelWidgetManager* relay = CTNEditPanelWidgetManager::getInstance();
    QList<int> shown;
    // The relay is a shared object that outlives the panel. With the panel as context, Qt drops
    // the connection when the panel is destroyed.
    QObject::connect(
        relay, &CTNEditPanelWidgetManager::signalMaskchange, panel(), [&shown](int type, bool fromCommand) {
            // The changes here come from clicks, so the flag that marks a change as coming from a
            // command must be false.
            EXPECT_FALSE(fromCommand);
            shown << type;
        });
    // Type 4 is the one stored on the clip above; 0 tells the monitor to draw none. The third row
    // returns to the sub-page, which must announce the clip's mask again.
    const struct {
        const char* button;
        bool maskShown;
        int type;
    } cases[] = { { "btn_FrameMask", true, 4 }, { "btn_FrameBase", false, 0 }, { "btn_FrameMask", true, 4 } };
    for (const auto& row : cases) {
        QTest::mouseClick(control<QPushButton>(row.button), Qt::LeftButton);
        EXPECT_EQ(relay->isMaskTabShown(), row.maskShown) << row.button;
        // With no signal received the index is -1 and value() returns the given default of -1, so
        // the check fails cleanly instead of reading outside the list.
        EXPECT_EQ(shown.value(shown.size() - 1, -1), row.type) << row.button;
        EXPECT_EQ(control<QPushButton>("btn_Reversal")->isVisible(), row.maskShown) << row.button;
    }
    // Another tab leaves the mask sub-page out of sight.
    QTest::mouseClick(panel()->findChildren<QToolButton*>(QStringLiteral("btn_12px")).at(4), Qt::LeftButton);
    EXPECT_FALSE(relay->isMaskTabShown());
    EXPECT_EQ(shown.last(), 0);
}

TEST_F(CTNClipEditPanelTest, ApplyOnTheBasePageGivesEveryOtherVideoClipTheTransformInOneStep)
{
    // Set directly on the effect, so these values are not on the undo stack and the only step
    // later is the one from Apply.
    transform()->setFloatVal("Rotation", 30);
    transform()->setFloatVal("Opacity", 0.5);
    CTNTrackWidget* mainRowWidget = list->trackWidgetAt(mainRow());
    ASSERT_GE(mainRowWidget->getClipCount(), 2);
    const auto mainFx = [&](int index) {
        return qobject_cast<CTNVideoClip*>(mainRowWidget->getClipDataByIndex(index)->getModelClip())
            ->getPropertyVideoFx();
    };
    // Gives one target clip a rotation of its own. Were they all alike, an undo that put the same
    // values on each of them would go unnoticed.
    mainFx(1)->setFloatVal("Rotation", 10);
    // Writes rotation and opacity of each clip on the main row, then a bar, then those of the
    // selected clip. One text comparison thus covers the targets and the source together.
    const auto looks = [&] {
        QString text;
        for (int index = 0; index < mainRowWidget->getClipCount(); ++index)
            text += QStringLiteral("%1/%2 ")
                        .arg(mainFx(index)->getFloatVal("Rotation"))
                        .arg(mainFx(index)->getFloatVal("Opacity"));
        return text
            + QStringLiteral("| %1/%2")
                  .arg(transform()->getFloatVal("Rotation"))
                  .arg(transform()->getFloatVal("Opacity"));
    };
    const QString before = looks();
    QTest::mouseClick(control<QPushButton>("btn_apply"), Qt::LeftButton);
    // Three targets now match the source, which keeps its own values.
    EXPECT_EQ(looks(), "30/0.5 30/0.5 30/0.5 | 30/0.5");
    CTNCommandManager::instance()->undo();
    EXPECT_EQ(looks(), before) << "each clip has its own back";
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
    CTNCommandManager::instance()->redo();
    EXPECT_EQ(looks(), "30/0.5 30/0.5 30/0.5 | 30/0.5");
}

TEST_F(CTNClipEditPanelTest, AnAdjustmentItemShowsOnlyTheAdjustTabOverItsOwnEffects)
{
    // An adjustment needs its own kind of row. The item is given its time range and put into that
    // row before the list adds the model object for it.
    CTNTrackWidget* row = list->insertTrackRow(1, CTNTrackWidget::kAdjustmentRow);
    const QSharedPointer<CTNClipData> adjustment = newView(STNClipViewFields::kAdjustment, QString(), "adjust", 1000);
    adjustment->setTimeRange(0, 1000, false);
    row->insertClipData(0, adjustment);
    ASSERT_TRUE(list->addModelObject(row, adjustment));
    CTNTimelineWidgetManager::getInstance()->clearSelection();
    CTNTimelineWidgetManager::getInstance()->addSelectedClipData(adjustment.data());
    host->onClipClicked(adjustment.data());
    ASSERT_EQ(host->currentPanel(), host->clipEditPanel());

    const QList<QToolButton*> tabs = panel()->findChildren<QToolButton*>(QStringLiteral("btn_12px"));
    // Index 4 is the adjust tab; the others have nothing to work on, since the item has no clip
    // behind it.
    for (int index = 0; index < tabs.size(); ++index)
        EXPECT_EQ(tabs.at(index)->isVisible(), index == 4) << index;
    ASSERT_TRUE(panel()->pageAdjust()->isVisible());
    // An adjustment's effects belong to the timeline and are reached through the item, not through
    // a clip. The pointer is read again after undo and redo, so it relies on these keeping the
    // effect object.
    CTNTimelineFilter* basic = nullptr;
    for (CTNTimelineFilter* effect : adjustment->modelEffects())
        if (effect->getName() == QLatin1String("BasicImageAdjust"))
            basic = effect;
    ASSERT_NE(basic, nullptr);
    // Uses the row's copy function to get the whole item as XML, so that a change to a parameter
    // not looked at here is noticed too.
    const auto state = [&] {
        STNCopyData snapshot;
        // EXPECT_TRUE is needed here: ASSERT_TRUE returns without a value and would not compile in
        // a lambda that returns a string.
        EXPECT_TRUE(list->copy(row, *adjustment, &snapshot));
        return QString::fromUtf8(snapshot.xml);
    };
    const QString before = state();
    QSlider* groove = panel()->pageAdjust()->findChild<CTNDoubleSlider*>("slider_Contrast")->findChild<QSlider*>();
    const int y = groove->height() / 2;
    // The press is at the middle of the groove and the drag ends at three quarters, which takes
    // the contrast above 0.
    sendMouse(groove, QEvent::MouseButtonPress, QPoint(groove->width() / 2, y));
    sendMouse(groove, QEvent::MouseMove, QPoint(groove->width() * 3 / 4, y));
    sendMouse(groove, QEvent::MouseButtonRelease, QPoint(groove->width() * 3 / 4, y));
    EXPECT_GT(basic->getFloatVal("Contrast"), 0);
    const QString after = state();
    CTNCommandManager::instance()->undo();
    EXPECT_EQ(state().toStdString(), before.toStdString()) << "the contrast back at its default";
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
    CTNCommandManager::instance()->redo();
    EXPECT_EQ(state().toStdString(), after.toStdString());
    EXPECT_GT(basic->getFloatVal("Contrast"), 0);
    // The title bar lays out its one tab on the next turn of the event loop.
    QApplication::processEvents();
    saveScreenshot(host.get(), QStringLiteral("adjustment"));

    // A clip brings every tab back.
    select();
    for (QToolButton* tab : tabs)
        EXPECT_TRUE(tab->isVisible());
}

TEST_F(CTNClipEditPanelTest, InANarrowWindowTheTabsScrollRatherThanCrowdEachOther)
{
    host->resize(220, 640);
    // The resize is laid out through the event loop, so the positions and widths below are only
    // valid after this call.
    QApplication::processEvents();
    const QList<QToolButton*> tabs = panel()->findChildren<QToolButton*>(QStringLiteral("btn_12px"));
    ASSERT_EQ(tabs.size(), 6);
    // Starts at 1 because each tab is compared with the one to its left.
    for (int index = 1; index < tabs.size(); ++index)
        EXPECT_GE(tabs.at(index)->geometry().left(), tabs.at(index - 1)->geometry().right()) << index;
    // A tab squeezed below the width of its own text would cut the text off, even if it did not
    // overlap its neighbours.
    for (QToolButton* tab : tabs)
        EXPECT_GE(tab->width(), tab->fontMetrics().horizontalAdvance(tab->text())) << tab->text().toStdString();
    auto* strip = control<QScrollArea>("titleScrollArea");
    // A maximum above 0 means that the tabs are wider than the visible strip and there is
    // something to scroll.
    EXPECT_GT(strip->horizontalScrollBar()->maximum(), 0);
    // The last tab comes into sight and answers a click.
    strip->ensureWidgetVisible(tabs.last());
    QTest::mouseClick(tabs.last(), Qt::LeftButton);
    EXPECT_TRUE(panel()->pageFace()->isVisible());
    saveScreenshot(host.get(), QStringLiteral("narrow"));
}

} // namespace
