#include "VxSaveTestPicture.h"

#include <QDir>
#include <QImage>

#include <cstdio>

namespace {

constexpr int kCheckerSquare = 8;

} // namespace

std::string VxSaveTestPicture(const SCpuImage& picture, const std::string& step)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = QString::fromUtf8(test->test_suite_name()) + QLatin1Char('.') + QString::fromUtf8(test->name())
        + QLatin1Char('-') + QString::fromStdString(step);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString folder = QStringLiteral(TARNELO_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");

    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    // Row by row through pointers: QImage::setPixel and the element accessors cost unoptimised test
    // builds more than the render that made the picture.
    const RgbaF* pixel = picture.pixels.data();
    for (int y = 0; y < picture.height; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x, ++pixel) {
            const float* p = pixel->data();
            const float checker = (x / kCheckerSquare + y / kCheckerSquare) % 2 ? 0.8f : 0.55f;
            const float uncovered = 1.0f - std::clamp(p[3], 0.0f, 1.0f);
            int channels[3];
            for (int c = 0; c < 3; ++c)
                channels[c] = int(std::lround(std::clamp(p[c] + uncovered * checker, 0.0f, 1.0f) * 255.0f));
            line[x] = qRgb(channels[0], channels[1], channels[2]);
        }
    }
    if (!image.save(path)) {
        ADD_FAILURE() << "picture not saved: " << path.toStdString();
        return std::string();
    }
    std::printf("picture: %s\n", path.toLocal8Bit().constData());
    return path.toStdString();
}
