// The AR scene's steps drawn for real on llvmpipe: a regional entry blended through its feathered
// region by "shape mask" and "blend with mask", a "general warp" entry reshaping one face, and a
// "storyboard3d" entry and a makeup package's 3D layer drawing their card where the face is.
#include "ARSceneEffectTest.h"
#include "CVxARSceneContext_p.h"
#include "CVxARSceneEffect3D.h"
#include "FrontalFace.h"
#include "VxCopyGpuVideoFrame.h"

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kDrawSide = 64;
const RgbaF kDrawRed { 1, 0, 0, 1 };
const RgbaF kDrawBlue { 0, 0, 1, 1 };
const RgbaF kDrawWhite { 1, 1, 1, 1 };

bool drawnNear(const RgbaF& a, const RgbaF& b)
{
    for (std::size_t c = 0; c < 4; ++c) {
        if (std::fabs(a[c] - b[c]) > 3.0f / 255)
            return false;
    }
    return true;
}

// A card of the frame with its green and blue taken out: red over a white frame.
const char* const kRedCardScene
    = "<storyboard3d sceneHeight=\"720\"><imageSourceTable><imageSource id=\"in\" path=\":1\"/>"
      "</imageSourceTable><objectTable><camera id=\"cam\"/><layer id=\"card\" geometryType=\"plane\" "
      "source=\"in\"><paramSet><param name=\"diffuseG\" value=\"0\"/><param name=\"diffuseB\" value=\"0\"/>"
      "</paramSet></layer></objectTable></storyboard3d>";

// Where a face posed at (tx, ty) 2000 units before a camera of 90 degrees shows its centre, rows
// down: at that distance the frame's half width is 2000 units.
struct SFacePlace {
    float tx, ty;
    int x, y;
};
const SFacePlace kFacePlaces[] = { { -1000, 1000, 16, 16 }, { 1000, -1000, 48, 48 } };

// Lines every eight pixels over a dark ground, so that a moved pixel shows.
SCpuImage drawGrid()
{
    return SCpuImage::Generate(kDrawSide, kDrawSide, [](int x, int y) {
        return x % 8 < 2 || y % 8 < 2 ? RgbaF { 1, 1, 1, 1 } : RgbaF { 0.2f, 0.3f, 0.5f, 1 };
    });
}

class ARSceneStepsDrawTest : public ARSceneEffectTest {
protected:
    // The scene with those sub-effects drawing for real, a context of its own holding the
    // description's entries, and the files the entries name.
    void Load(std::vector<std::string> real, const std::string& entries,
        const std::vector<std::pair<std::string, std::string>>& entryFiles)
    {
        realSubEffects = std::move(real);
        MakeSceneInContext();
        std::filesystem::create_directories(folder);
        for (const auto& [name, text] : entryFiles)
            std::ofstream(folder / name) << text;
        context->loadDescription(scene, WriteScene(entries, "faceDetection='1'"));
        ASSERT_NE(context->description(), nullptr);
    }

    // One face whose fitted vertices are the frontal face at that size, posed at (tx, ty, tz) before
    // a camera of 90 degrees.
    SVxARSceneFrameState FaceState(float size, float tx, float ty, float tz)
    {
        SVxARSceneFrameState state = FrameState(kDrawSide, kDrawSide);
        state.sceneContext = context;
        state.scenePath = CVxString((folder.string() + "/").c_str());
        state.fieldOfView = 90;
        state.faceVerticesNeeded = true;
        SVxFaceDetection face;
        face.id = 1;
        for (const auto& point : kFrontalFace) {
            face.landmarks.insert(face.landmarks.end(), { point[0], point[1] });
            face.meshVertices.insert(face.meshVertices.end(), { point[0] * size, point[1] * size, 0.0f });
        }
        face.pose = { tx, ty, tz, 0, 0, 0 };
        state.detection.faces.push_back(face);
        scene->BuildFacePoses(nullptr, false, nullptr, &state);
        return state;
    }

    // The entry named "e".
    const CVxARSceneEffect& Entry() const { return *context->description()->findEffect(CVxString("e")); }

    // Draws a white frame through the step with the face at the place, and expects a red card, a
    // small part of the frame, centred where the face is.
    template <typename Draw> void ExpectRedCardAt(const SFacePlace& place, Draw draw)
    {
        const CVxComPtr<IVxVideoFrame> source = FrameOf(SCpuImage(kDrawSide, kDrawSide, kDrawWhite));
        const CVxComPtr<IVxVideoFrame> target = FrameOf(SCpuImage(kDrawSide, kDrawSide));
        draw(FaceState(1, place.tx, place.ty, -2000), source.get(), target.get());
        const SCpuImage drawn = Read(target.get());
        int left = kDrawSide, top = kDrawSide, right = -1, bottom = -1;
        for (int y = 0; y < kDrawSide; ++y) {
            for (int x = 0; x < kDrawSide; ++x) {
                if (drawnNear(drawn.at(x, y), kDrawWhite))
                    continue;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        ASSERT_GE(right, 0) << "the card is drawn";
        EXPECT_NEAR((left + right) / 2.0, place.x, 2.0) << left << " to " << right;
        EXPECT_NEAR((top + bottom) / 2.0, place.y, 2.0) << top << " to " << bottom;
        EXPECT_LT(right - left, kDrawSide / 2) << "a card, not the whole frame";
        EXPECT_TRUE(drawnNear(drawn.at(place.x, place.y), kDrawRed));
        EXPECT_TRUE(drawnNear(drawn.at(kDrawSide - 1 - place.x, kDrawSide - 1 - place.y), kDrawWhite))
            << "the frame elsewhere";
    }

};

} // namespace

TEST_F(ARSceneStepsDrawTest, ARegionalEntryShowsItsResultInsideTheRegionTheInputOutsideAndAFeatherBetween)
{
    // The middle half of the frame, in device coordinates.
    Load({ "shape mask", "blend with mask" },
        "<distortion name='e' source='w.xml' regional='1' regionalFeatherWidth='50' "
        "regions='-0.5,-0.5,0.5,-0.5,0.5,0.5,-0.5,0.5'/>",
        {});
    const CVxComPtr<IVxVideoFrame> red = FrameOf(SCpuImage(kDrawSide, kDrawSide, kDrawRed));
    standInsByName["general warp"]->draw = [&](IVxVideoFrame*, IVxVideoFrame* output) {
        CopyGpuVideoFrame(red.get(), output, manager.get());
        return VxResultSuccess;
    };
    const CVxComPtr<IVxVideoFrame> source = FrameOf(SCpuImage(kDrawSide, kDrawSide, kDrawBlue));
    const CVxComPtr<IVxVideoFrame> target = FrameOf(SCpuImage(kDrawSide, kDrawSide));
    scene->RenderEntry(FaceState(1, 0, 0, -10), Entry(), source.get(), target.get());
    ASSERT_EQ(standInsByName["general warp"]->calls.size(), 1u);
    EXPECT_NE(standInsByName["general warp"]->calls[0].output, target.get()) << "the entry draws a region frame";

    const SCpuImage drawn = Read(target.get());
    EXPECT_TRUE(drawnNear(drawn.at(kDrawSide / 2, kDrawSide / 2), kDrawRed));
    for (const auto& [x, y] : { std::pair { 1, 1 }, { kDrawSide - 2, kDrawSide / 2 }, { kDrawSide / 2, kDrawSide - 2 } })
        EXPECT_TRUE(drawnNear(drawn.at(x, y), kDrawBlue)) << x << ", " << y;
    // Along the middle row the red rises from the input's none to the result's all, through values
    // between on the feathered edge.
    int between = 0;
    for (int x = 1; x <= kDrawSide / 2; ++x) {
        const float value = drawn.at(x, kDrawSide / 2)[0];
        EXPECT_GE(value + 2.0f / 255, drawn.at(x - 1, kDrawSide / 2)[0]) << "column " << x;
        EXPECT_NEAR(value + drawn.at(x, kDrawSide / 2)[2], 1, 3.0f / 255) << "a blend of the two, column " << x;
        between += value > 0.05f && value < 0.95f;
    }
    EXPECT_GE(between, 2) << "a feathered edge";
}

TEST_F(ARSceneStepsDrawTest, ADistortionEntryMovesPixelsNearTheFaceAndNoneFarFromIt)
{
    // A push of the right eye (landmark 77) to the right.
    Load({ "general warp" }, "<distortion name='e' source='push.xml'/>",
        { { "push.xml",
            "<warp landmarksType=\"106\"><controlPoint id=\"77\" op=\"distortion\" trans=\"(0.2,0,0)\" "
            "ellipse=\"(0.5,1,0)\"/></warp>" } });
    arSettings->SetFloatParam(3300, 1.0);
    const SCpuImage grid = drawGrid();
    const CVxComPtr<IVxVideoFrame> source = FrameOf(grid);
    const CVxComPtr<IVxVideoFrame> target = FrameOf(SCpuImage(kDrawSide, kDrawSide));
    // The face spans two fifths of the frame's width, left of its middle.
    scene->RenderEntry(FaceState(8, -6, 0, -20), Entry(), source.get(), target.get());
    const SCpuImage drawn = Read(target.get());
    int movedNear = 0;
    int movedFar = 0;
    for (int y = 0; y < kDrawSide; ++y) {
        for (int x = 0; x < kDrawSide; ++x) {
            const bool moved = !drawnNear(drawn.at(x, y), grid.at(x, y));
            if (x < kDrawSide / 2)
                movedNear += moved;
            else if (x >= 3 * kDrawSide / 4)
                movedFar += moved;
        }
    }
    EXPECT_GT(movedNear, 10) << "the face is reshaped";
    EXPECT_EQ(movedFar, 0) << "the right quarter keeps its pixels";
}

TEST_F(ARSceneStepsDrawTest, AThreeDEntryDrawsItsCardWhereTheFaceIs)
{
    Load({ "storyboard3d" }, "<effect3D name='e' source='card.xml'/>", { { "card.xml", kRedCardScene } });
    for (const SFacePlace& place : kFacePlaces) {
        SCOPED_TRACE(::testing::Message() << place.tx << ", " << place.ty);
        ExpectRedCardAt(place, [&](const SVxARSceneFrameState& state, IVxVideoFrame* source, IVxVideoFrame* target) {
            scene->RenderEntry(state, Entry(), source, target);
        });
    }
}

TEST_F(ARSceneStepsDrawTest, AMakeupThreeDLayerDrawsItsCardWhereTheFaceIs)
{
    // The makeup places its 3D layers by the face's pose alone, as it takes it from the scene.
    Load({ "makeup" }, "<makeup name='e'/>",
        { { "card.xml", kRedCardScene },
            { "makeup.xml", "<makeup><effect id=\"lip\"><effect3D source=\"card.xml\"/></effect></makeup>" } });
    context->ensureInternalContexts(scene, CVxARSceneContext::kMakeup);
    arSettings->SetFloatParam(11500, 1);
    arSettings->SetStringParam(11700, CVxString((folder / "makeup.xml").string().c_str()));
    for (const SFacePlace& place : kFacePlaces) {
        SCOPED_TRACE(::testing::Message() << place.tx << ", " << place.ty);
        ExpectRedCardAt(place, [&](const SVxARSceneFrameState& state, IVxVideoFrame* source, IVxVideoFrame* target) {
            scene->RenderMakeup(state, Entry(), source, target);
        });
    }
}
