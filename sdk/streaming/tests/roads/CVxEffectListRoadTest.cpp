// Every effect and transition name the SDK's effect list offers, each on a clip of a photo-like
// picture (transitions between two pictures, at their middle) rendered through the streaming
// context's real components at its defaults and grabbed: the picture is never black or
// transparent where the clip is not, an effect that cannot draw leaves the clip as it was (a
// transition that cannot draw is a cut), and an effect the table says changes the picture does.
// One that cannot draw says so in the log once, however many frames show it; so does each effect
// that needs a detection model, none being installed.
#include "CKeepingGrabber.h"
#include "CVxAppFxDesc.h"
#include "CVxMessageLogger.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoFx.h"
#include "CVxProjVideoTrack.h"
#include "RoadTesting.h"
#include "VxAppFxRegistry.h"
#include "VxBuiltinEffects.h"
#include "VxImageDifference.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;
// Each clip lasts two seconds; the default one-second transition runs over [1.5 s, 2.5 s).
constexpr std::int64_t kOneSecond = 1000000;
constexpr std::int64_t kClipLength = 2 * kOneSecond;
constexpr std::int64_t kEffectTime = kOneSecond;
constexpr std::int64_t kTransitionMiddle = 2 * kOneSecond;

// What a name's picture must be, beside never black nor transparent where the clip is not.
enum EExpect {
    // It cannot draw here: the clip as it was (a transition: the cut, the incoming clip).
    PassesThrough,
    // It changes the picture.
    Changes,
    // Its defaults may leave the picture as it was.
    MayKeep,
    // Black by design at its defaults (a transition: at its middle): the picture goes dark.
    GoesBlack,
    // It draws on faces or people that only a detection model finds: without one, the clip as it
    // was, and one line in the log that the model is not loaded.
    NeedsModel,
};

struct SRow {
    const char* name;
    bool transition;
    EExpect expect;
};

// A row per name of the effect list, in its order.
const SRow kRows[] = {
    { "Storyboard", false, MayKeep },
    { "Storyboard 3D", false, PassesThrough },
    { "Particle System", false, PassesThrough },
    { "Graph Renderer", false, PassesThrough },
    { "Beauty", false, Changes },
    { "Video Echo", false, Changes },
    { "Car Motion Blur", false, Changes },
    { "CC Basic", false, MayKeep },
    { "Master Keyer", false, MayKeep },
    { "Set Alpha", false, PassesThrough },
    { "Vignette", false, MayKeep },
    { "Camera Distortion", false, Changes },
    { "Optical Compensation", false, Changes },
    { "Signal Generator", false, Changes },
    { "Texture Style", false, MayKeep },
    { "Texture Warp", false, MayKeep },
    { "Noise", false, Changes },
    { "Static Frame", false, MayKeep },
    { "Fill Color", false, MayKeep },
    { "Color Offset", false, MayKeep },
    { "Tint", false, MayKeep },
    { "Chromatic Aberration", false, MayKeep },
    { "Edge", false, MayKeep },
    { "Alpha Edge", false, MayKeep },
    { "Definition", false, Changes },
    { "Denoise", false, MayKeep },
    { "Bilateral Filter", false, MayKeep },
    { "XY Derivative", false, Changes },
    { "Mosaic", false, Changes },
    { "Crop", false, MayKeep },
    { "Distortion", false, Changes },
    { "Inflation", false, Changes },
    { "Freckle", false, MayKeep },
    { "Neat", false, Changes },
    { "Point Net", false, MayKeep },
    { "Segmentation Edge", false, MayKeep },
    { "Line Refiner", false, Changes },
    { "Line Color", false, Changes },
    { "Line Stroking", false, MayKeep },
    { "Particle Blur", false, Changes },
    { "Glitter", false, MayKeep },
    { "Mask Generator", false, MayKeep },
    { "Shape Mask", false, MayKeep },
    { "Multi Bezier Mask", false, MayKeep },
    { "Bezier Mask", false, MayKeep },
    { "Blend With Mask", false, PassesThrough },
    { "Lut", false, MayKeep },
    { "Sage", false, Changes },
    { "Maid", false, Changes },
    { "Mace", false, Changes },
    { "Lace", false, Changes },
    { "Mall", false, Changes },
    { "Sap", false, Changes },
    { "Sara", false, Changes },
    { "Pinky", false, Changes },
    { "Sweet", false, Changes },
    { "Fresh", false, Changes },
    { "BasicImageAdjust", false, MayKeep },
    { "Color Property", false, MayKeep },
    { "Transform 2D", false, MayKeep },
    { "Compositor", false, MayKeep },
    { "Positioner", false, MayKeep },
    { "Fast Blur", false, Changes },
    { "Gaussian Blur", false, Changes },
    { "Dir Blur", false, Changes },
    { "Zoom Blur", false, Changes },
    { "Spiral Blur", false, Changes },
    { "Box Blur", false, Changes },
    { "Sharpen", false, MayKeep },
    { "Shape", false, MayKeep },
    { "Horror", false, Changes },
    { "Grid", false, Changes },
    { "Water Ripple", false, Changes },
    { "Noise Wave", false, Changes },
    { "Cartoon", false, Changes },
    { "Custom GPU Effect", false, PassesThrough },
    { "VR Rotation", false, MayKeep },
    { "AR Scene", false, NeedsModel },
    { "Segmentation", false, NeedsModel },
    { "Portrait Shadow Fill", false, NeedsModel },
    { "Segmentation Background Fill", false, NeedsModel },
    { "Face Mesh Internal", false, NeedsModel },
    { "Face Mesh External", false, NeedsModel },
    { "General Warp Effect", false, NeedsModel },
    { "Specific Warp Effect", false, NeedsModel },
    { "Skin Color", false, MayKeep },
    { "Line Effect", false, MayKeep },
    { "Multi Shots", false, MayKeep },
    { "Emptiness", false, Changes },
    { "Hdr", false, MayKeep },
    { "Kaleido", false, Changes },
    { "Kaleido Radial", false, Changes },
    { "Liquefaction", false, MayKeep },
    { "Pixel Gap Fill", false, Changes },
    { "Surface Blur", false, MayKeep },
    { "Highpass", false, Changes },
    { "Vortex", false, MayKeep },
    { "Set Solid Alpha", false, MayKeep },
    { "Scale Wipe", false, MayKeep },
    { "Distortion Correction", false, MayKeep },
    // Its defaults choose no band: the clip as it was rather than its black pixels alone.
    { "Mid Tones", false, PassesThrough },
    { "Alpha Glow", false, MayKeep },
    { "Outer Glow", false, MayKeep },
    { "Fade", true, Changes },
    { "Storyboard Wipe", false, PassesThrough },
    { "Stretch In", true, Changes },
    { "Dip To Black", true, GoesBlack },
    { "Dip To White", true, Changes },
    { "Lens Flare", true, Changes },
    { "Star", true, Changes },
    { "Push To Right", true, Changes },
    { "Push To Top", true, Changes },
    { "Displace", false, MayKeep },
    { "Corner Pin", false, MayKeep },
    { "Mesh Warp", false, MayKeep },
    { "Line Painting", false, MayKeep },
    { "Pixel Motion Blur", false, MayKeep },
    { "Matte", false, MayKeep },
    // It smooths a segmentation's mask, which only a model makes.
    { "Seg Mask Smoothing", false, NeedsModel },
    { "Motion Tile", false, MayKeep },
    { "Page Curl", true, Changes },
    { "Luminance Transition", true, Changes },
    // The 3D transitions move both clips through a scene; their own tests hold what the middle shows.
    { "Turning", true, Changes },
    { "Upper Left Into", true, Changes },
    { "Swap", true, Changes },
};

// A picture with what photographs have and flat colour has not: a sky-to-ground gradient, a
// face-like blob with eyes and a mouth, hard edges and a fine texture. Nothing in it is black.
QImage photoLikePicture(bool second)
{
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, kHeight);
    sky.setColorAt(0.0, second ? QColor(250, 190, 120) : QColor(110, 160, 230));
    sky.setColorAt(0.6, second ? QColor(200, 110, 90) : QColor(200, 220, 240));
    sky.setColorAt(1.0, second ? QColor(90, 60, 70) : QColor(70, 110, 50));
    painter.fillRect(picture.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(second ? QColor(60, 90, 150) : QColor(150, 70, 40));
    painter.drawRect(second ? 200 : 20, 100, 90, 60);
    painter.setBrush(QColor(240, 240, 230));
    painter.drawRect(second ? 30 : 240, 20, 50, 30);
    const QPointF centre(second ? 110 : 170, 85);
    QRadialGradient skin(centre, 45);
    skin.setColorAt(0.0, QColor(245, 205, 175));
    skin.setColorAt(1.0, QColor(190, 130, 100));
    painter.setBrush(skin);
    painter.drawEllipse(centre, 34, 44);
    painter.setBrush(QColor(60, 45, 40));
    painter.drawEllipse(centre + QPointF(-12, -10), 5, 4);
    painter.drawEllipse(centre + QPointF(12, -10), 5, 4);
    painter.setBrush(QColor(170, 60, 70));
    painter.drawEllipse(centre + QPointF(0, 20), 12, 4);
    painter.end();
    // A fine, fixed texture: the same grain every run.
    std::uint32_t seed = second ? 7u : 3u;
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int grain = int(seed >> 28) - 8;
            const auto shade = [grain](int c) { return std::clamp(c + grain, 24, 255); };
            row[x] = qRgb(shade(qRed(row[x])), shade(qGreen(row[x])), shade(qBlue(row[x])));
        }
    }
    return picture;
}

// The share of pixels that are black or transparent: all colour channels or the alpha below 12.
// The clips have no such pixels.
double blackShare(const QImage& image)
{
    if (image.isNull())
        return 1.0;
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* p = image.constScanLine(y);
        for (int x = 0; x < image.width() * 4; x += 4) {
            if (p[x + 3] < 12 || std::max({ p[x], p[x + 1], p[x + 2] }) < 12)
                ++dark;
        }
    }
    return double(dark) / (double(image.width()) * image.height());
}

class CVxEffectListRoadTest : public RealContextTest {
protected:
    void SetUp() override
    {
        RealContextTest::SetUp();
        VxSetLogToFile(true);
        ASSERT_TRUE(photoLikePicture(false).save(QString::fromStdString(folder.bytesOf("a.png"))));
        ASSERT_TRUE(photoLikePicture(true).save(QString::fromStdString(folder.bytesOf("b.png"))));
        grabber.reset(new CKeepingGrabber);
        context->setImageGrabberCallback(grabber.get());
    }
    void TearDown() override
    {
        if (context)
            context->setImageGrabberCallback(nullptr);
        RealContextTest::TearDown();
    }

    // The pictures' clips one after the other.
    CVxRefPtr<CVxProjTimeline> makeTimeline(const std::vector<const char*>& pictures)
    {
        SVxProjVideoSettings video;
        video.width = kWidth;
        video.height = kHeight;
        CVxRefPtr<CVxProjTimeline> timeline = context->createTimeline(video, { 25, 1 }, {}, 0);
        CVxRefPtr<CVxProjVideoTrack> track;
        if (!timeline || timeline->appendVideoTrack(&track) < 0)
            return nullptr;
        for (const char* picture : pictures) {
            if (track->appendClipTrimmed(folder.pathOf(picture), 0, kClipLength) < 0)
                return nullptr;
        }
        return timeline;
    }
    // The picture's clip alone on a timeline, grabbed at the time.
    QImage clipAlone(const char* picture, std::int64_t time)
    {
        const CVxRefPtr<CVxProjTimeline> timeline = makeTimeline({ picture });
        const QImage image = timeline ? grab(timeline.get(), time) : QImage();
        if (timeline)
            context->removeTimeline(timeline.get());
        return image;
    }
    QImage grab(CVxProjTimeline* timeline, std::int64_t time)
    {
        if (!context->grabImageFromTimeline(timeline, time, 1, 1, 0) || !pumpUntil([&] { return grabber->arrived(); }))
            return QImage();
        return grabber->take();
    }
    // The name on the clip, or between the two clips, grabbed where it shows.
    QImage render(const SRow& row)
    {
        const CVxRefPtr<CVxProjTimeline> timeline
            = row.transition ? makeTimeline({ "a.png", "b.png" }) : makeTimeline({ "a.png" });
        if (!timeline)
            return QImage();
        CVxProjVideoTrack* track = timeline->getVideoTrackByIndex(0);
        const bool added = row.transition
            ? track->setBuiltinTransition(0, CVxByteArray(row.name))
            : static_cast<CVxProjVideoClip*>(track->getClipByIndex(0))->appendBuiltinFx(CVxByteArray(row.name));
        EXPECT_TRUE(added);
        // A model-bound effect shows two frames before the one checked: its line comes once for all.
        if (added && row.expect == NeedsModel) {
            grab(timeline.get(), 0);
            grab(timeline.get(), kEffectTime / 2);
        }
        const QImage image = added ? grab(timeline.get(), row.transition ? kTransitionMiddle : kEffectTime) : QImage();
        context->removeTimeline(timeline.get());
        return image;
    }

    CVxRefPtr<CKeepingGrabber> grabber;
};

// Saves the picture as "<name>.png" under the build folder's screenshots/ for a reviewer.
void saveForReview(const QImage& image, const char* name)
{
    const QString folder = QStringLiteral(TARNELO_SCREENSHOT_DIR "/CVxEffectListRoadTest");
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + '/' + QString::fromUtf8(name) + ".png"));
}

TEST_F(CVxEffectListRoadTest, TheTableHasARowForEveryNameOfTheEffectList)
{
    std::set<std::string> listed;
    for (const CVxByteArray& name : VxVideoAppFxRegistry().names)
        listed.insert(name.constData());
    std::set<std::string> rows;
    for (const SRow& row : kRows) {
        EXPECT_TRUE(rows.insert(row.name).second) << row.name << " twice";
        const std::unique_ptr<CVxAppFxDesc> desc = createVideoAppFxDesc(row.name);
        ASSERT_TRUE(desc) << row.name;
        EXPECT_EQ(desc->isTransition(), row.transition) << row.name;
    }
    EXPECT_EQ(rows, listed);
}

// The first filter of the list whose built-in row has no effect yet, its application name and
// internal name; empty names once every row has its effect.
std::pair<std::string, std::string> filterThatCannotDraw()
{
    for (const SRow& row : kRows) {
        const std::unique_ptr<CVxAppFxDesc> desc = createVideoAppFxDesc(row.name);
        const CVxByteArray internal = desc ? desc->getBuiltinEffectName() : CVxByteArray();
        if (!row.transition && !internal.isEmpty() && IsBuiltinVideoEffectUnfilled(internal.constData()))
            return { row.name, internal.constData() };
    }
    return {};
}

TEST_F(CVxEffectListRoadTest, AnEffectThatCannotDrawIsLoggedOnceForAllItsFrames)
{
    // Rows get their effects library by library, so the test takes one that has none yet.
    const auto [filter, internal] = filterThatCannotDraw();
    if (filter.empty())
        GTEST_SKIP() << "every filter of the list has its effect";
    const QImage clip = clipAlone("a.png", 0);
    const CVxRefPtr<CVxProjTimeline> timeline = makeTimeline({ "a.png" });
    ASSERT_TRUE(timeline);
    auto* onClip = static_cast<CVxProjVideoClip*>(timeline->getVideoTrackByIndex(0)->getClipByIndex(0));
    ASSERT_TRUE(onClip->appendBuiltinFx(CVxByteArray(filter.c_str())));
    for (const std::int64_t time : { std::int64_t(0), kOneSecond / 2, kOneSecond }) {
        const QImage image = grab(timeline.get(), time);
        ASSERT_FALSE(image.isNull()) << time;
        EXPECT_EQ(blackShare(image), 0.0) << time;
    }
    EXPECT_LT(VxMeanColourDifference(grab(timeline.get(), 0), clip), 1.5);
    context->removeTimeline(timeline.get());
    const std::vector<std::string> records = fileRecordsSoFar();
    const std::string failure = "Failed to create video effect " + internal;
    EXPECT_EQ(std::count_if(records.begin(), records.end(),
                  [&failure](const std::string& record) { return record.find(failure) != std::string::npos; }),
        1)
        << filter;
}

TEST_F(CVxEffectListRoadTest, AParticleDescriptionDrawsItsParticlesOnTheClip)
{
    QImage sprite(8, 8, QImage::Format_RGBA8888);
    sprite.fill(Qt::white);
    ASSERT_TRUE(sprite.save(QString::fromStdString(folder.bytesOf("white.png"))));
    const QImage clip = clipAlone("a.png", kEffectTime);
    const CVxRefPtr<CVxProjTimeline> timeline = makeTimeline({ "a.png" });
    ASSERT_TRUE(timeline);
    auto* onClip = static_cast<CVxProjVideoClip*>(timeline->getVideoTrackByIndex(0)->getClipByIndex(0));
    CVxRefPtr<CVxProjVideoFx> particles;
    ASSERT_TRUE(onClip->appendBuiltinFx("Particle System", &particles));
    // Still particles 40 units wide at the centre of a scene the size of the picture.
    particles->effectInstance()->setStringParam("Description String",
        CVxString("<particleSystem sceneWidth=\"320\" sceneHeight=\"180\"><emitter emitRate=\"20\" lifeSpan=\"3000\""
                  " size=\"40\" entryEffect=\"none\" source=\"white.png\"/></particleSystem>"));
    particles->effectInstance()->setStringParam("Resource Dir", folder.path());
    // The emitters start with the first frame they are drawn at and emit from there on.
    ASSERT_FALSE(grab(timeline.get(), kEffectTime / 2).isNull());
    const QImage image = grab(timeline.get(), kEffectTime);
    context->removeTimeline(timeline.get());
    ASSERT_FALSE(image.isNull());
    ASSERT_EQ(image.size(), clip.size());
    EXPECT_NE(clip.pixel(160, 90), qRgb(255, 255, 255));
    for (const auto& [x, y] : { std::pair { 160, 90 }, std::pair { 145, 78 }, std::pair { 175, 102 } })
        EXPECT_EQ(QColor(image.pixel(x, y)).lightness(), 255) << x << "," << y;
    // Away from the particles the clip shows unchanged.
    for (const auto& [x, y] : { std::pair { 20, 20 }, std::pair { 300, 160 }, std::pair { 110, 90 } })
        EXPECT_LE(std::abs(qGray(image.pixel(x, y)) - qGray(clip.pixel(x, y))), 2) << x << "," << y;
}

TEST_F(CVxEffectListRoadTest, EveryNameShowsThePictureOrChangesItAsItsRowSays)
{
    // The clip as it shows without an effect; the incoming clip as it shows on the cut, at its start.
    const QImage clip = clipAlone("a.png", kEffectTime);
    const QImage incoming = clipAlone("b.png", 0);
    ASSERT_FALSE(clip.isNull());
    ASSERT_FALSE(incoming.isNull());
    ASSERT_EQ(blackShare(clip), 0.0);
    ASSERT_EQ(blackShare(incoming), 0.0);
    saveForReview(clip, "the clip");

    const auto started = std::chrono::steady_clock::now();
    for (const SRow& row : kRows) {
        SCOPED_TRACE(row.name);
        const QImage image = render(row);
        ASSERT_FALSE(image.isNull());
        saveForReview(image, row.name);
        const double black = blackShare(image);
        const double change = VxMeanColourDifference(image, row.transition ? incoming : clip);
        std::printf("[ effect ] %-28s change %6.1f | black %5.1f%% | %s\n", row.name, change, black * 100.0,
            row.expect == PassesThrough    ? "passes through"
                : row.expect == Changes    ? "changes"
                : row.expect == GoesBlack  ? "goes black"
                : row.expect == NeedsModel ? "needs a model"
                                           : "may keep");
        std::fflush(stdout);
        switch (row.expect) {
        case PassesThrough:
        case NeedsModel:
            EXPECT_LT(change, 1.5);
            break;
        case Changes:
            EXPECT_GT(change, 2.0);
            break;
        case MayKeep:
            break;
        case GoesBlack:
            EXPECT_LT(VxMeanColourLevel(image), 20.0);
            continue;
        }
        // Not black: at least a quarter of the picture shows.
        EXPECT_LT(black, 0.75);
    }
    std::printf("[ effect ] %zu names in %.1f s\n", std::size(kRows),
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());

    const std::vector<std::string> records = fileRecordsSoFar();
    for (const SRow& row : kRows) {
        if (row.expect != NeedsModel)
            continue;
        const std::string line = "Detection model not loaded: "
            + std::string(createVideoAppFxDesc(row.name)->getBuiltinEffectName().constData()) + " draws";
        EXPECT_EQ(std::count_if(records.begin(), records.end(),
                      [&line](const std::string& record) { return record.find(line) != std::string::npos; }),
            1)
            << row.name;
    }
}

} // namespace
