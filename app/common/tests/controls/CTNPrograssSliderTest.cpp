#include "CTNPrograssSlider.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QSignalSpy>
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

} // namespace
