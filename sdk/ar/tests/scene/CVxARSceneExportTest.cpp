// A clip with "AR Scene" exported through the streaming context's real engine. The scene's one 2D
// layer, a storyboard of a coloured image over the face's box, is bound to the human face target;
// a scripted detector finds the face in the frames that show one, which it tells by the number each
// frame carries. The decoded frames hold the layer on the face in exactly those frames and the clip
// everywhere else: the detection of a frame reaches the render of that same frame.
#include "CVxAppFxInstance.h"
#include "CVxProjVideoFx.h"
#include "DetectionExportTest.h"
#include "VxCoreFaceRecords.h"
#include "VxPixelFormat.h"
#include "VxTestMedia.h"

#include <QColor>
#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kSceneWidth = 320;
constexpr int kSceneHeight = 240;
constexpr int kSceneFrames = 10;
constexpr int kFirstFaceFrame = 3;
constexpr int kLastFaceFrame = 6;
// Left, top, right, bottom in pixels: left of the middle and below the frame number's blocks, so
// that a layer turned upside down or mirrored would miss it.
constexpr std::array<int, 4> kFaceBox { 48, 120, 144, 216 };
const QColor kLayerColour(230, 40, 160);
// The application's software export, which asks for host copies of the source frames that the
// effects detecting people read.
constexpr std::int32_t kApplicationExportFlags = 2081;

bool showsFace(int frame)
{
    return frame >= kFirstFaceFrame && frame <= kLastFaceFrame;
}

// The template's frontal face stretched over the face's box in a picture of that size.
SVxcFaceResult faceIn(int width, int height)
{
    SVxcFaceResult face = coreFace(7, 0);
    const float sx = float(width) / kSceneWidth;
    const float sy = float(height) / kSceneHeight;
    const float left = kFaceBox[0] * sx;
    const float top = kFaceBox[1] * sy;
    const float across = float(face.box[2] - face.box[0]);
    const float down = float(face.box[3] - face.box[1]);
    for (SVxcPoint2f& p : face.points)
        p = { left + (p.x - face.box[0]) / across * (kFaceBox[2] - kFaceBox[0]) * sx,
            top + (p.y - face.box[1]) / down * (kFaceBox[3] - kFaceBox[1]) * sy };
    face.box[0] = std::int32_t(left);
    face.box[1] = std::int32_t(top);
    face.box[2] = std::int32_t(kFaceBox[2] * sx);
    face.box[3] = std::int32_t(kFaceBox[3] * sy);
    return face;
}

// The number of the clip's frame in a picture of these planes; -1 when none can be read. The
// number's blocks are grey, so any of the colour formats' channels reads them.
int frameNumberOf(const SVxImagePlanes& image, int width, int height, int format)
{
    constexpr int kNumberRows = 64;
    if (height < kNumberRows || !image.data[0])
        return -1;
    switch (format) {
    case VxPixelFormatYUV420P:
    case VxPixelFormatYUV422P:
    case VxPixelFormatNV12:
    case VxPixelFormatNV21:
    case VxPixelFormatYUVA420P:
    case VxPixelFormatGRAY8:
        return VxTestFrameNumber(image.data[0], image.lineSize[0], 1);
    case VxPixelFormatRGBA:
    case VxPixelFormatBGRA:
    case VxPixelFormatARGB: {
        std::vector<std::uint8_t> grey(std::size_t(width) * kNumberRows);
        for (int y = 0; y < kNumberRows; ++y)
            for (int x = 0; x < width; ++x)
                grey[std::size_t(y * width + x)] = image.data[0][y * image.lineSize[0] + 4 * x + 2];
        return VxTestFrameNumber(grey.data(), width, 1);
    }
    default:
        return -1;
    }
}

int frameNumberOf(QImage picture)
{
    picture = picture.convertToFormat(QImage::Format_Grayscale8);
    return VxTestFrameNumber(picture.constBits(), int(picture.bytesPerLine()), 1);
}

// The pixels of the face's box, or of everything around it, a margin clear of its edge, where
// the coding of the output blurs the layer's border.
bool insideFace(int x, int y)
{
    constexpr int kMargin = 4;
    return x >= kFaceBox[0] + kMargin && x < kFaceBox[2] - kMargin && y >= kFaceBox[1] + kMargin
        && y < kFaceBox[3] - kMargin;
}
bool aroundFace(int x, int y)
{
    constexpr int kMargin = 4;
    return x < kFaceBox[0] - kMargin || x >= kFaceBox[2] + kMargin || y < kFaceBox[1] - kMargin
        || y >= kFaceBox[3] + kMargin;
}
bool everywhere(int, int)
{
    return true;
}

class CVxARSceneExportTest : public CDetectionExportTest {
protected:
    void SetUp() override
    {
        CDetectionExportTest::SetUp();
        STestVideoSpec recipe;
        recipe.width = kSceneWidth;
        recipe.height = kSceneHeight;
        recipe.frameCount = kSceneFrames;
        ASSERT_TRUE(VxWriteTestVideo(folder.bytesOf("clip.mp4"), recipe));
        WriteScene();
        scope.core.faceFinder = [this](const SVxImagePlanes& image, int width, int height, int format) {
            const int number = frameNumberOf(image, width, height, format);
            {
                const std::lock_guard<std::mutex> lock(mutex);
                detectedFrames.insert(number);
            }
            return showsFace(number) ? std::vector<SVxcFaceResult> { faceIn(width, height) }
                                     : std::vector<SVxcFaceResult>();
        };
    }

    // The scene's folder: the description, and the layer's storyboard with its image in a folder
    // of their own, as a package lays them out. The storyboard's y runs up from the middle.
    void WriteScene()
    {
        folder.makeFolder("scene");
        folder.makeFolder("scene/badge");
        QImage layer(8, 8, QImage::Format_RGBA8888);
        layer.fill(kLayerColour);
        ASSERT_TRUE(layer.save(QString::fromStdString(folder.bytesOf("scene/badge/badge.png"))));
        const int centreX = (kFaceBox[0] + kFaceBox[2]) / 2 - kSceneWidth / 2;
        const int centreY = kSceneHeight / 2 - (kFaceBox[1] + kFaceBox[3]) / 2;
        folder.makeFile("scene/badge/storyboard.xml",
            "<storyboard sceneWidth=\"" + std::to_string(kSceneWidth) + "\" sceneHeight=\""
                + std::to_string(kSceneHeight) + "\"><track source=\"badge.png\" clipDuration=\"60000\" width=\""
                + std::to_string(kFaceBox[2] - kFaceBox[0]) + "\" height=\"" + std::to_string(kFaceBox[3] - kFaceBox[1])
                + "\" centerX=\"" + std::to_string(centreX) + "\" centerY=\"" + std::to_string(centreY)
                + "\"/></storyboard>");
        folder.makeFile("scene/scene.xml",
            "<arscene faceDetection=\"1\" maxFaces=\"1\"><effect2D name=\"badge\" source=\"badge/storyboard.xml\" "
            "targetObjectType=\"humanFace\" perTargetStateControl=\"1\"/></arscene>");
    }

    // The clip on a timeline of its own, exported under the name: bare, or with the scene detecting
    // on the rendering thread, or on its "Human Detector" thread over the host's frame ("Single
    // Buffer Mode"). The decoded frames, none when the export failed.
    enum class EScene { None, Inline, SingleBuffer };
    std::vector<QImage> ExportClip(const char* name, EScene withScene)
    {
        CVxProjVideoClip* clip = nullptr;
        const CVxRefPtr<CVxProjTimeline> timeline = TimelineWith("clip.mp4", kSceneWidth, kSceneHeight, &clip);
        if (!timeline)
            return {};
        CVxRefPtr<CVxProjVideoFx> scene;
        if (withScene != EScene::None) {
            if (!clip->appendBuiltinFx(CVxByteArray("AR Scene"), &scene)) {
                ADD_FAILURE() << "no scene on the clip";
                return {};
            }
            scene->effectInstance()->setStringParam("Description File", folder.pathOf("scene/scene.xml"));
            scene->effectInstance()->setBoolParam("Single Buffer Mode", withScene == EScene::SingleBuffer);
        }
        return Export(timeline.get(), name, kSceneWidth, kSceneHeight, kApplicationExportFlags);
    }

    std::mutex mutex; // the detector runs on the engine's thread
    std::set<int> detectedFrames;
};

} // namespace

TEST_F(CVxARSceneExportTest, TheLayerSitsOnTheFaceInTheFramesThatShowOneAndNowhereElse)
{
    // The clip exported bare shows what the engine's own round trip leaves of it.
    const std::vector<QImage> bare = ExportClip("bare.mp4", EScene::None);
    ASSERT_EQ(bare.size(), std::size_t(kSceneFrames));
    QImage layer(kSceneWidth, kSceneHeight, QImage::Format_RGB888);
    layer.fill(kLayerColour);
    const std::pair<EScene, const char*> modes[]
        = { { EScene::Inline, "inline.mp4" }, { EScene::SingleBuffer, "single-buffer.mp4" } };
    for (const auto& [mode, name] : modes) {
        SCOPED_TRACE(name);
        {
            const std::lock_guard<std::mutex> lock(mutex);
            detectedFrames.clear();
        }
        const std::vector<QImage> exported = ExportClip(name, mode);
        ASSERT_EQ(exported.size(), bare.size());
        {
            const std::lock_guard<std::mutex> lock(mutex);
            for (int frame = 0; frame < kSceneFrames; ++frame)
                EXPECT_EQ(detectedFrames.count(frame), 1u) << "the detector saw frame " << frame;
        }
        for (std::size_t i = 0; i < exported.size(); ++i) {
            const QImage& frame = exported[i];
            const int number = frameNumberOf(frame);
            SCOPED_TRACE("frame " + std::to_string(number));
            ASSERT_EQ(number, int(i)) << "the export keeps the clip's frames in order";
            // Up to what a round of H.264 leaves of a saturated colour and of the clip's ramp.
            if (showsFace(number)) {
                EXPECT_LT(PickedDifference(frame, layer, insideFace), 8.0) << "the layer covers the face";
                EXPECT_LT(PickedDifference(frame, bare[i], aroundFace), 3.0) << "the clip around it";
            } else {
                EXPECT_LT(PickedDifference(frame, bare[i], everywhere), 3.0) << "no layer without a face";
            }
        }
        if (mode == EScene::Inline) {
            const QString screenshots = QStringLiteral(TARNELO_SCREENSHOT_DIR);
            QDir().mkpath(screenshots);
            EXPECT_TRUE(exported[kFirstFaceFrame].save(screenshots + "/CVxARSceneExportTest-exported.png"));
        }
    }
}

// The editor's face page with its shape warps over a registry whose face model file is missing:
// every exported frame is the bare clip's, the file is looked for once per detector entry rather
// than once a frame, no render fails, and the scene says once that its model is not loaded.
TEST_F(CVxARSceneExportTest, WithoutItsFaceModelTheFacePagesShapeWarpsExportTheClip)
{
    const std::vector<QImage> bare = ExportClip("bare.mp4", EScene::None);
    ASSERT_EQ(bare.size(), std::size_t(kSceneFrames));
    closeHumanDetection(true);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(registerHumanDetectionModel(true, folder.pathOf("face-model/zv_face.model"), "", 43, nullptr));
    CVxProjVideoClip* clip = nullptr;
    const CVxRefPtr<CVxProjTimeline> timeline = TimelineWith("clip.mp4", kSceneWidth, kSceneHeight, &clip);
    ASSERT_TRUE(timeline);
    CVxRefPtr<CVxProjVideoFx> scene;
    ASSERT_TRUE(clip->appendBuiltinFx(CVxByteArray("AR Scene"), &scene));
    scene->effectInstance()->setBoolParam("Beauty Shape", true);
    scene->effectInstance()->setFloatParam("Face Size Warp Degree", 0.8);
    scene->effectInstance()->setFloatParam("Eye Size Warp Degree", 0.6);
    const std::vector<QImage> exported
        = Export(timeline.get(), "shaped.mp4", kSceneWidth, kSceneHeight, kApplicationExportFlags);
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_EQ(exported.size(), bare.size());
    for (std::size_t i = 0; i < exported.size(); ++i)
        EXPECT_LT(PickedDifference(exported[i], bare[i], everywhere), 3.0) << "frame " << i;
    const auto count = [&log](const std::string& text) {
        std::size_t found = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++found;
        return found;
    };
    EXPECT_LE(count("not a regular file"), 2u) << "the registration's entry and the scene's own";
    EXPECT_EQ(count("Failed to render effect!"), 0u);
    EXPECT_EQ(count("Detection model not loaded: ar scene"), 1u) << log;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        EXPECT_TRUE(detectedFrames.empty()) << "no detection without a model";
    }
}
