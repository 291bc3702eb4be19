#include "CTNPrograssSlider.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

namespace {

using CTNPrograssSliderTest = TNWindowTest;

// The caller's times go in divided by the step and never come back as a user's move; the user's
// moves come back in the caller's unit.
TEST_F(CTNPrograssSliderTest, ReportsTheUsersMovesInTheCallersUnit)
{
    qRegisterMetaType<int64_t>("int64_t");
    CTNPrograssSlider slider(&m_window);
    slider.setStep(1000);
    slider.resize(200, 20);
    slider.show();
    QSignalSpy moves(&slider, &CTNPrograssSlider::sliderValueChanged);

    const std::int64_t tenSeconds = 10000000;
    slider.setRange(0, tenSeconds);
    slider.setValue(2500000);
    EXPECT_EQ(slider.maximum(), 10000);
    EXPECT_EQ(slider.value(), 2500);
    EXPECT_EQ(moves.count(), 0);
    slider.setValue(0);
    EXPECT_EQ(moves.count(), 0);

    // A click on the groove after the handle steps towards it.
    clickAsUser(&slider, QPoint(slider.width() - 3, slider.height() / 2));
    ASSERT_GE(moves.count(), 1);
    EXPECT_GT(slider.value(), 0);
    EXPECT_EQ(moves.last().at(0).value<int64_t>(), slider.value() * std::int64_t(1000));
    saveScreenshot(&m_window, QStringLiteral("clicked"));

    // A step below 1 counts as 1, so that nothing divides by zero.
    slider.setStep(0);
    EXPECT_EQ(slider.step(), 1);
}

// A press on the handle and a release report the position once; a click off the handle moves it
// there and reports it on the release only; a drag reports every move.
TEST_F(CTNPrograssSliderTest, AClickReportsOnReleaseAndADragOfTheHandleReportsEveryMove)
{
    qRegisterMetaType<int64_t>("int64_t");
    CTNPrograssSlider slider(&m_window);
    EXPECT_EQ(slider.objectName(), QStringLiteral("slider_prograss"));
    slider.setStep(1000);
    slider.setRange(0, 120000);
    slider.setValue(2500);
    EXPECT_EQ(slider.maximum(), 120);
    EXPECT_EQ(slider.value(), 2);
    slider.setGeometry(10, 10, 240, 24);
    slider.show();
    QSignalSpy moves(&slider, &CTNPrograssSlider::sliderValueChanged);
    QSignalSpy presses(&slider, &QSlider::sliderPressed);

    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.value();
    option.orientation = Qt::Horizontal;
    const QPoint handle = slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider).center();
    clickAsUser(&slider, handle);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.takeFirst().at(0).value<int64_t>(), 2000);
    EXPECT_GE(presses.count(), 1);

    QTest::mousePress(m_window.windowHandle(), Qt::LeftButton, Qt::NoModifier, slider.mapTo(&m_window, QPoint(120, 12)));
    EXPECT_EQ(moves.count(), 0) << "a press off the handle moves it without a report";
    EXPECT_EQ(slider.value(), 60);
    QTest::mouseRelease(m_window.windowHandle(), Qt::LeftButton, Qt::NoModifier, slider.mapTo(&m_window, QPoint(120, 12)));
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.takeFirst().at(0).value<int64_t>(), 60000);

    const QPoint at = QPoint(120, 12);
    QTest::mousePress(m_window.windowHandle(), Qt::LeftButton, Qt::NoModifier, slider.mapTo(&m_window, at));
    QTest::mouseMove(m_window.windowHandle(), slider.mapTo(&m_window, at + QPoint(40, 0)));
    QTest::mouseMove(m_window.windowHandle(), slider.mapTo(&m_window, at + QPoint(80, 0)));
    QTest::mouseRelease(m_window.windowHandle(), Qt::LeftButton, Qt::NoModifier, slider.mapTo(&m_window, at + QPoint(80, 0)));
    ASSERT_EQ(moves.count(), 3) << "two moves and the release";
    EXPECT_EQ(moves.last().at(0).value<int64_t>(), slider.value() * std::int64_t(1000));
    EXPECT_GT(slider.value(), 90);
    saveScreenshot(&m_window, QStringLiteral("dragged"));
}

} // namespace
