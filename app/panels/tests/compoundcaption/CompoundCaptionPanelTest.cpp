// The compound caption panel over a compound caption of a real timeline: an item's text, font and
// colour, the whole caption's rotation, zoom and position, each one undo step that gives the
// caption back exactly; every caption starts at its first item.
#include "CTNClipData.h"
#include "CTNColorToolButton.h"
#include "CTNComboBox.h"
#include "CTNCommandManager.h"
#include "CTNCompoundCaptionEditPanel.h"
#include "CTNIntSlider.h"
#include "CTNSpinBox.h"
#include "CTNTimeline.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "CVxStreamingContext.h"
#include "ModelTesting.h"
#include "PanelTesting.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "TimelineEditorTesting.h"

#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <optional>

namespace {

// Each test starts with a compound caption of at least two items, selected in the track list and
// handed to the panel. The tests work the panel's widgets and compare captionState() strings
// around undo and redo.
class CompoundCaptionPanelTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadStartingTimeline());
        ASSERT_TRUE(installStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), soundPath()));
        // The second number is a length, not an end: in microseconds, the caption runs from 0.5 s
        // to 3.5 s.
        caption = timeline->addCompoundCaption(500000, 3000000, kTestCompoundCaptionId);
        ASSERT_NE(caption, nullptr);
        // The tests edit item 0 and item 1 separately, so a caption with a single item would not
        // do.
        ASSERT_GE(caption->getItemCount(), 2);
        putItemInNewRow(CTNTrackWidget::kCaptionRow, STNClipViewFields::kCompoundCaption, *caption);
        ASSERT_NO_FATAL_FAILURE(selectAndShow(*list, caption, panel, 420, 520));
        panel.setCompoundCaption(caption);
    }
    void TearDown() override
    {
        // The manager is a singleton and outlives the fixture, so the selection is dropped before
        // the base class takes the rest down.
        CTNTimelineWidgetManager::getInstance()->clearSelection();
        TimelineEditorTest::TearDown();
    }
    CTNClipData* view() const { return shownItemOf(*list, caption); }
    template <typename Widget> Widget* child(const char* name) const { return panelChild<Widget>(panel, name); }
    QString captionState() const
    {
        QString text = QStringLiteral("rot=%1 scale=%2/%3 pos=%4,%5")
                           .arg(caption->getRotationZ())
                           .arg(caption->getScaleX())
                           .arg(caption->getScaleY())
                           .arg(caption->getCaptionTranslation().x)
                           .arg(caption->getCaptionTranslation().y);
        for (int item = 0; item < caption->getItemCount(); ++item) {
            const SVxColor colour = caption->getItemTextColor(item);
            text += QStringLiteral(" [%1|%2|%3,%4,%5,%6]")
                        .arg(caption->getItemText(item), caption->getItemFontFamily(item))
                        .arg(colour.red)
                        .arg(colour.green)
                        .arg(colour.blue)
                        .arg(colour.alpha);
        }
        // The XML that the track list would copy catches changes the fields above do not name. A
        // failed copy is reported, and the text is still returned.
        STNCopyData snapshot;
        EXPECT_TRUE(list->copy(view()->ownerTrack.data(), *view(), &snapshot));
        return text + QLatin1Char('\n') + QString::fromUtf8(snapshot.xml);
    }
    // Both ends are fractions of the slider's width. On a slider 200 wide, 0.125 to 0.25 presses
    // at x = 25 and moves 25 to the right, at mid height throughout.
    void dragSlider(const char* name, double from, double to)
    {
        // The mouse has to reach the QSlider inside the named widget, hence the second lookup.
        auto* slider = child<CTNIntSlider>(name)->findChild<QSlider*>();
        ASSERT_NE(slider, nullptr);
        const int y = slider->height() / 2;
        const QPoint start(int(slider->width() * from), y);
        dragAsUser(slider, start, QPoint(int(slider->width() * to), y) - start);
    }
    void typeIntoText(const QString& text)
    {
        auto* edit = child<QTextEdit>("captionEdit");
        // A text edit takes clicks on its viewport but keys on itself. Ctrl+End then puts the
        // cursor behind the last character, so the text is appended wherever the click landed.
        clickAsUser(edit->viewport());
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    }

    // Before the panel, so that it is made in the program's look.
    TNProgramLook look;
    CTNTimelineCompoundCaption* caption = nullptr;
    CTNCompoundCaptionEditPanel panel;
};

TEST_F(CompoundCaptionPanelTest, EachEditIsOneStepThatGivesTheCaptionBackExactly)
{
    QList<int> operations;
    QObject::connect(&panel, &CTNCompoundCaptionEditPanel::signalCaptionChange, &panel,
        [&operations](CTNTimelineCompoundCaption*, int op) { operations << op; });
    const QString secondText = caption->getItemText(1);
    // The rows build on one another: each starts from the caption as the row before left it, and
    // item 0 stays the picked one until the last row picks item 1.
    const struct {
        const char* what;
        std::function<void()> act;
        std::function<void()> check;
    } gestures[] = {
        { "a key typed", [&] { typeIntoText("Z"); },
            [&] {
                EXPECT_TRUE(caption->getItemText(0).endsWith('Z'));
                EXPECT_EQ(caption->getItemText(1), secondText) << "item 0 until another is picked";
                EXPECT_EQ(operations.last(), 20);
            } },
        { "font", [&] { child<CTNComboBox>("comBox_Font")->setCurrentText("WenQuanYi Micro Hei"); },
            [&] {
                EXPECT_EQ(caption->getItemFontFamily(0), "WenQuanYi Micro Hei");
                EXPECT_EQ(operations.last(), 22);
            } },
        { "colour", [&] { emit child<CTNColorToolButton>("btn_TextColor")->signalColorChange(QColor(255, 0, 0)); },
            [&] {
                // The button's signal is emitted directly, so no colour dialog opens. The 255 of
                // the QColor has to arrive as 1 in the caption's colour.
                const SVxColor colour = caption->getItemTextColor(0);
                EXPECT_FLOAT_EQ(colour.red, 1);
                EXPECT_FLOAT_EQ(colour.green, 0);
                EXPECT_EQ(operations.last(), 21);
            } },
        { "rotated", [&] { dragSlider("slider_rotate", 0.0, 0.125); },
            [&] {
                // The drag ends at an eighth of the slider, and an eighth of 360 degrees is 45;
                // the margin takes up the rounding to pixels.
                EXPECT_NEAR(caption->getRotationZ(), 45, 3) << "whole degrees where the pointer let go";
                EXPECT_EQ(operations.last(), 19);
            } },
        { "zoomed", [&] { dragSlider("slider_zoom", 0.125, 0.25); },
            [&] {
                EXPECT_NEAR(caption->getScaleX(), 2.0, 0.1);
                EXPECT_EQ(operations.last(), 17);
            } },
        { "typed position",
            [&] {
                // Selecting everything first makes the typed digits replace the old value, and
                // Return commits them. Two digits must still give one undo step.
                auto* box = child<CTNSpinBox>("spinbox_X");
                QTest::mouseClick(box->findChild<QLineEdit*>(), Qt::LeftButton);
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, "25");
                QTest::keyClick(box, Qt::Key_Return);
            },
            [&] {
                EXPECT_NEAR(caption->getCaptionTranslation().x, 25, 1);
                EXPECT_EQ(operations.last(), 18);
            } },
        { "second item typed",
            [&] {
                // Picking the item may not record a step of its own, or the count at the end would
                // exceed the number of rows.
                panel.selectCaptionItem(1);
                typeIntoText("Q");
            },
            [&] { EXPECT_TRUE(caption->getItemText(1).endsWith('Q')); } },
    };
    for (const auto& gesture : gestures) {
        SCOPED_TRACE(gesture.what);
        const QString before = captionState();
        gesture.act();
        gesture.check();
        const QString after = captionState();
        // A gesture that did nothing would otherwise pass both comparisons below.
        ASSERT_NE(after.toStdString(), before.toStdString());
        CTNCommandManager::instance()->undo();
        EXPECT_EQ(captionState().toStdString(), before.toStdString());
        // The redo also leaves the gesture in place for the next row to build on.
        CTNCommandManager::instance()->redo();
        EXPECT_EQ(captionState().toStdString(), after.toStdString());
    }
    EXPECT_FALSE(saveScreenshot(&panel, "edited").isEmpty());
    // Undoing down to the bottom shows that no gesture recorded more than its one step: seven
    // rows, seven steps.
    int steps = 0;
    while (CTNCommandManager::instance()->canUndo()) {
        CTNCommandManager::instance()->undo();
        ++steps;
    }
    EXPECT_EQ(steps, int(std::size(gestures)));
}

TEST_F(CompoundCaptionPanelTest, EveryCaptionStartsAtItsFirstItemAndMarkupStaysText)
{
    // An index past the end falls back to the last item. Handing over the same caption again must
    // still return the panel to item 0.
    panel.selectCaptionItem(99);
    EXPECT_EQ(panel.itemIndex(), caption->getItemCount() - 1) << "kept within the items";
    panel.setCompoundCaption(caption);
    EXPECT_EQ(panel.itemIndex(), 0);

    // This writes to the caption behind the panel's back, so the panel has to be given the caption
    // again to load the new text. Read as markup, the text would show as a plain "bold" and the
    // typed character would write the tags away.
    caption->setItemText(0, QStringLiteral("<b>bold</b>"));
    panel.setCompoundCaption(caption);
    EXPECT_EQ(child<QTextEdit>("captionEdit")->toPlainText(), QStringLiteral("<b>bold</b>"));
    typeIntoText("!");
    EXPECT_EQ(caption->getItemText(0), QStringLiteral("<b>bold</b>!"));
}

} // namespace
