// The ten ready-made looks on a clip of a photo-like picture, grabbed from the timeline as the
// monitor shows it: each grades the picture, no two alike, and every filter of a look counts.
#include "BridgeTesting.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "CVxFile.h"
#include "TNPictureDifference.h"
#include "TNScreenshots.h"

#include <QPainter>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

// A namespace of its own: a unity batch may hold other tests' constants.
namespace ready_made_looks {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr std::int64_t kStillDuration = 2000000;
constexpr std::int64_t kGrabTime = 400000;
// Mean differences over the picture, in 8-bit levels: a grade moves it further than this from the
// clip, two grades from each other, and a look without one of its filters from the whole look.
constexpr double kGraded = 6;
constexpr double kApart = 4;
constexpr double kCounts = 0.5;

const char* const kLooks[] = { "Sage", "Maid", "Mace", "Lace", "Mall", "Sap", "Sara", "Pinky", "Sweet", "Fresh" };

// A pseudo-random level in [0, 1) of a pixel, the same on every run.
double speckle(int x, int y)
{
    std::uint32_t h = std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double(h ^ (h >> 16)) / 4294967296.0;
}

// A landscape with a portrait in it: a blue sky brightening to a warm haze with a sun, textured
// green hills from yellow-green to deep green, a face of skin tones under dark hair, a red and a
// yellow flower, and a grey ramp along the bottom from black to white.
QImage photoLikePicture()
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double horizon = 380 + 40 * std::sin(x / 150.0) + 20 * std::sin(x / 47.0);
            QColor colour;
            if (y < horizon) {
                const double t = y / horizon;
                colour.setRgbF(0.16 + 0.6 * t, 0.35 + 0.45 * t, 0.7 + 0.2 * t);
            } else {
                const double t = std::min(1.0, (y - horizon) / 260.0);
                const double leaf = 0.75 + 0.5 * speckle(x / 3, y / 3);
                colour.setRgbF(std::min(1.0, (0.55 - 0.45 * t) * leaf), std::min(1.0, (0.7 - 0.4 * t) * leaf),
                    std::min(1.0, (0.2 - 0.08 * t) * leaf));
            }
            picture.setPixelColor(x, y, colour);
        }
    }
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QRadialGradient sun(QPointF(1010, 120), 110);
    sun.setColorAt(0, QColor(255, 250, 225));
    sun.setColorAt(0.35, QColor(255, 236, 180));
    sun.setColorAt(1, QColor(255, 220, 160, 0));
    painter.setBrush(sun);
    painter.drawEllipse(QPointF(1010, 120), 110, 110);
    painter.setBrush(QColor(60, 38, 24));
    painter.drawEllipse(QRectF(285, 150, 250, 250));
    QRadialGradient skin(QPointF(390, 290), 150);
    skin.setColorAt(0, QColor(246, 204, 176));
    skin.setColorAt(0.6, QColor(222, 168, 134));
    skin.setColorAt(1, QColor(160, 106, 78));
    painter.setBrush(skin);
    painter.drawEllipse(QRectF(310, 195, 200, 250));
    painter.setBrush(QColor(200, 120, 110));
    painter.drawEllipse(QRectF(380, 370, 60, 20));
    painter.setBrush(QColor(205, 30, 45));
    painter.drawEllipse(QPointF(760, 520), 45, 45);
    painter.setBrush(QColor(245, 200, 40));
    painter.drawEllipse(QPointF(900, 560), 35, 35);
    for (int x = 0; x < kWidth; ++x) {
        painter.setPen(QColor::fromRgbF(x / double(kWidth - 1), x / double(kWidth - 1), x / double(kWidth - 1)));
        painter.drawLine(x, kHeight - 60, x, kHeight - 1);
    }
    return picture;
}

// A look's document as the built-in resources hold it.
QString lookDocument(const char* look)
{
    CVxFile file(CVxString::fromQString(
        QStringLiteral(":/appfx/storyboard/filter/%1/fx.xml").arg(QString::fromLatin1(look).toLower())));
    if (!file.open(CVxIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll().toQByteArray());
}

class ReadyMadeLooksTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("landscape.png"));
        ASSERT_TRUE(photoLikePicture().save(path));
        main = bridge()->createMainTimeline(true);
        ASSERT_TRUE(main);
        CTNVideoTrack* track = main->appendVideoTrack();
        ASSERT_NE(track, nullptr);
        clip = qobject_cast<CTNVideoClip*>(track->appendClip(path, 0, kStillDuration));
        ASSERT_NE(clip, nullptr);
    }
    void TearDown() override
    {
        main.reset();
        BridgeTest::TearDown();
    }

    // The timeline's picture.
    QImage grab()
    {
        const QImage picture = grabTimelinePatiently(*bridge(), main.data(), kGrabTime);
        if (!picture.isNull())
            return picture.convertToFormat(QImage::Format_RGB32);
        ADD_FAILURE() << "no picture";
        return QImage();
    }
    // The picture with the effect of the name alone on the clip, set up by the function.
    QImage grabWith(const char* effect, const std::function<void(CTNVideoClipFilter*)>& setUp = nullptr)
    {
        CTNVideoClipFilter* fx = clip->appendBuiltinFx(QLatin1String(effect));
        EXPECT_NE(fx, nullptr) << effect;
        if (fx && setUp)
            setUp(fx);
        const QImage picture = grab();
        EXPECT_TRUE(clip->removeFx(0));
        return picture;
    }
    // The picture with the description on the clip through the storyboard effect, as a look draws.
    QImage grabDescribed(const QString& description)
    {
        return grabWith("Storyboard", [&](CTNVideoClipFilter* fx) {
            fx->setStringVal("Description String", description);
            fx->setBoolVal("No Background", true);
        });
    }

    QTemporaryDir folder;
    QSharedPointer<CTNTimeline> main;
    CTNVideoClip* clip = nullptr;
};

TEST_F(ReadyMadeLooksTest, EachLookGradesThePictureItsOwnWay)
{
    const QImage plain = grab();
    ASSERT_EQ(plain.size(), QSize(kWidth, kHeight));
    saveScreenshot(plain, QStringLiteral("clip"));
    std::vector<QImage> graded;
    for (const char* look : kLooks) {
        graded.push_back(grabWith(look));
        saveScreenshot(graded.back(), QLatin1String(look));
        EXPECT_GT(meanChannelDifference(plain, graded.back()), kGraded) << look;
    }
    for (std::size_t i = 0; i < graded.size(); ++i) {
        for (std::size_t j = i + 1; j < graded.size(); ++j)
            EXPECT_GT(meanChannelDifference(graded[i], graded[j]), kApart) << kLooks[i] << " and " << kLooks[j];
    }
    EXPECT_FALSE(log.contains("doesn't exists!"));
    EXPECT_FALSE(log.contains("Invalid effect name"));
    EXPECT_FALSE(log.contains("Invalid param name"));
}

// A filter whose effect is missing or whose values change nothing would leave the look as it is
// without it.
TEST_F(ReadyMadeLooksTest, EveryFilterOfALookCounts)
{
    const QRegularExpression filter(
        QStringLiteral("\\s*<effect name=\"(\\w+)\">.*?</effect>"), QRegularExpression::DotMatchesEverythingOption);
    for (const char* look : kLooks) {
        const QString document = lookDocument(look);
        ASSERT_FALSE(document.isEmpty()) << look;
        const QImage whole = grabDescribed(document);
        EXPECT_LT(meanChannelDifference(whole, grabWith(look)), 0.01) << look << " draws its document";
        int filters = 0;
        for (auto found = filter.globalMatch(document); found.hasNext(); ++filters) {
            const QRegularExpressionMatch match = found.next();
            const QString without = QString(document).remove(match.capturedStart(), match.capturedLength());
            EXPECT_GT(meanChannelDifference(whole, grabDescribed(without)), kCounts)
                << look << " without " << match.captured(1).toStdString();
        }
        EXPECT_GT(filters, 0) << look;
    }
}

} // namespace ready_made_looks
