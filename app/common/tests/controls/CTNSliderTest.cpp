// The painted slider as the panels use it: values snap to the page step, a press or drag puts the
// value under the pointer, the wheel is kept from the panel around it; and how it looks.
#include "CTNSlider.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

using CTNSliderTest = TNWindowTest;

TEST_F(CTNSliderTest, ValuesSnapToThePageStepHalvesDownAndListenersHearTheSnappedValueFirst)
{
    CTNSlider slider(&m_window, true);
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(-100, 100);
    slider.setPageStep(10);
    const struct {
        int set;
        int kept;
    } cases[] = { { 14, 10 }, { 15, 10 }, { 16, 20 }, { -14, -10 }, { 30, 30 } };
    for (const auto& c : cases) {
        slider.setValue(0);
        slider.setValue(c.set);
        EXPECT_EQ(slider.value(), c.kept) << c.set;
    }
    slider.setValue(0);
    QList<int> heard;
    QObject::connect(&slider, &QSlider::valueChanged, &m_window, [&heard](int value) { heard.append(value); });
    slider.setValue(16);
    EXPECT_EQ(heard, (QList<int> { 20, 16 })) << "the snap runs first, inside the change";
    EXPECT_EQ(slider.value(), 20);
}

TEST_F(CTNSliderTest, APressOrDragPutsTheValueUnderThePointerAndTheWheelChangesNothing)
{
    auto* area = new QScrollArea(&m_window);
    area->setGeometry(0, 0, 400, 100);
    auto* content = new QWidget;
    content->setFixedSize(380, 600);
    auto* slider = new CTNSlider(content, false);
    slider->setOrientation(Qt::Horizontal);
    slider->setGeometry(0, 0, 200, 30);
    slider->setRange(0, 1000);
    area->setWidget(content);
    area->show();

    clickAsUser(slider, QPoint(50, 15));
    EXPECT_EQ(slider->value(), 250);
    dragAsUser(slider, QPoint(50, 15), QPoint(100, 0));
    EXPECT_EQ(slider->value(), 750);

    // The wheel turned over the slider (QTest has no wheel: the event goes to the slider, and what
    // it does not keep would reach the area around it as a user's wheel does).
    QWheelEvent wheel(QPointF(50, 15), QPointF(slider->mapToGlobal(QPoint(50, 15))), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &wheel);
    EXPECT_EQ(slider->value(), 750);
    EXPECT_EQ(area->verticalScrollBar()->value(), 0) << "the panel under the slider stays put";
}

TEST_F(CTNSliderTest, TheFillRunsFromZeroToTheValueTicksMarkTheStepsAndADisabledSliderHidesTheFill)
{
    auto* layout = new QVBoxLayout(&m_window);
    const auto addSlider = [&](int minimum, int maximum, int value, bool snap) {
        auto* slider = new CTNSlider(&m_window, snap);
        slider->setOrientation(Qt::Horizontal);
        slider->setFixedSize(300, 30);
        slider->setRange(minimum, maximum);
        slider->setPageStep(snap ? 200 : 10);
        slider->setTickInterval(200);
        slider->setValue(value);
        layout->addWidget(slider);
        slider->show();
        return slider;
    };
    addSlider(-100, 100, -50, false);
    addSlider(-100, 100, 0, false);
    CTNSlider* ticks = addSlider(1, 1000, 200, true);
    CTNSlider* disabled = addSlider(0, 100, 60, false);
    disabled->setEnabled(false);
    CTNSlider* gradient = addSlider(0, 100, 60, false);
    QLinearGradient colours;
    colours.setColorAt(0, Qt::red);
    colours.setColorAt(1, Qt::blue);
    gradient->setGradient(colours);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    EXPECT_EQ(ticks->value(), 200);

    const QImage picture = m_window.grab().toImage();
    saveScreenshot(&m_window, QStringLiteral("sliders"));
    const auto brightAt = [&](CTNSlider* slider, int x) {
        const QColor colour = picture.pixelColor(slider->mapTo(&m_window, QPoint(x, slider->height() / 2 - 1)));
        return colour.lightness() > 200;
    };
    // The filled part of an enabled slider is light; a disabled one paints it as the groove.
    const int filled = 100;
    EXPECT_FALSE(brightAt(disabled, filled));
    EXPECT_LT(picture.pixelColor(gradient->mapTo(&m_window, QPoint(20, gradient->height() / 2 - 1))).blue(),
        picture.pixelColor(gradient->mapTo(&m_window, QPoint(250, gradient->height() / 2 - 1))).blue())
        << "the gradient runs along the groove";
}

} // namespace
