// The sticker panel over a sticker of a real timeline: rotation, zoom, position and the mirror
// driven as a user drives them, an in animation from the material server of the test's own
// applied and taken off again, each one undo step that gives the sticker back exactly; a package
// that does not install changes nothing.
#include "AnimationMaterialServer.h"
#include "BridgeTesting.h"
#include "CTNBaseItem.h"
#include "CTNClipData.h"
#include "CTNCommandManager.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNIntSlider.h"
#include "CTNSpinBox.h"
#include "CTNStickerEditPanel.h"
#include "CTNTimeline.h"
#include "CTNTimelineSticker.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CVxStreamingContext.h"
#include "ITNBrowserLists.h"
#include "ModelTesting.h"
#include "PanelTesting.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNSelectedClipCopy.h"
#include "TNUserInput.h"
#include "TimelineEditorTesting.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <optional>

namespace {

// Each test starts with one animated sticker on a row of its own, selected, shown in the panel and
// with the undo history emptied, so a step found later comes from the test itself. The list and
// the timeline come from the base fixture.
class StickerPanelTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        // Written and closed before serve() runs, because serve() reads each package file into its
        // reply at once. The file stays on disk until the fixture is destroyed.
        ASSERT_TRUE(brokenPackage.open());
        brokenPackage.write("not a package");
        brokenPackage.close();
        // Held in an optional so that the server starts here and stops at a chosen point in
        // TearDown, not with the other members.
        materials.emplace();
        // The test's own sticker in animation, installed below, is served under its id.
        materials->serve({ { QLatin1String(kTestStickerInAnimationId), "rise", 1, QColor(200, 90, 40),
                               writeMaterialPackage(folder.path(), QLatin1String(kTestStickerInAnimationId), 17) },
            { QStringLiteral("6B2C3D4E-2222-4F60-9BAC-000000000009"), "broken", 1, QColor(90, 90, 90),
                brokenPackage.fileName() } });
        TimelineEditorTest::SetUp();
        // A fatal assertion in a helper only leaves that helper. The wrapper makes SetUp stop as
        // well, so nothing below runs on a half-loaded timeline.
        ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
        ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath()));
        ASSERT_TRUE(installStickerInAnimation(*CVxStreamingContext::getInstance()));
        sticker = timeline->addAnimatedSticker(500000, 3500000, kTestStickerId, false, false, QString());
        ASSERT_NE(sticker, nullptr);
        putItemInNewRow(CTNTrackWidget::kStickerRow, STNClipViewFields::kSticker, *sticker);
        // This also clears the undo history and hands the sticker's in point to the panel manager,
        // which TearDown sets back to -1.
        ASSERT_NO_FATAL_FAILURE(selectAndShow(*list, sticker, panel, 400, 420, sticker->getInPoint()));
        panel.setSticker(sticker);
    }
    void TearDown() override
    {
        // The selection and the object start live in singletons that outlast the test, so both are
        // reset here, while the clip views still exist.
        CTNTimelineWidgetManager::getInstance()->clearSelection();
        CTNEditPanelWidgetManager::getInstance()->setObjectStart(-1);
        // The panel goes while its sticker and the server still exist. The reference named panel
        // is invalid from here on.
        panelHolder.reset();
        TimelineEditorTest::TearDown();
        materials.reset();
    }
    // Searched again on each call, so no view pointer is kept across an undo or redo. It is null
    // when no row shows the sticker, and stickerState() needs it to be found.
    CTNClipData* view() const { return shownItemOf(*list, sticker); }
    template <typename Widget> Widget* child(const char* name) const { return panelChild<Widget>(panel, name); }
    // The whole state as text to compare before and after a step. The first line keeps a failed
    // comparison readable, with flip=1 for a mirrored sticker, and the snapshot's XML covers what
    // that line leaves out.
    QString stickerState() const
    {
        STNCopyData snapshot;
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(list->copy(view()->ownerTrack.data(), *view(), &snapshot));
        return QStringLiteral("rot=%1 scale=%2 pos=%3,%4 flip=%5 in=%6/%7 loop=%8\n")
                   .arg(sticker->getRotationZ())
                   .arg(sticker->getScale())
                   .arg(sticker->getTranslation().x)
                   .arg(sticker->getTranslation().y)
                   .arg(sticker->isHorizontalFlip())
                   .arg(sticker->getInAnimationId())
                   .arg(sticker->getInAnimationDuration())
                   .arg(sticker->getPeriodAnimationId())
            + QString::fromUtf8(snapshot.xml);
    }
    // from and to are fractions of the slider's width: 0.0 to 0.25 on a slider 200 pixels wide
    // presses at x 0 and moves 50 pixels right. Both points share one height, so the movement is
    // purely horizontal.
    void dragSlider(const char* name, double from, double to)
    {
        // The mouse has to land on the QSlider inside the composite widget, whose own width also
        // covers its other parts.
        auto* slider = child<CTNIntSlider>(name)->findChild<QSlider*>();
        ASSERT_NE(slider, nullptr);
        const int y = slider->height() / 2;
        const QPoint start(int(slider->width() * from), y);
        dragAsUser(slider, start, QPoint(int(slider->width() * to), y) - start);
    }
    // The in animations' tile of the name, once the served list has placed it.
    CTNBaseItem* inTile(const QString& name) const
    {
        return placedTile(child<QWidget>("pageAnimation_In")->findChild<QListWidget*>(), name);
    }
    // Chosen as a user does; a package is downloaded first.
    void chooseIn(const QString& name)
    {
        CTNBaseItem* tile = inTile(name);
        ASSERT_NE(tile, nullptr);
        // The spy exists before the click, so a signal sent during the click itself counts too.
        // The wait ends with the first signal, and 20 seconds is only the limit for a download.
        QSignalSpy applied(&panel, &CTNStickerEditPanel::signalStickterAnimationChange);
        clickAsUser(tile, QPoint(30, 30));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !applied.isEmpty(); }, 20000)) << qPrintable(name);
    }
    void showAnimations()
    {
        // The tab is found by its visible text, so the interface must be untranslated. If none
        // matches, nothing is clicked and the later search for a tile fails, as it accepts visible
        // tiles only.
        for (QToolButton* tab : panel.findChildren<QToolButton*>())
            if (tab->text() == "Animation")
                clickAsUser(tab);
    }

    QTemporaryDir folder;
    QTemporaryFile brokenPackage;
    std::optional<CAnimationMaterialServer> materials;
    // Before the panel, so that it is made in the program's look.
    TNProgramLook look;
    // Borrowed from the timeline; the fixture never deletes it.
    CTNTimelineSticker* sticker = nullptr;
    // Made after the server and gone before it, with the requests of its lists.
    std::optional<CTNStickerEditPanel> panelHolder;
    // Bound to the object that emplace() returns, so panelHolder must be declared above it. The
    // panel is therefore built with the fixture, before SetUp runs.
    CTNStickerEditPanel& panel = panelHolder.emplace();
};

// The gestures build on each other: each one starts from the redone result of the one before, so
// "none" has an animation to take off and the order of the table matters.
TEST_F(StickerPanelTest, EachGestureIsOneStepThatGivesTheStickerBackExactly)
{
    // The checks read the last code received. Neighbouring gestures expect different codes, so one
    // left over from the gesture before cannot pass for the new one.
    QList<int> operations;
    QObject::connect(&panel, &CTNStickerEditPanel::signalStickerChange, &panel,
        [&operations](CTNTimelineSticker*, int op) { operations << op; });
    QSignalSpy animations(&panel, &CTNStickerEditPanel::signalStickterAnimationChange);
    EXPECT_FALSE(saveScreenshot(&panel, "transform").isEmpty());
    const struct {
        const char* what;
        std::function<void()> act;
        std::function<void()> check;
    } gestures[] = {
        { "rotated", [&] { dragSlider("slider_StickerRotate", 0.0, 0.25); },
            [&] {
                // A quarter of a full turn is 0.25 * 360 = 90. The leeway is for pixels: on a
                // slider narrower than 360 pixels, one pixel is worth more than a degree.
                EXPECT_NEAR(sticker->getRotationZ(), 90, 2);
                EXPECT_EQ(operations.last(), 14);
            } },
        { "zoomed", [&] { dragSlider("slider_StickerZoom", 0.2, 0.5); },
            [&] {
                EXPECT_GT(sticker->getScale(), 2.0f);
                EXPECT_EQ(operations.last(), 16);
            } },
        { "flipped", [&] { clickAsUser(child<QPushButton>("btn_stickerreverse")); },
            [&] {
                EXPECT_TRUE(sticker->isHorizontalFlip());
                EXPECT_EQ(operations.last(), 0);
            } },
        { "typed position",
            [&] {
                auto* box = child<CTNSpinBox>("spinbox_Y");
                QTest::mouseClick(box->findChild<QLineEdit*>(), Qt::LeftButton);
                box->setFocus();
                // With the old text selected, the typed -40 replaces it instead of being added to
                // it.
                box->selectAll();
                QTest::keyClicks(box, "-40");
                QTest::keyClick(box, Qt::Key_Return);
            },
            [&] {
                EXPECT_FLOAT_EQ(sticker->getTranslation().y, -40);
                EXPECT_EQ(operations.last(), 15);
            } },
        { "in animation",
            [&] {
                showAnimations();
                chooseIn(QStringLiteral("rise"));
            },
            [&] {
                // Upper-cased so that the case in which the id is reported does not matter; the
                // constant itself must be in upper case.
                EXPECT_EQ(sticker->getInAnimationId().toUpper(), QLatin1String(kTestStickerInAnimationId));
                EXPECT_TRUE(child<QWidget>("widget_animationTime")->isVisible());
                // Guards last() below, which must not be called on an empty list.
                ASSERT_FALSE(animations.isEmpty());
                EXPECT_EQ(animations.last().at(1).toInt(), 8);
                EXPECT_FALSE(saveScreenshot(&panel, "in-animation").isEmpty());
            } },
        { "none", [&] { chooseIn(QStringLiteral("none")); },
            [&] {
                EXPECT_TRUE(sticker->getInAnimationId().isEmpty());
                EXPECT_FALSE(child<QWidget>("widget_animationTime")->isVisible());
            } },
    };
    for (const auto& gesture : gestures) {
        SCOPED_TRACE(gesture.what);
        const QString before = stickerState();
        gesture.act();
        gesture.check();
        const QString after = stickerState();
        // Without a real change, the undo and redo comparisons below would pass without proving
        // anything.
        ASSERT_NE(after.toStdString(), before.toStdString());
        // A single undo has to take back the whole gesture. If a drag recorded a step for each
        // value it passed, this would go back only part of the way and the comparison would fail.
        CTNCommandManager::instance()->undo();
        EXPECT_EQ(stickerState().toStdString(), before.toStdString());
        CTNCommandManager::instance()->redo();
        EXPECT_EQ(stickerState().toStdString(), after.toStdString());
        // Undo and redo changed the sticker without the panel's controls, so it is shown again
        // before the next gesture.
        panel.setSticker(sticker);
    }
    // Every gesture was left redone, so six steps are expected. This also finds a surplus step
    // that changed nothing and so escaped the comparisons above.
    int steps = 0;
    while (CTNCommandManager::instance()->canUndo()) {
        CTNCommandManager::instance()->undo();
        ++steps;
    }
    EXPECT_EQ(steps, int(std::size(gestures)));
}

TEST_F(StickerPanelTest, APackageThatDoesNotInstallChangesNothing)
{
    showAnimations();
    // Leaves one step and an applied animation, so the failed install has something it could
    // wrongly remove.
    chooseIn(QStringLiteral("rise"));
    const QString before = stickerState();
    // chooseIn() does not fit here, because it fails unless the panel reports an applied
    // animation.
    CTNBaseItem* tile = inTile(QStringLiteral("broken"));
    ASSERT_NE(tile, nullptr);
    clickAsUser(tile, QPoint(30, 30));
    // The download comes back and its install fails: nothing to wait for but the time it takes.
    QTest::qWait(3000);
    EXPECT_EQ(stickerState().toStdString(), before.toStdString()) << "the in animation stays";
    CTNCommandManager::instance()->undo();
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo()) << "only the first choice was a step";
}

TEST_F(StickerPanelTest, AShownRotationIsTheStickersOwnAngleAndTheSoundToggleRecordsNothing)
{
    // Set on the sticker directly, not through a command, so the undo history stays empty for the
    // check at the end. The slider shows a negative angle as its positive equal: -30 + 360 = 330.
    sticker->setRotationZ(-30);
    panel.setSticker(sticker);
    EXPECT_EQ(child<CTNIntSlider>("slider_StickerRotate")->value(), 330);
    sticker->setRotationZ(30);
    panel.updateTransformFromKeyframes();
    EXPECT_EQ(child<CTNIntSlider>("slider_StickerRotate")->value(), 30);
    EXPECT_EQ(child<QWidget>("btn_stickervoice")->isVisible(), sticker->hasAudio());
    // The click is tried only when the test sticker has sound, since the button is hidden
    // otherwise.
    if (sticker->hasAudio()) {
        clickAsUser(child<QWidget>("btn_stickervoice"));
        EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
    }
}

TEST_F(StickerPanelTest, ASelectedStickerHasASnapshotButNoModelClip)
{
    EXPECT_EQ(getSelectedModelClip(), nullptr);
    STNCopyData record;
    // A marker: it survives a call that leaves the record alone and is replaced by one that fills
    // it.
    record.xml = "kept";
    getSelectedModelClipCopyData(&record);
    EXPECT_EQ(record.xml, QByteArray("kept")) << "only a media clip's snapshot is taken";
    EXPECT_TRUE(getSelectedClipCopyData(&record));
    EXPECT_NE(record.xml, QByteArray("kept"));
    const STNCopyData copy = record;
    // The reference makes the next line assign the record to itself, and the copy taken before
    // shows that its content survives.
    const STNCopyData& same = record;
    record = same;
    EXPECT_EQ(record.xml, copy.xml);
}

} // namespace
