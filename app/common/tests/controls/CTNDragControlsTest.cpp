// The floating-point drag spin box and the slider pairs: a drag adds one step a pixel (ten with
// Shift alone) and puts the pointer back where the drag is anchored; the pairs keep slider and box
// together and frame a gesture with press and release, reporting a release only after a change.
#include "CTNDoubleSlider.h"
#include "CTNDoubleSpinBox.h"
#include "CTNIntSlider.h"
#include "CTNSpinBox.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

namespace {

class CTNDragControlsTest : public TNWindowTest {
protected:
    // Presses the left button on the number, without the box having the keyboard.
    QPoint pressOnNumber(QAbstractSpinBox* box)
    {
        box->show();
        QCoreApplication::processEvents();
        box->clearFocus();
        QLineEdit* number = box->findChild<QLineEdit*>();
        const QPoint middle = number->mapTo(number->window(), number->rect().center());
        QTest::mousePress(number->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, middle);
        return middle;
    }
    void moveTo(QAbstractSpinBox* box, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseEvent(QTest::MouseMove, box->window()->windowHandle(), Qt::NoButton, modifiers, at);
    }
    void release(QAbstractSpinBox* box, QPoint at)
    {
        QTest::mouseRelease(box->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }
};

TEST_F(CTNDragControlsTest, ADragAddsAStepAPixelTenWithShiftAloneAndPutsThePointerBack)
{
    struct SCase {
        const char* what;
        Qt::KeyboardModifiers modifiers;
        double added;
    };
    const SCase cases[] = {
        { "no key", Qt::NoModifier, 0.7 },
        { "Shift", Qt::ShiftModifier, 7.0 },
        { "Shift and Ctrl", Qt::ShiftModifier | Qt::ControlModifier, 0.7 },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto* box = new CTNDoubleSpinBox(&m_window);
        EXPECT_EQ(box->size(), QSize(65, 20));
        box->move(40, 40);
        box->setRange(0, 100);
        box->setSingleStep(0.1);
        box->setValue(10);
        QSignalSpy started(box, &CTNDoubleSpinBox::startTracking);
        QSignalSpy ended(box, &CTNDoubleSpinBox::endTracking);
        const QPoint press = pressOnNumber(box);
        // Past the start-drag distance: the drag starts anchored at the press.
        moveTo(box, press + QPoint(QApplication::startDragDistance() + 1, 0));
        const double afterStart = box->value();
        EXPECT_GT(afterStart, 10.0);
        EXPECT_EQ(QCursor::pos(), m_window.windowHandle()->mapToGlobal(press)) << "the pointer is put back";
        moveTo(box, press + QPoint(7, 0), c.modifiers);
        EXPECT_NEAR(box->value() - afterStart, c.added, 1e-9);
        release(box, press + QPoint(7, 0));
        EXPECT_EQ(started.size(), 1);
        EXPECT_EQ(ended.size(), 1);
        delete box;
    }
}

TEST_F(CTNDragControlsTest, AClampedDragTurnsBackAtOnceAndAClickGivesTheKeyboard)
{
    auto* box = new CTNDoubleSpinBox(&m_window);
    box->move(40, 40);
    box->setRange(0, 2);
    box->setSingleStep(0.1);
    box->setValue(1.5);
    const QPoint press = pressOnNumber(box);
    moveTo(box, press + QPoint(40, 0));
    EXPECT_DOUBLE_EQ(box->value(), 2.0);
    moveTo(box, press + QPoint(-3, 0));
    EXPECT_NEAR(box->value(), 1.7, 1e-9);
    release(box, press);

    box->clearFocus();
    QSignalSpy started(box, &CTNDoubleSpinBox::startTracking);
    QSignalSpy ended(box, &CTNDoubleSpinBox::endTracking);
    clickAsUser(box->findChild<QLineEdit*>());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(ended.size(), 0);
    EXPECT_TRUE(box->findChild<QLineEdit*>()->hasSelectedText());
    typeKeyAsUser(box, Qt::Key_Up);
    EXPECT_NEAR(box->value(), 1.7, 1e-9);
    typeKeyAsUser(box, Qt::Key_Return);
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(ended.size(), 1);
    EXPECT_FALSE(box->findChild<QLineEdit*>()->hasSelectedText());
}

TEST_F(CTNDragControlsTest, TheIntegerPairShowsHundredthsAsWholeNumbersAndFramesAGesture)
{
    auto* pair = new CTNIntSlider(&m_window);
    pair->setGeometry(20, 20, 300, 24);
    pair->show();
    QSlider* slider = pair->findChild<QSlider*>();
    auto* box = pair->findChild<CTNSpinBox*>();
    ASSERT_TRUE(slider && box);
    struct SRange {
        int minimum;
        int maximum;
        int step;
    };
    for (const SRange& range : { SRange { 0, 50, 1 }, SRange { 0, 360, 3 } }) {
        pair->setRange(range.minimum, range.maximum);
        EXPECT_EQ(box->singleStep(), range.step) << range.maximum;
        EXPECT_EQ(slider->maximum(), range.maximum * 100);
    }
    pair->setValue(99.9);
    EXPECT_EQ(pair->value(), 99);
    EXPECT_EQ(slider->value(), 9900);

    pair->setValue(25);
    QSignalSpy changed(pair, &CTNIntSlider::valueChanged);
    QSignalSpy pressed(pair, &CTNIntSlider::sliderMousePress);
    QSignalSpy released(pair, &CTNIntSlider::sliderMouseRelease);
    dragAsUser(slider, QPoint(slider->width() / 2, slider->height() / 2), QPoint(20, 0));
    EXPECT_EQ(pressed.size(), 1);
    EXPECT_EQ(released.size(), 1);
    ASSERT_FALSE(changed.isEmpty());
    // The slider's own units: a hundred times the shown number.
    EXPECT_EQ(changed.last().at(0).toInt(), slider->value());
    EXPECT_EQ(pair->value(), slider->value() / 100);
    saveScreenshot(&m_window, QStringLiteral("int-slider"));
}

TEST_F(CTNDragControlsTest, TheDoublePairReportsAReleaseOnlyAfterAChange)
{
    auto* pair = new CTNDoubleSlider(&m_window);
    pair->setGeometry(20, 20, 300, 24);
    pair->show();
    pair->setRange(0, 10);
    EXPECT_DOUBLE_EQ(pair->maximum(), 10000.0);
    pair->setValue(5);
    QSlider* slider = pair->findChild<QSlider*>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value(), 5000);

    QSignalSpy pressed(pair, &CTNDoubleSlider::sliderMousePress);
    QSignalSpy released(pair, &CTNDoubleSlider::sliderMouseRelease);
    QSignalSpy releasedWithValue(pair, &CTNDoubleSlider::sliderMouseReleaseValueChange);
    QSignalSpy changed(pair, &CTNDoubleSlider::valueChanged);
    // The value set above is a change; a drag reports its release with the value.
    const QPoint handle(slider->width() / 2, slider->height() / 2);
    dragAsUser(slider, handle, QPoint(40, 0));
    EXPECT_EQ(pressed.size(), 1);
    EXPECT_EQ(released.size(), 1);
    ASSERT_EQ(releasedWithValue.size(), 1);
    EXPECT_GT(releasedWithValue.at(0).at(0).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(releasedWithValue.at(0).at(0).toDouble(), pair->value());
    EXPECT_FALSE(changed.isEmpty());

    // A click on the number changes nothing: its press is reported, no release.
    clickAsUser(pair->findChild<CTNDoubleSpinBox*>()->findChild<QLineEdit*>());
    EXPECT_EQ(pressed.size(), 2);
    EXPECT_EQ(released.size(), 1);
    EXPECT_EQ(releasedWithValue.size(), 1);

    pair->setEnabled(false);
    EXPECT_FALSE(slider->isEnabled());
    EXPECT_FALSE(pair->findChild<CTNDoubleSpinBox*>()->isEnabled());
}

// Setting the pair changes it exactly where the box would keep another number: rounded to its
// decimals and bounded by the range it has now. A pair whose signals are blocked, as the panels
// fill theirs, takes the same numbers in box and slider and reports nothing.
TEST_F(CTNDragControlsTest, TheDoublePairTakesANumberThatRoundsOrIsBoundedToAnotherOne)
{
    for (const bool blocked : { false, true }) {
        SCOPED_TRACE(blocked ? "blocked" : "heard");
        auto* pair = new CTNDoubleSlider(&m_window);
        pair->setGeometry(20, 20, 300, 24);
        pair->show();
        pair->setRange(0, 10);
        pair->setValue(5);
        QSlider* slider = pair->findChild<QSlider*>();
        QLineEdit* number = pair->findChild<CTNDoubleSpinBox*>()->findChild<QLineEdit*>();
        ASSERT_TRUE(slider && number);
        QSignalSpy changed(pair, &CTNDoubleSlider::valueChanged);
        pair->blockSignals(blocked);
        const struct {
            double minimum, maximum, set, kept;
            bool reported;
        } cases[] = {
            { 0, 10, 5.001, 5.0, false }, // the same hundredths
            { 0, 10, 5.006, 5.01, true },
            { 0, 10, 12, 10, true },
            { 0, 10, 11, 10, false }, // bounded to the number shown
            { 0, 20, 11, 11, true }, // a wider range takes it
            { 0.5, 20, 0.2, 0.5, true }, // bounded below
            { 0.5, 20, 0.5049, 0.5, false }, // just short of half a hundredth
            { 0.5, 20, 0.5051, 0.51, true }, // just past it
        };
        for (const auto& row : cases) {
            pair->setRange(row.minimum, row.maximum);
            changed.clear();
            pair->setValue(row.set);
            EXPECT_DOUBLE_EQ(pair->value(), row.kept) << row.set;
            EXPECT_EQ(slider->value(), int(row.kept * 1000)) << row.set;
            EXPECT_EQ(number->text(), QString::number(row.kept, 'f', 2)) << row.set;
            EXPECT_EQ(!changed.isEmpty(), row.reported && !blocked) << row.set;
        }
        delete pair;
    }
}

} // namespace
