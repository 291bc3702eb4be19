// Each slider of the Adjust page, pushed up by a drag, moves the rendered picture the way its name
// says: the frames are the engine's, of a chart that has a part for every slider to act on.
#include "BridgeTesting.h"
#include "CTNVideoTrack.h"
#include "ClipEditPanelTesting.h"

#include <QColor>
#include <QPainter>

#include <cmath>

namespace {

// The chart's parts, as fractions of the frame: a grey ramp from black to white on top, then a
// dark, a mid and a light grey patch, then an orange and a neutral patch, and a fine checker at the
// bottom.
const QRectF kRamp(0, 0, 1, 0.25);
const QRectF kDark(0, 0.25, 1 / 3.0, 0.25);
const QRectF kMid(1 / 3.0, 0.25, 1 / 3.0, 0.25);
const QRectF kLight(2 / 3.0, 0.25, 1 / 3.0, 0.25);
const QRectF kOrange(0, 0.5, 0.5, 0.25);
const QRectF kNeutral(0.5, 0.5, 0.5, 0.25);
const QRectF kChecker(0, 0.75, 1, 0.25);
// The ramp's blackest end.
const QRectF kBlack(0, 0, 0.02, 0.25);

// Draws the chart at a fixed 1280 by 720, while the measures below scale the same fractions to the
// size of the grabbed frame, so a part's place has to be changed in its constant and not here.
QImage chart()
{
    // The new image starts with undefined pixels, so the parts together have to cover the whole
    // frame.
    QImage picture(1280, 720, QImage::Format_RGB32);
    QPainter painter(&picture);
    const auto place = [&](const QRectF& part) {
        // The start is rounded down and the size up so that thirds leave no gap: the mid patch
        // starts at 426 and is 427 wide, ending at 852, just before the light one at 853. A width
        // of 426 would leave column 852 unpainted.
        return QRect(int(part.x() * 1280), int(part.y() * 720), int(std::ceil(part.width() * 1280)),
            int(std::ceil(part.height() * 720)));
    };
    QLinearGradient ramp(0, 0, 1280, 0);
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, Qt::white);
    painter.fillRect(place(kRamp), ramp);
    painter.fillRect(place(kDark), QColor(40, 40, 40));
    painter.fillRect(place(kMid), QColor(128, 128, 128));
    // Short of white, so that the light patch still has room to brighten.
    painter.fillRect(place(kLight), QColor(210, 210, 210));
    painter.fillRect(place(kOrange), QColor(200, 130, 80));
    painter.fillRect(place(kNeutral), QColor(128, 128, 128));
    // Squares of 4 pixels: x / 4 + y / 4 changes parity at each square's border, giving steps of
    // 64 levels between 96 and 160.
    const QRect checker = place(kChecker);
    for (int y = checker.top(); y <= checker.bottom(); ++y)
        for (int x = checker.left(); x <= checker.right(); ++x)
            picture.setPixel(x, y, ((x / 4 + y / 4) % 2) ? qRgb(96, 96, 96) : qRgb(160, 160, 160));
    return picture;
}

// The mean of a measure over a part of the picture, 12 % in from its edges.
double meanOver(const QImage& picture, const QRectF& part, const std::function<double(QRgb)>& measure)
{
    // The inset keeps pixels blended with a neighbouring part out of the mean. For the black end,
    // 25.6 pixels wide at 1280, it leaves columns 3 to 21.
    const QRectF inner
        = part.adjusted(part.width() * 0.12, part.height() * 0.12, -part.width() * 0.12, -part.height() * 0.12);
    double sum = 0;
    int count = 0;
    for (int y = int(inner.top() * picture.height()); y < int(inner.bottom() * picture.height()); ++y)
        for (int x = int(inner.left() * picture.width()); x < int(inner.right() * picture.width()); ++x) {
            sum += measure(picture.pixel(x, y));
            ++count;
        }
    // A part too small to hold a pixel, or a null picture, gives 0 instead of a division by zero.
    return count ? sum / count : 0;
}

// The weights add up to 1, so a grey keeps its own level: 128 gives 128.
double luma(QRgb c)
{
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

// How far the checker's neighbours differ: what sharpening raises.
double edgeContrast(const QImage& picture)
{
    // The 8 pixel margin keeps the patches above and the frame's border out of the sum.
    const QRect area(int(kChecker.x() * picture.width()) + 8, int(kChecker.y() * picture.height()) + 8,
        int(kChecker.width() * picture.width()) - 16, int(kChecker.height() * picture.height()) - 16);
    double sum = 0;
    int count = 0;
    // Only horizontal neighbours are compared, and x stops one short of the last column so that x
    // + 1 stays inside the area. As painted, about one pair in four crosses a 64 level step, so
    // the mean is near 16.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x < area.right(); ++x) {
            sum += std::fabs(luma(picture.pixel(x + 1, y)) - luma(picture.pixel(x, y)));
            ++count;
        }
    return sum / count;
}

// Swaps the base fixture's timeline for the chart and adds a way to read back the rendered frame.
class ClipAdjustDirectionsTest : public CTNClipEditPanelTest {
protected:
    // The chart alone on the main row.
    void loadTimeline() override
    {
        // PNG is lossless, so the painted levels are the ones in the clip's file.
        const QString path = folder.filePath(QStringLiteral("chart.png"));
        ASSERT_TRUE(chart().save(path));
        createEmptyTimeline();
        ASSERT_TRUE(timeline->getVideoTrackByIndex(1)->appendClip(path));
        list->loadTimeline(timeline.data());
        onMainRow = true;
    }
    QImage frame()
    {
        const QImage picture = grabTimelinePatiently(*bridge(), timeline.data(), 500000);
        // EXPECT and not ASSERT, as a fatal check can't be used in a function that returns a
        // value.
        EXPECT_FALSE(picture.isNull());
        return picture.convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(ClipAdjustDirectionsTest, EverySliderUpMovesThePictureTheWayItsNameSays)
{
    CTNTrackWidget::addDefaultClipEffects(clip());
    select();
    // The page's button is picked by its position among those sharing a name, so the check below
    // stops the test if their order changes.
    QTest::mouseClick(panel()->findChildren<QToolButton*>(QStringLiteral("btn_12px")).at(4), Qt::LeftButton);
    ASSERT_TRUE(qobject_cast<QWidget*>(panel()->pageAdjust())->isVisible());
    // One reference serves all the rows, which holds only as long as each row undoes its own
    // change.
    const QImage before = frame();
    saveScreenshot(before, QStringLiteral("adjust-chart"));

    const struct {
        const char* slider;
        const char* what;
        std::function<double(const QImage&)> measure;
    } rows[] = {
        { "slider_Temperature", "the neutral patch's red over its blue",
            [](const QImage& p) { return meanOver(p, kNeutral, [](QRgb c) { return qRed(c) - qBlue(c); }); } },
        { "slider_Tint", "the neutral patch's magenta over its green",
            [](const QImage& p) {
                // Zero for a pure grey; dividing by 2.0 keeps the half levels.
                return meanOver(p, kNeutral, [](QRgb c) { return (qRed(c) + qBlue(c)) / 2.0 - qGreen(c); });
            } },
        { "slider_Saturation", "the orange patch's colourfulness",
            [](const QImage& p) {
                // The spread between the strongest and weakest channel: 200 - 80 = 120 for the
                // orange as painted, and 0 for a grey.
                return meanOver(p, kOrange, [](QRgb c) {
                    return std::max({ qRed(c), qGreen(c), qBlue(c) }) - std::min({ qRed(c), qGreen(c), qBlue(c) });
                });
            } },
        { "slider_Brightness", "the mid grey's lightness", [](const QImage& p) { return meanOver(p, kMid, luma); } },
        { "slider_Contrast", "the light patch's lead over the dark",
            [](const QImage& p) { return meanOver(p, kLight, luma) - meanOver(p, kDark, luma); } },
        { "slider_Highlight", "the light patch's lightness",
            [](const QImage& p) { return meanOver(p, kLight, luma); } },
        { "slider_Shadow", "the dark patch's lightness", [](const QImage& p) { return meanOver(p, kDark, luma); } },
        { "slider_Fade", "black's lightness: the blacks lift",
            [](const QImage& p) { return meanOver(p, kBlack, luma); } },
        { "slider_Amount", "the checker's edges", [](const QImage& p) { return edgeContrast(p); } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.slider);
        auto* slider = panel()->pageAdjust()->findChild<CTNDoubleSlider*>(QLatin1String(row.slider));
        ASSERT_NE(slider, nullptr);
        QSlider* groove = slider->findChild<QSlider*>();
        // The handle's place as a fraction of the groove: on a range of -100 to 100, a value of 0
        // gives 0.5 and the drag ends at 0.65.
        const double handle = double(groove->value() - groove->minimum()) / (groove->maximum() - groove->minimum());
        dragGroove(groove, handle, handle + 0.15);
        // Fatal, because without a raised value the comparison of the two frames would say nothing
        // about the slider.
        ASSERT_GT(slider->value(), 0) << "the drag went up from 0";
        const QImage after = frame();
        saveScreenshot(after, QStringLiteral("adjust-%1-up").arg(QLatin1String(row.slider)));
        // More than 2 levels are asked for, so that a tiny rendering or rounding difference
        // doesn't pass as an effect.
        EXPECT_GT(row.measure(after), row.measure(before) + 2)
            << row.what << ": " << row.measure(before) << " -> " << row.measure(after);
        // A single undo has to take back the whole drag; the check for 0 below fails if the drag
        // left more than one command.
        CTNCommandManager::instance()->undo();
        select();
        EXPECT_EQ(slider->value(), 0) << "undone";
    }
    EXPECT_FALSE(saveScreenshot(host.get(), "adjust-page").isEmpty());
}

} // namespace
