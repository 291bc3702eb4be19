// The caption panel over a modular caption of a real timeline, bound to a clip with two other
// captions: text, font, colours, outline, opacity, alignment, spacing, rotation, a keyframe, a
// wordart and an in animation from the material server of the test's own and the copy of the style
// to the bound captions, each one undo step that gives every caption back exactly.
#include "AnimationMaterialServer.h"
#include "BridgeTesting.h"
#include "CTNBaseItem.h"
#include "CTNCaptionEditPanel.h"
#include "CTNCheckBox.h"
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNColorToolButton.h"
#include "CTNComboBox.h"
#include "CTNCommandManager.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNIntSlider.h"
#include "CTNKeyFrameButton.h"
#include "CTNSpinBox.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "CanvasPlacements.h"
#include "ModelTesting.h"
#include "PanelTesting.h"
#include "STNGraphicsItemInfo.h"
#include "TNProgramLookTest.h"
#include "TNRatioTable.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TimelineEditorTesting.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <functional>
#include <optional>

namespace {

// Material ids as the server hands them out. The checks bring the caption's id to upper case
// before comparing, so these must be written in upper case. The two broken ids share one file that
// is no package and so cannot be installed.
const char kWordartId[] = "3C2B1A0D-1111-4E5F-8A9B-000000000028";
const char kBubbleId[] = "3C2B1A0D-5555-4E5F-8A9B-000000000029";
const char kInAnimationId[] = "3C2B1A0D-2222-4E5F-8A9B-000000000030";
const char kBrokenId[] = "3C2B1A0D-3333-4E5F-8A9B-000000000099";
const char kBrokenAnimationId[] = "3C2B1A0D-4444-4E5F-8A9B-000000000098";

// The components run from 0 to 1, not to 255: opaque red reads "1,0,0,1".
QString colourText(const SVxColor& colour)
{
    return QStringLiteral("%1,%2,%3,%4").arg(colour.red).arg(colour.green).arg(colour.blue).arg(colour.alpha);
}

// Everything the panel may change on a caption, as text.
QString lookOf(const CTNTimelineCaption& caption)
{
    // The first arg call fills %1 to %5 at once, and each later one fills the lowest marker left.
    // The calls must therefore stay in the order of the numbers: outlineWidth is %6, drawOutline
    // %7, and so on to the animation id at %26. A value added in the middle needs its marker
    // renumbered as well.
    const STNCaptionProperty look = captionPropertyOf(caption);
    return QStringLiteral(
        "[%1|font=%2|text=%3 bg=%4 outline=%5 w=%6 draw=%7 r=%8|b%9 i%10 u%11|align=%12 v=%13|"
        "ls=%14 line=%15|op=%16 rot=%17 scale=%18/%19 pos=%20,%21|wordart=%22 bubble=%23 in=%24/%25 loop=%26]")
        .arg(caption.getText(), look.fontFamily, colourText(look.textColor), colourText(look.backgroundColor),
            colourText(look.outlineColor))
        .arg(look.outlineWidth)
        .arg(look.drawOutline)
        .arg(look.backgroundRadius)
        .arg(look.bold)
        .arg(look.italic)
        .arg(look.underline)
        .arg(look.textAlignment)
        .arg(look.verticalLayout)
        .arg(look.letterSpacing)
        .arg(look.lineSpacing)
        .arg(look.opacity)
        .arg(look.rotation)
        .arg(look.scaleX)
        .arg(look.scaleY)
        .arg(look.translation.x)
        .arg(look.translation.y)
        .arg(look.rendererId, look.contextId, caption.getCaptionInAnimationId())
        .arg(caption.getInAnimationDuration())
        .arg(caption.getCaptionAnimationId());
}

// Each test edits one caption while two more are bound to the same clip, which shows what is
// copied to them and what is not. The helpers act as a user would, and looks() and state() turn
// the result into text, so that one comparison covers a whole undo or redo.
class CaptionPanelTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        // Closing the file puts its text on disk under a name the server can read; the file itself
        // stays until the fixture is destroyed.
        ASSERT_TRUE(brokenPackage.open());
        brokenPackage.write("not a package");
        brokenPackage.close();
        // The server names a bubble's package after its kind, and the panel knows it by that.
        const QString bubblePackage = folder.filePath(QLatin1String(kBubbleId) + QStringLiteral(".captioncontext"));
        ASSERT_TRUE(QFile::rename(writeMaterialPackage(folder.path(), QLatin1String(kBubbleId), 8), bubblePackage));
        materials.emplace();
        // The wordart list is kind 1 on the server, the bubbles kind 2, the in animations kind 3.
        materials->serve({ { QLatin1String(kWordartId), "glow", 1, QColor(40, 160, 220),
                               writeMaterialPackage(folder.path(), QLatin1String(kWordartId), 9) },
            { QLatin1String(kBubbleId), "cloud", 2, QColor(230, 200, 60), bubblePackage },
            { QLatin1String(kBrokenId), "broken", 1, QColor(90, 90, 90), brokenPackage.fileName() },
            { QLatin1String(kInAnimationId), "rise", 3, QColor(200, 90, 40),
                writeMaterialPackage(folder.path(), QLatin1String(kInAnimationId), 11) },
            { QLatin1String(kBrokenAnimationId), "stuck", 3, QColor(90, 90, 90), brokenPackage.fileName() } });
        TimelineEditorTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
        // From the needle's time, so that keyframes land within the caption.
        caption = timeline->addModularCaption(QStringLiteral("Hello"), 0, 2900000);
        // Times are in microseconds, so this caption begins at 0 and the two others at 200000 and
        // 50000. Their list follows the order of creation, not of time: others[0] is "Two" and
        // others[1] is "Three", although "Three" begins earlier.
        ASSERT_NE(caption, nullptr);
        CTNClip* clip = timeline->getVideoTrackByIndex(1)->getClipByIndex(0);
        ASSERT_NE(clip, nullptr);
        for (const auto& [text, in] : { std::pair<const char*, std::int64_t> { "Two", 200000 }, { "Three", 50000 } }) {
            CTNTimelineCaption* other = timeline->addModularCaption(QLatin1String(text), in, 1000000);
            ASSERT_NE(other, nullptr);
            others << other;
        }
        // The binding is written on both sides: as a tag on the caption, and on the clip as the
        // caption's z value and in point. The edited caption counts as bound too, hence the three
        // expected below.
        for (CTNTimelineCaption* bound : QList<CTNTimelineCaption*> { caption, others[0], others[1] }) {
            bound->setClipTag(0, 1, 0);
            clip->addAutoCaption(bound->getZValue(), bound->getInPoint());
        }
        ASSERT_EQ(timeline->getBoundCaptions(clip).size(), 3);
        // The caption needs an item in the track view before it can be selected. state() also
        // takes its snapshot through that item.
        putItemInNewRow(CTNTrackWidget::kCaptionRow, STNClipViewFields::kFirstCaption, *caption);
        ASSERT_NO_FATAL_FAILURE(selectAndShow(*list, caption, panel, 420, 760, caption->getInPoint()));
        panel.setCaption(caption);
    }
    void TearDown() override
    {
        // The order matters: the selection goes before the caption it refers to, the panel before
        // the timeline it edits, and the server last, since the panel's lists ask it for
        // materials. The two managers are shared by all tests, so what was set in them is put back
        // here.
        CTNTimelineWidgetManager::getInstance()->clearSelection();
        CTNEditPanelWidgetManager::getInstance()->setObjectStart(-1);
        panelHolder.reset();
        TimelineEditorTest::TearDown();
        materials.reset();
    }
    CTNClipData* view() const { return shownItemOf(*list, caption); }
    template <typename Widget> Widget* child(const char* name) const { return panelChild<Widget>(panel, name); }
    // The edited caption and the bound ones.
    QString looks() const
    {
        QString text = lookOf(*caption) + QLatin1Char('\n');
        for (CTNTimelineCaption* other : others)
            text += lookOf(*other) + QLatin1Char('\n');
        return text;
    }
    // The same with the edited caption's snapshot.
    QString state() const
    {
        // The snapshot covers what lookOf does not print, such as keyframes, which is why undo and
        // redo are compared with it. Of the bound captions only the looks are compared.
        STNCopyData snapshot;
        EXPECT_TRUE(list->copy(view()->ownerTrack.data(), *view(), &snapshot));
        return looks() + QString::fromUtf8(snapshot.xml);
    }
    // from and to are fractions of the slider's width, so a test need not know its pixels. On a
    // slider 400 wide, 0.0 to 0.25 presses at x = 0 and moves by 100. The drag takes an offset,
    // not an end point, hence the subtraction.
    void dragSlider(const char* name, double from, double to)
    {
        auto* slider = child<CTNIntSlider>(name)->findChild<QSlider*>();
        ASSERT_NE(slider, nullptr);
        const int y = slider->height() / 2;
        const QPoint start(int(slider->width() * from), y);
        dragAsUser(slider, start, QPoint(int(slider->width() * to), y) - start);
    }
    // Selecting everything makes the typed text replace the old value instead of extending it.
    // Return then commits it as one edit.
    void typeInto(CTNSpinBox* box, const QString& text)
    {
        QTest::mouseClick(box->findChild<QLineEdit*>(), Qt::LeftButton);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    void typeIntoText(const QString& text)
    {
        // A text edit takes its mouse events on the viewport, so the click goes there. Ctrl+End
        // puts the cursor behind the last character, and keyClicks then sends one key per
        // character, each of which is an edit of its own.
        auto* edit = child<QTextEdit>("captionEdit");
        clickAsUser(edit->viewport());
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }
    void showTab(const char* name) { clickAsUser(child<QPushButton>(name)); }
    // The tile of the name on the page, once the served list has placed it.
    CTNBaseItem* tile(const char* page, const QString& name) const
    {
        // Returns the tile, or null after a failed expectation when it has not appeared within 20
        // seconds. The rows are gone through again on each try, because the list grows when the
        // server's answer comes.
        auto* tiles = child<QWidget>(page)->findChild<QListWidget*>();
        CTNBaseItem* found = nullptr;
        const auto placed = [&] {
            for (int row = 0; tiles && row < tiles->count(); ++row) {
                auto* shown = qobject_cast<CTNBaseItem*>(tiles->itemWidget(tiles->item(row)));
                // Style tiles show a sample text, so the material is known by its display name.
                const STNAssetItemInfo& info = shown ? shown->itemInfo() : STNAssetItemInfo();
                // A tile can exist before the list has laid it out. Waiting until its geometry
                // equals the row's rectangle makes sure that a click lands on this tile and not on
                // a neighbour.
                if (shown && (info.fileName == name || info.displayName == name) && shown->isVisible()
                    && shown->geometry() == tiles->visualItemRect(tiles->item(row)))
                    found = shown;
            }
            return found != nullptr;
        };
        EXPECT_TRUE(QTest::qWaitFor(placed, 20000)) << qPrintable(name);
        return found;
    }
    // Chosen as a user does; a package is downloaded first. False when nothing came of it.
    bool choose(const char* page, const QString& name)
    {
        // Both spies are made after the tile is found and before the click, so they hold what this
        // choice causes. Styles report through the one signal and animations through the other,
        // and whichever comes first ends the wait. Where no change is expected a test clicks the
        // tile itself, since this would wait the full 8 seconds.
        CTNBaseItem* found = tile(page, name);
        if (!found)
            return false;
        QSignalSpy changes(&panel, &CTNCaptionEditPanel::signalCaptionChange);
        QSignalSpy animations(&panel, &CTNCaptionEditPanel::signalCaptionAnimatioChange);
        clickAsUser(found, QPoint(30, 30));
        return QTest::qWaitFor([&] { return !changes.isEmpty() || !animations.isEmpty(); }, 8000);
    }
    // Counts the steps by undoing them, so the call empties the undo side of the stack. Checks
    // placed after it see the captions as they were before the first step.
    int undoSteps() const
    {
        int steps = 0;
        while (CTNCommandManager::instance()->canUndo()) {
            CTNCommandManager::instance()->undo();
            ++steps;
        }
        return steps;
    }

    QTemporaryDir folder;
    QTemporaryFile brokenPackage;
    // An optional, so that TearDown can choose the moment at which the server goes.
    std::optional<CAnimationMaterialServer> materials;
    // Before the panel, so that it is made in the program's look.
    TNProgramLook look;
    CTNTimelineCaption* caption = nullptr;
    QList<CTNTimelineCaption*> others;
    // Made after the server and gone before it, with the requests of its lists.
    std::optional<CTNCaptionEditPanel> panelHolder;
    // This initialiser builds the panel while the fixture is constructed, after look. The
    // reference points into the optional and must not be used once TearDown has reset it.
    CTNCaptionEditPanel& panel = panelHolder.emplace();
};

TEST_F(CaptionPanelTest, EachGestureIsOneStepThatGivesEveryBoundCaptionBackExactly)
{
    // The signal's operation code is collected for each change, and the checks read the last one.
    // The codes are part of what is tested: 10 comes with typed text, 11 with a font, 12 with a
    // colour.
    QList<int> operations;
    QObject::connect(&panel, &CTNCaptionEditPanel::signalCaptionChange, &panel,
        [&operations](CTNTimelineCaption*, int op) { operations << op; });
    QSignalSpy animations(&panel, &CTNCaptionEditPanel::signalCaptionAnimatioChange);
    ASSERT_TRUE(child<QWidget>("widget_applyall")->isVisible());
    ASSERT_TRUE(child<CTNCheckBox>("checkBox_applyAll")->isChecked()) << "a bound caption starts with the copy on";
    EXPECT_FALSE(saveScreenshot(&panel, "text").isEmpty());
    // The rows run in this order on the same caption and build on each other. The white colour
    // needs the alpha left by the opacity drag, the wordart row checks the letter spacing typed
    // before it, and the rotation row must first go back from the arrange tab to the text tab.
    // Moving a row can break a later one.
    const struct {
        const char* what;
        std::function<void()> act;
        std::function<void()> check;
    } gestures[] = {
        { "a key typed", [&] { typeIntoText("!"); },
            [&] {
                EXPECT_EQ(caption->getText(), "Hello!");
                EXPECT_EQ(others[0]->getText(), "Two") << "the text is the caption's own";
                EXPECT_EQ(operations.last(), 10);
            } },
        { "font",
            [&] {
                // A family the machine is sure to have, walked to in the open list and taken
                // with one key: the keys that pass over the others choose nothing.
                auto* box = child<CTNComboBox>("comBox_Font");
                const int row = box->findText(QStringLiteral("DejaVu Serif"));
                // The list is walked from row 0 by this many Down presses, so a family that is not
                // found, which gives -1, has to stop the gesture here.
                ASSERT_GT(row, 0);
                clickAsUser(box);
                QAbstractItemView* list = box->view();
                ASSERT_TRUE(list->isVisible());
                QTest::keyClick(list, Qt::Key_Home);
                for (int step = 0; step < row; ++step)
                    QTest::keyClick(list, Qt::Key_Down);
                QTest::keyClick(list, Qt::Key_Return);
            },
            [&] {
                EXPECT_EQ(caption->getFontFamily(), "DejaVu Serif");
                EXPECT_EQ(others[1]->getFontFamily(), "DejaVu Serif");
                EXPECT_EQ(operations.last(), 11);
            } },
        { "text colour", [&] { emit child<CTNColorToolButton>("btn_TextColor")->signalColorChange(QColor(255, 0, 0)); },
            [&] {
                // Red arrives as 255 in the QColor and is stored as 1.
                EXPECT_EQ(colourText(caption->getTextColor()), "1,0,0,1");
                EXPECT_EQ(colourText(others[0]->getTextColor()), "1,0,0,1") << "copied to the bound captions";
                EXPECT_EQ(operations.last(), 12);
            } },
        { "bold", [&] { clickAsUser(child<QPushButton>("btnBold")); },
            [&] {
                // Compared with the button instead of with true, so the check holds whether the
                // caption began bold or not.
                EXPECT_EQ(caption->isBold(), child<QPushButton>("btnBold")->isChecked());
                EXPECT_EQ(others[0]->isBold(), caption->isBold());
            } },
        { "text opacity", [&] { dragSlider("slider_opacity", 0.97, 0.5); },
            [&] {
                // The slider writes the alpha of the text colour, and 0.05 allows for the rounding
                // of the drag to whole pixels. The drag starts at 0.97 because the handle of an
                // opaque text stands at the right end.
                EXPECT_NEAR(caption->getTextColor().alpha, 0.5, 0.05);
                EXPECT_FLOAT_EQ(caption->getTextColor().red, 1) << "the colour keeps its red";
                EXPECT_EQ(operations.last(), 0);
            } },
        { "white over half transparent",
            [&] { emit child<CTNColorToolButton>("btn_TextColor")->signalColorChange(QColor(255, 255, 255)); },
            [&] {
                // QColor(255, 255, 255) is itself opaque. If its alpha were taken over with the
                // colour, the text would jump back from about 0.5 to 1.
                EXPECT_FLOAT_EQ(caption->getTextColor().green, 1);
                EXPECT_NEAR(caption->getTextColor().alpha, 0.5, 0.05) << "the slider's alpha stays";
            } },
        { "border on", [&] { clickAsUser(child<CTNCheckBox>("checkBox_Border"), QPoint(8, 8)); },
            [&] {
                EXPECT_TRUE(caption->isDrawOutline());
                EXPECT_TRUE(child<QWidget>("widget_Border")->isVisible());
            } },
        { "alignment",
            [&] {
                showTab("btn_Arrange");
                clickAsUser(child<QToolButton>("btn_sortRight"));
            },
            [&] {
                EXPECT_EQ(caption->getTextAlignment(), 2);
                EXPECT_FALSE(caption->isVerticalLayout());
                EXPECT_EQ(operations.last(), 9);
                EXPECT_FALSE(saveScreenshot(&panel, "arrange").isEmpty());
            } },
        { "letter spacing", [&] { typeInto(child<CTNSpinBox>("spinbox_letterSpacing"), "40"); },
            [&] {
                EXPECT_FLOAT_EQ(caption->getLetterSpacing(), 40);
                EXPECT_EQ(operations.last(), 13);
            } },
        { "rotated",
            [&] {
                showTab("btn_Text");
                dragSlider("slider_rotate", 0.0, 0.25);
            },
            [&] {
                // A quarter of the slider is a quarter of the full turn, 90 degrees; the 3 degrees
                // allow for whole pixels.
                EXPECT_NEAR(caption->getRotationZ(), 90, 3);
                EXPECT_EQ(operations.last(), 1);
            } },
        { "rotation keyframe", [&] { clickAsUser(child<CTNKeyFrameButton>("btn_keyFrame_rotation")); },
            [&] {
                EXPECT_TRUE(caption->hasKeyframes("Caption RotZ"));
                EXPECT_TRUE(child<CTNKeyFrameButton>("btn_keyFrame_rotation")->state());
            } },
        { "wordart",
            [&] {
                showTab("btn_Wordart");
                ASSERT_TRUE(choose("pageEdit_Wordart", "glow"));
            },
            [&] {
                // The id is compared in upper case, so the case in which the caption holds it does
                // not matter. The bound caption must have the very same text.
                EXPECT_EQ(caption->getCaptionRendererId().toUpper(), QLatin1String(kWordartId));
                EXPECT_EQ(others[0]->getCaptionRendererId(), caption->getCaptionRendererId());
                EXPECT_FLOAT_EQ(caption->getLetterSpacing(), 40) << "the spacing survives the package";
                EXPECT_EQ(operations.last(), 7);
                EXPECT_FALSE(saveScreenshot(&panel, "wordart").isEmpty());
            } },
        { "in animation",
            [&] {
                showTab("btn_Animation");
                ASSERT_TRUE(choose("pageAnimation_In", "rise"));
            },
            [&] {
                EXPECT_EQ(caption->getCaptionInAnimationId().toUpper(), QLatin1String(kInAnimationId));
                EXPECT_TRUE(others[0]->getCaptionInAnimationId().isEmpty()) << "animations are not copied";
                EXPECT_TRUE(child<QWidget>("widget_animationTime")->isVisible());
                ASSERT_FALSE(animations.isEmpty());
                EXPECT_EQ(animations.last().at(1).toInt(), 1);
                EXPECT_FALSE(saveScreenshot(&panel, "animation").isEmpty());
            } },
    };
    // Each gesture is checked, undone and redone. The redo is needed for more than its own check:
    // it leaves the gesture in force for the rows after it and keeps its step on the stack for the
    // count at the end.
    for (const auto& gesture : gestures) {
        SCOPED_TRACE(gesture.what);
        const QString before = state();
        // Made anew for each gesture, so its count starts at 0 and 1 means exactly one recorded
        // step.
        QSignalSpy steps(CTNCommandManager::instance(), &CTNCommandManager::signal_saveCurrentOperation);
        gesture.act();
        gesture.check();
        const QString after = state();
        // Without a change, comparing the states after undo and redo would prove nothing, so such
        // a gesture ends the test here.
        ASSERT_NE(after.toStdString(), before.toStdString());
        ASSERT_EQ(steps.count(), 1) << "one gesture, one step";
        CTNCommandManager::instance()->undo();
        EXPECT_EQ(state().toStdString(), before.toStdString());
        CTNCommandManager::instance()->redo();
        EXPECT_EQ(state().toStdString(), after.toStdString());
        // The caption was changed behind the panel by the undo and the redo, so the panel is given
        // it again before the next gesture.
        panel.setCaption(caption);
    }
    showTab("btn_Bubble");
    ASSERT_NE(tile("pageEdit_Bubble", "none"), nullptr);
    // The list's answer ends its loading mark.
    QTest::qWait(1000);
    EXPECT_FALSE(saveScreenshot(&panel, "bubble").isEmpty());
    // Thirteen gestures of one step each leave thirteen steps. Opening the bubble tab added none.
    EXPECT_EQ(undoSteps(), int(std::size(gestures)));
}

TEST_F(CaptionPanelTest, CheckingTheCopyIsAStepThatGivesTheBoundCaptionsTheirStylesBack)
{
    auto* box = child<CTNCheckBox>("checkBox_applyAll");
    // The box starts checked, so this click turns the copy off and the same click further down
    // turns it on again.
    clickAsUser(box, QPoint(8, 8));
    ASSERT_FALSE(box->isChecked());
    EXPECT_EQ(caption->getAttachment("isAllApply"), "false");
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo()) << "turning the copy off records nothing";
    emit child<CTNColorToolButton>("btn_TextColor")->signalColorChange(QColor(0, 255, 0));
    EXPECT_EQ(colourText(others[0]->getTextColor()), "1,1,1,1") << "no copy while it is off";
    CTNCommandManager::instance()->clear();
    // Set directly on the caption and after the clear, so it is no step of its own. Blue differs
    // from the edited caption's green, which makes the copy visible on this caption.
    others[1]->setTextColor(SVxColor { 0, 0, 1, 1 });
    // looks() serves here instead of state(), because it leaves out attachments. The switch is one
    // and is not expected to go back with the undo.
    const QString before = looks();

    clickAsUser(box, QPoint(8, 8));
    EXPECT_EQ(caption->getAttachment("isAllApply"), "true");
    EXPECT_EQ(colourText(others[1]->getTextColor()), "0,1,0,1");
    const QString after = looks();
    // The styles come back; the switch stays as the user left it.
    EXPECT_EQ(undoSteps(), 1);
    EXPECT_EQ(looks().toStdString(), before.toStdString());
    CTNCommandManager::instance()->redo();
    EXPECT_EQ(looks().toStdString(), after.toStdString());

    // The first call shows this caption, then its switch is turned off behind the panel, and the
    // second call must read the stored "false" instead of checking the box again for a bound
    // caption.
    panel.setCaption(others[0]);
    others[0]->setAttachment("isAllApply", "false");
    panel.setCaption(others[0]);
    EXPECT_FALSE(box->isChecked()) << "a caption shown again keeps its switch";
    // Without its clip tag the caption no longer counts as bound, so the copy has nothing to go to
    // and its row is hidden.
    others[0]->clearClipTag();
    panel.setCaption(others[0]);
    EXPECT_FALSE(child<QWidget>("widget_applyall")->isVisible()) << "only bound captions offer the copy";
}

TEST_F(CaptionPanelTest, ABubbleTakesTheWordartsPlaceAsOneStepAndNoneTakesItOff)
{
    showTab("btn_Wordart");
    ASSERT_TRUE(choose("pageEdit_Wordart", "glow"));
    // Red is set over the wordart so that the bubble's colours can be told from it, and so that
    // the undo has a colour of the user's to bring back. The clear leaves the bubble's steps alone
    // on the stack.
    emit child<CTNColorToolButton>("btn_TextColor")->signalColorChange(QColor(255, 0, 0));
    CTNCommandManager::instance()->clear();
    const QString withWordart = state();

    showTab("btn_Bubble");
    ASSERT_TRUE(choose("pageEdit_Bubble", "cloud"));
    EXPECT_EQ(caption->getCaptionContextId().toUpper(), QLatin1String(kBubbleId));
    EXPECT_TRUE(caption->getCaptionRendererId().isEmpty()) << "a bubble and a wordart do not go together";
    EXPECT_EQ(colourText(caption->getBackgroundColor()), "0,0,0,0");
    EXPECT_NE(colourText(caption->getTextColor()), "1,0,0,1") << "the package's colours show";
    EXPECT_EQ(others[1]->getCaptionContextId(), caption->getCaptionContextId()) << "copied to the bound captions";
    auto* tiles = child<QWidget>("pageEdit_Bubble")->findChild<QListWidget*>();
    // The current item is dereferenced in the next line, so a list without one ends the test here.
    ASSERT_NE(tiles->currentItem(), nullptr);
    EXPECT_EQ(tiles->itemWidget(tiles->currentItem()), tile("pageEdit_Bubble", "cloud")) << "the tile shows it";
    EXPECT_FALSE(saveScreenshot(&panel, "bubble-applied").isEmpty());
    const QString withBubble = state();
    CTNCommandManager::instance()->undo();
    EXPECT_EQ(state().toStdString(), withWordart.toStdString());
    CTNCommandManager::instance()->redo();
    EXPECT_EQ(state().toStdString(), withBubble.toStdString());

    // Taking the bubble off is a step of its own and does not bring the wordart back; undoing does
    // that.
    ASSERT_TRUE(choose("pageEdit_Bubble", "none"));
    EXPECT_TRUE(caption->getCaptionContextId().isEmpty());
    EXPECT_TRUE(others[1]->getCaptionContextId().isEmpty());
    // Nothing left to take off: no step.
    clickAsUser(tile("pageEdit_Bubble", "none"), QPoint(30, 30));
    QTest::qWait(200);
    // Two steps: the bubble and its removal. The second click on "none" added none, and with both
    // undone the caption has its wordart and its red again.
    EXPECT_EQ(undoSteps(), 2);
    EXPECT_EQ(state().toStdString(), withWordart.toStdString());
}

TEST_F(CaptionPanelTest, LoadingRecordsNothingAndEachKeystrokeIsAStep)
{
    QSignalSpy changes(&panel, &CTNCaptionEditPanel::signalCaptionChange);
    // With the attachment empty, the next showing has to store the caption's own colour. 0.5 and
    // 0.25 of 255 are 127.5 and 63.75, which are rounded to 128 and 64. The caption is shown twice
    // to prove that showing it again neither signals nor records anything.
    caption->setAttachment("bhasOrignalColor", QString());
    caption->setTextColor(SVxColor { 0.5f, 0.25f, 1, 1 });
    panel.setCaption(caption);
    panel.setCaption(caption);
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
    EXPECT_EQ(caption->getAttachment("bhasOrignalColor"), "128,64,255,255") << "the first showing's colour";

    // Text that looks like markup would lose its tags if the edit took it as rich text, and the
    // next key typed would write the shortened text back to the caption.
    caption->setText(QStringLiteral("<b>x</b>"));
    panel.setCaption(caption);
    EXPECT_EQ(child<QTextEdit>("captionEdit")->toPlainText(), "<b>x</b>") << "markup stays text";
    typeIntoText("yz");
    EXPECT_EQ(caption->getText(), "<b>x</b>yz");
    // Two characters typed, two steps. All of them are undone by the count, so the text is then
    // the one set directly.
    EXPECT_EQ(undoSteps(), 2);
    EXPECT_EQ(caption->getText(), "<b>x</b>");
}

TEST_F(CaptionPanelTest, ResetIsOneStepThatClearsItalicAndUnderlineButKeepsBold)
{
    // All three styles are turned on and the caption is moved first, so that the reset has
    // something to clear. The steps this takes are dropped before the reset, which must then be
    // the only one.
    for (const char* name : { "btnBold", "btnItalic", "btnUnderline" })
        clickAsUser(child<QPushButton>(name));
    typeInto(child<CTNSpinBox>("spinbox_X"), "120");
    CTNCommandManager::instance()->clear();
    clickAsUser(child<QPushButton>("btn_reset"));
    EXPECT_TRUE(caption->isBold());
    EXPECT_FALSE(caption->isItalic());
    EXPECT_FALSE(caption->isUnderline());
    EXPECT_FLOAT_EQ(caption->getCaptionTranslation().x, 0);
    // undoSteps has undone the reset, so the lines after it see italic and the shift of 120 back
    // in place.
    EXPECT_EQ(undoSteps(), 1);
    EXPECT_TRUE(caption->isItalic());
    EXPECT_FLOAT_EQ(caption->getCaptionTranslation().x, 120);
}

TEST_F(CaptionPanelTest, PackagesThatDoNotInstallOrHaveNothingToTakeOffChangeNothing)
{
    showTab("btn_Wordart");
    // Waiting for a served material makes sure that the server's answer has arrived before "none"
    // is clicked, so the list does not change under the click.
    ASSERT_NE(tile("pageEdit_Wordart", "glow"), nullptr);
    // "none" on a caption without wordart: nothing to take off, no step.
    clickAsUser(tile("pageEdit_Wordart", "none"), QPoint(30, 30));
    QTest::qWait(200);
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo());
    const struct {
        const char* tab;
        const char* page;
        const char* good;
        const char* broken;
        const char* logged;
    } lists[] = { { "btn_Wordart", "pageEdit_Wordart", "glow", "broken", "applyCaptionRenderer failed srcPath: " },
        { "btn_Animation", "pageAnimation_In", "rise", "stuck", "applyCaptionInAnimation failed srcPath: " } };
    // Records what is logged from here on, so that a failed install can be told from a download
    // that has not come back: the message appears only in the first case.
    CLogRecords records;
    records.install();
    for (const auto& entry : lists) {
        SCOPED_TRACE(entry.page);
        showTab(entry.tab);
        // The broken tile is looked up before the good one is applied, and is clicked directly
        // later, because choose() would wait for a change that does not come.
        CTNBaseItem* broken = tile(entry.page, entry.broken);
        ASSERT_NE(broken, nullptr);
        ASSERT_TRUE(choose(entry.page, entry.good));
        const QString applied = state();
        clickAsUser(broken, QPoint(30, 30));
        // The download comes back and its install fails: nothing to wait for but the time it takes.
        QTest::qWait(3000);
        EXPECT_EQ(state().toStdString(), applied.toStdString()) << "the package applied before stays";
        EXPECT_TRUE(records.contains(entry.logged));
    }
    records.uninstall();
    // One step for each good material, the wordart and the animation. The failed ones left none
    // behind.
    EXPECT_EQ(undoSteps(), 2);
}

TEST_F(CaptionPanelTest, TheTransformFollowsThePreviewAndShowsTheAngleItWrote)
{
    // The preview gives a distance, which is added to where the caption stands, and the sum is cut
    // to a whole number, not rounded: 100 + 10.6 = 110.6 becomes 110 and 50 - 3.2 = 46.8 becomes
    // 46. The boxes and the caption hold the same cut values.
    caption->setCaptionTranslation(CVxPointF { 100, 50 });
    panel.setTranslationFromPreview(CVxPointF { 10.6f, -3.2f });
    EXPECT_EQ(child<CTNSpinBox>("spinbox_X")->value(), 110);
    EXPECT_EQ(child<CTNSpinBox>("spinbox_Y")->value(), 46);
    EXPECT_FLOAT_EQ(caption->getCaptionTranslation().x, 110);
    EXPECT_FLOAT_EQ(caption->getCaptionTranslation().y, 46);
    // Two different factors come in, but the caption is scaled evenly: the horizontal 1.5 is used
    // for both directions and the 2.0 has no effect.
    panel.setScaleFromPreview(1.5f, 2.0f);
    EXPECT_EQ(child<CTNIntSlider>("slider_zoom")->value(), 200);
    EXPECT_FLOAT_EQ(caption->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(caption->getScaleY(), 1.5f);
    panel.setRotationFromPreview(30);
    panel.updateTransformFromKeyframes();
    EXPECT_EQ(child<CTNIntSlider>("slider_rotate")->value(), 30) << "the angle set reads back unchanged";
    // The slider shows a full turn from 0 upwards, so -30 is shown as -30 + 360 = 330.
    caption->setRotationZ(-30);
    panel.updateTransformFromKeyframes();
    EXPECT_EQ(child<CTNIntSlider>("slider_rotate")->value(), 330);
    EXPECT_FALSE(CTNCommandManager::instance()->canUndo()) << "the host records the preview's drags";

    panel.setTransformEditable(false);
    for (const char* name : { "slider_rotate", "slider_zoom", "widget_position", "btn_reset", "btn_keyFrame_scale" })
        EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;
    panel.setTransformEditable(true);
    EXPECT_TRUE(child<QWidget>("btn_reset")->isEnabled());
}

TEST_F(CaptionPanelTest, KeyframesTakeTheValuesWrittenAtTheirTimes)
{
    CTNEditPanelWidgetManager* relay = CTNEditPanelWidgetManager::getInstance();
    // The relay's keyframe writer for captions: opacity on the effect, the others through the
    // caption's keyframe time, which it gives back.
    relay->setObjKeyFrameValue(caption, "Track Opacity", CTNEditPanelWidgetManager::floatParam(0.25), 4, 200000);
    // Two times for one parameter give the two rotation keyframes counted below.
    relay->setObjKeyFrameValue(caption, "Caption RotZ", CTNEditPanelWidgetManager::floatParam(10), 4, 0);
    relay->setObjKeyFrameValue(caption, "Caption RotZ", CTNEditPanelWidgetManager::floatParam(50), 4, 1000000);
    relay->setObjKeyFrameValue(caption, "Caption TransX", CTNEditPanelWidgetManager::positionParam(7, -9), 4, 0);
    EXPECT_TRUE(caption->hasKeyframes("Track Opacity"));
    EXPECT_TRUE(caption->hasKeyframes("Caption RotZ"));
    EXPECT_TRUE(caption->hasKeyframes("Caption TransX"));
    EXPECT_FALSE(caption->hasKeyframes("Caption ScaleX"));
    // Neither call may write: the first has no object and the second gives 3 where captions are
    // written with 4. Both aim at time 0, where a keyframe already stands, so the count shows that
    // none was added.
    relay->setObjKeyFrameValue(nullptr, "Caption RotZ", CTNEditPanelWidgetManager::floatParam(1), 4, 0);
    relay->setObjKeyFrameValue(caption, "Caption RotZ", CTNEditPanelWidgetManager::floatParam(1), 3, 0);
    VxFxKeyframeMap keys;
    caption->getParamKeyframes("Caption RotZ", &keys);
    EXPECT_EQ(keys.size(), 2u) << "no object or another kind writes nothing";

    // A slider on a keyframed parameter moves the keyframe where the needle stands.
    const std::int64_t at = relay->keyFrameTime();
    // Any keyframe at the current time is removed first, and the count is taken after that. The
    // drag must then add one, so count + 1 and an entry at that time are expected whether or not
    // one stood there before.
    relay->removeObjKeyFrame(caption, "Caption RotZ", 4);
    caption->getParamKeyframes("Caption RotZ", &keys);
    const std::size_t count = keys.size();
    dragSlider("slider_rotate", 0.0, 0.5);
    caption->getParamKeyframes("Caption RotZ", &keys);
    EXPECT_EQ(keys.size(), count + 1);
    ASSERT_EQ(keys.count(at), 1u);
    // The slider shows whole degrees, so the keyframe's value may differ from it by up to half a
    // degree.
    EXPECT_NEAR(keys.at(at).value.floatValue, child<CTNIntSlider>("slider_rotate")->value(), 0.5);
}

// Reset puts a caption back where a new caption of its look stands in the frame, for every ratio
// of the ratio box: as large (a 16:9 scene's caption as the 16:9 one fitted into the frame, a
// style's own file for the frame's shape as that file draws it), so as whole, in the middle; in
// 16:9 at scale 1 in the middle as before. A caption whose anchor lies off its centre, as drafts
// and templates may hold one, lands where its 16:9 reset lands, fitted. One step each, whose undo
// gives the moved caption back and whose redo the reset one.
TEST_F(CaptionPanelTest, ResetPutsTheCaptionWhereANewOneOfItsLookStandsInEveryRatio)
{
    // The starting points a reset can have, each made again for every ratio. The index of a kind
    // is also the index of its 16:9 result below, so the order must not change between ratios.
    const struct {
        const char* what;
        int viewKind;
        QString material;
        bool anchored;
    } kinds[] = {
        { "default caption", STNClipViewFields::kFirstCaption, QString(), false },
        { "wordart caption", STNClipViewFields::kFirstCaption + 1,
            writeMaterialPackage(folder.path(), QStringLiteral("6D1B2C3D-0000-4E5F-8A9B-0123456789AB"), 9), false },
        { "caption of a style", STNClipViewFields::kLastCaption,
            writeCaptionStyle(folder.path(), "6B1B2C3D-0000-4E5F-8A9B-0123456789AB", false), false },
        { "style with a 9:16 file", STNClipViewFields::kLastCaption,
            writeCaptionStyle(folder.path(), "6C1B2C3D-0000-4E5F-8A9B-0123456789AB", true), false },
        { "caption anchored off its centre", STNClipViewFields::kFirstCaption, QString(), true },
    };
    constexpr std::int64_t kSpanMs = 2000;
    CTNTrackWidget* row = list->insertTrackRow(1, CTNTrackWidget::kCaptionRow);
    // The snapshot holds more of the caption than the compared properties do, so undo and redo are
    // tested on the whole of it.
    const auto snapshotOf = [&](const CTNTimelineCaption* item) {
        STNCopyData snapshot;
        CTNClipData* shown = shownItemOf(*list, item);
        EXPECT_TRUE(shown && list->copy(shown->ownerTrack.data(), *shown, &snapshot));
        return QString::fromUtf8(snapshot.xml);
    };
    // After the items already on the timeline, over the black background.
    std::int64_t startMs = 10000;
    // Filled during the 16:9 pass, one entry per kind, and read by index in the other passes. The
    // table of ratios must therefore list 16:9 before the others.
    std::vector<QPolygonF> wideResets;
    std::vector<QImage> widePictures;
    for (const STNAspectRatio& ratio : aspectRatios()) {
        SCOPED_TRACE(ratio.name);
        const bool wide = ratio.size == QSize(1280, 720);
        ASSERT_TRUE(
            timeline->changeVideoSize(std::uint32_t(ratio.size.width()), std::uint32_t(ratio.size.height()), 1));
        std::vector<QImage> resetPictures;
        for (std::size_t i = 0; i < std::size(kinds); ++i) {
            SCOPED_TRACE(kinds[i].what);
            auto* made = qobject_cast<CTNTimelineCaption*>(
                addAsTheRowsDo(*row, kinds[i].viewKind, kinds[i].material, startMs, kSpanMs));
            // Milliseconds turned into microseconds: the first caption runs from 10000 to 12000,
            // so its picture is taken at 11000 ms, which is 11000000. The start then moves on by
            // the span, so no two captions of this test overlap in a picture.
            const std::int64_t middle = (startMs + kSpanMs / 2) * 1000;
            startMs += kSpanMs;
            ASSERT_NE(made, nullptr);
            // Moved before the fresh values are taken. The anchor is no part of what the reset
            // puts back.
            if (kinds[i].anchored)
                made->setAnchorPoint(CVxPointF { 120, 40 });
            // Properties, outline and picture are taken before the panel touches the caption; they
            // are the measure for the reset below.
            const STNCaptionProperty fresh = captionPropertyOf(*made);
            const QPolygonF freshPlace = placementOf(ClipTypeCaption, made);
            const QImage freshPicture = grabTimelinePatiently(*bridge(), timeline.data(), middle);

            ASSERT_NO_FATAL_FAILURE(selectAndShow(*list, made, panel, 420, 760, made->getInPoint()));
            panel.setCaption(made);
            typeInto(child<CTNSpinBox>("spinbox_X"), "150");
            typeInto(child<CTNSpinBox>("spinbox_Y"), "-90");
            dragSlider("slider_zoom", 0.05, 0.3);
            dragSlider("slider_rotate", 0.0, 0.1);
            const STNCaptionProperty moved = captionPropertyOf(*made);
            // The moves must have taken hold, or a reset that does nothing would pass as well.
            ASSERT_NE(moved.scaleX, fresh.scaleX);
            ASSERT_NE(moved.rotation, fresh.rotation);
            ASSERT_NE(moved.translation.x, fresh.translation.x);
            const QString movedSnapshot = snapshotOf(made);
            // The four moves are dropped from the stack, so that the undo further down can only
            // take back the reset.
            CTNCommandManager::instance()->clear();
            clickAsUser(child<QPushButton>("btn_reset"));

            const STNCaptionProperty reset = captionPropertyOf(*made);
            const QPolygonF resetPlace = placementOf(ClipTypeCaption, made);
            const QImage resetPicture = grabTimelinePatiently(*bridge(), timeline.data(), middle);
            ASSERT_EQ(resetPicture.size(), ratio.size);
            resetPictures.push_back(resetPicture);
            EXPECT_TRUE(wholeIn(resetPlace, ratio.size));
            EXPECT_EQ(reset.rotation, 0);
            EXPECT_NEAR(reset.scaleX, fresh.scaleX, 1e-6);
            EXPECT_NEAR(reset.scaleY, fresh.scaleY, 1e-6);
            if (wide) {
                EXPECT_EQ(reset.scaleX, 1.0f) << "as before";
                EXPECT_EQ(reset.translation.x, 0.0f);
                EXPECT_EQ(reset.translation.y, 0.0f);
                wideResets.push_back(resetPlace);
                widePictures.push_back(resetPicture);
            }
            if (kinds[i].anchored) {
                // A new caption is no measure here, since its anchor is not the same. The 16:9
                // reset of the same kind is scaled by the fit of the frame instead, and its
                // picture is fitted in the same way. Less than a hundredth of the drawn pixels may
                // differ.
                const double fit = wideFit(ratio.size);
                EXPECT_TRUE(placedAt(resetPlace, QTransform::fromScale(fit, fit).map(wideResets[i])));
                const QImage expected = fittedInto(widePictures[i], ratio.size);
                EXPECT_LT(drawnApart(resetPicture, expected), drawnPixels(expected) / 100);
            } else {
                EXPECT_NEAR(reset.translation.x, fresh.translation.x, 1e-3);
                EXPECT_NEAR(reset.translation.y, fresh.translation.y, 1e-3);
                EXPECT_TRUE(placedAt(resetPlace, freshPlace)) << "where a new one stands";
                // Makes sure that a caption was drawn at all, since the limit below is one
                // hundredth of its pixels.
                ASSERT_GT(drawnPixels(freshPicture), 100);
                EXPECT_LT(drawnApart(resetPicture, freshPicture), drawnPixels(freshPicture) / 100)
                    << "the engine draws it as the new one";
            }

            const QString resetSnapshot = snapshotOf(made);
            ASSERT_NE(CTNCommandManager::instance()->undo(), nullptr);
            // With the stack cleared before the reset, nothing left after one undo means that
            // size, angle and place were recorded together.
            EXPECT_FALSE(CTNCommandManager::instance()->canUndo()) << "one step";
            EXPECT_EQ(snapshotOf(made).toStdString(), movedSnapshot.toStdString());
            ASSERT_NE(CTNCommandManager::instance()->redo(), nullptr);
            EXPECT_EQ(snapshotOf(made).toStdString(), resetSnapshot.toStdString());
            if (ratio.size == QSize(720, 1280) && i == 0)
                EXPECT_FALSE(saveScreenshot(&panel, "panel-after-reset-9v16").isEmpty());
        }
        EXPECT_FALSE(saveScreenshot(sideBySide(resetPictures), QStringLiteral("reset-") + ratio.name).isEmpty());
    }
}

// On a caption whose zoom has keyframes, Reset gives the keyframe it stands on the new caption's
// size in the frame and leaves the others as they were.
TEST_F(CaptionPanelTest, ResetGivesTheKeyframeItStandsOnTheNewCaptionsSize)
{
    ASSERT_TRUE(timeline->changeVideoSize(720, 1280, 1));
    CTNTrackWidget* row = list->insertTrackRow(1, CTNTrackWidget::kCaptionRow);
    // This caption is made for its size alone: it shows how large a new one is in the 9:16 frame.
    // The one being reset is the fixture's caption.
    auto* fresh = qobject_cast<CTNTimelineCaption*>(
        addAsTheRowsDo(*row, STNClipViewFields::kFirstCaption, QString(), 5000, 2000));
    ASSERT_NE(fresh, nullptr);
    // The new size has to lie well away from 0.6 and 0.8, so that the check below can tell it from
    // both keyframes.
    ASSERT_LT(fresh->getScaleX(), 0.5f);
    CTNEditPanelWidgetManager* relay = CTNEditPanelWidgetManager::getInstance();
    relay->setObjKeyFrameValue(caption, "Caption ScaleX", CTNEditPanelWidgetManager::floatParam(0.6), 4, 0);
    relay->setObjKeyFrameValue(caption, "Caption ScaleX", CTNEditPanelWidgetManager::floatParam(0.8), 4, 1000000);
    // Puts the panel on the second of the two keyframes, at one second. The manager is shared, so
    // the -1 after the click takes this choice back.
    relay->setSelectedKeyframeTime(1000000);
    panel.setCaption(caption);
    CTNCommandManager::instance()->clear();
    clickAsUser(child<QPushButton>("btn_reset"));
    relay->setSelectedKeyframeTime(-1);
    VxFxKeyframeMap keys;
    caption->getParamKeyframes("Caption ScaleX", &keys);
    ASSERT_EQ(keys.size(), 2u);
    // The keyframe at one second goes from 0.8 to the new caption's size, while the one at 0 keeps
    // its 0.6.
    EXPECT_NEAR(keys.at(1000000).value.floatValue, fresh->getScaleX(), 1e-6);
    EXPECT_NEAR(keys.at(0).value.floatValue, 0.6, 1e-6);
    EXPECT_EQ(undoSteps(), 1);
    // Read again because undoSteps has just undone the reset: the keyframe must be back at 0.8.
    caption->getParamKeyframes("Caption ScaleX", &keys);
    EXPECT_NEAR(keys.at(1000000).value.floatValue, 0.8, 1e-6);
}

} // namespace
