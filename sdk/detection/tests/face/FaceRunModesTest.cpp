#include "AllocationCounter.h"
#include "CVxFaceTracker.h"
#include "FaceClip.h"

#include "VxPixelFormat.h"
#include "VxcFaceGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace {

struct SClipRun {
    // Per frame, the identities of the faces on A and on B ("-" for none), as "a/b".
    std::string table;
    // The largest distance of a box side from its square's, over the faces on a square that is there.
    float worstError = 0.0f;
};

float sideError(const SVxcRect& box, const SFaceClipSquare& square)
{
    return std::max({ std::fabs(float(box.left - square.x)), std::fabs(float(box.top - square.y)),
        std::fabs(float(box.right - (square.x + kFaceClipSquare - 1))),
        std::fabs(float(box.bottom - (square.y + kFaceClipSquare - 1))) });
}

// A face may stand where its square was up to staleFrames frames before: the asynchronous mode
// reports the worker's last boxes, and a face that its detection finds again keeps the box it was
// last tracked at.
SClipRun runFaceClip(CVxFaceContextImpl* context, int degrees, int staleFrames)
{
    SClipRun run;
    std::ostringstream table;
    SDetectionFrame frame;
    std::vector<SVxcFaceResult> faces;
    for (int index = 0; index < 60; ++index) {
        const SFaceClipFrame squares = faceClipFrame(index);
        drawFaceClipFrame(&frame, squares, degrees, VxPixelFormatRGBA);
        EXPECT_EQ(context->detectFaces(frame.planes, frame.width, frame.height, VxPixelFormatRGBA, degrees, &faces), 0);
        std::string a = "-";
        std::string b = "-";
        for (const SVxcFaceResult& face : faces) {
            const SVxcRect upright = rotateRectUpright(
                { face.box[0], face.box[1], face.box[2], face.box[3] }, degrees, frame.width, frame.height);
            const bool onA = (upright.top + upright.bottom) / 2 < kFaceClipSide / 2;
            (onA ? a : b) = std::to_string(face.trackId);
            const SFaceClipSquare& square = onA ? squares.a : squares.b;
            if (!square.present)
                continue;
            float error = sideError(upright, square);
            for (int back = 1; back <= std::min(staleFrames, index); ++back) {
                const SFaceClipFrame before = faceClipFrame(index - back);
                error = std::min(error, sideError(upright, onA ? before.a : before.b));
            }
            run.worstError = std::max(run.worstError, error);
        }
        table << (index ? " " : "") << a << "/" << b;
    }
    run.table = table.str();
    return run;
}

// "n x a/b" stands for n frames of a/b.
std::string expand(const std::vector<std::pair<int, std::string>>& spans)
{
    std::ostringstream table;
    bool first = true;
    for (const auto& span : spans)
        for (int frame = 0; frame < span.first; ++frame) {
            table << (first ? "" : " ") << span.second;
            first = false;
        }
    return table.str();
}

// A slot tracker's sticky crop regions and last boxes, one face after the other.
std::string slotRegions(const CVxFaceTracker& slot)
{
    std::ostringstream text;
    for (const auto& [id, crop] : slot.crops)
        text << id << ": crop " << crop.left << "," << crop.top << "," << crop.right << "," << crop.bottom << "; ";
    for (const auto& [id, track] : slot.tracks)
        text << id << ": region " << track.crop.left << "," << track.crop.top << "," << track.crop.right << ","
             << track.crop.bottom << " box " << track.box.left << "," << track.box.top << "," << track.box.right << ","
             << track.box.bottom << "; ";
    return text.str();
}

std::string faceBoxes(const std::vector<SVxcFaceResult>& faces)
{
    std::ostringstream text;
    for (const SVxcFaceResult& face : faces)
        text << face.trackId << ": " << face.box[0] << "," << face.box[1] << "," << face.box[2] << "," << face.box[3]
             << "; ";
    return text.str();
}

} // namespace

// The identities follow the Parts' rules: every-frame detection gives a face that comes back a new
// identity at once; tracking finds a face that came back only at the forced detection 8 tracked
// frames later; the asynchronous mode reports the worker's last boxes (none before the first
// tracking step, a lost face for one more frame) and gives back the identity of a face that its
// worker still had in its maps.
TEST(FaceRunModesTest, TwoSquaresKeepTheirIdentitiesInEveryModeAndRotation)
{
    struct SModeCase {
        int runMode;
        std::string identities;
        int staleFrames;
    };
    const SModeCase cases[] = {
        { 1, expand({ { 20, "0/1" }, { 1, "-/1" }, { 19, "2/1" }, { 10, "2/-" }, { 10, "2/3" } }), 0 },
        { 2, expand({ { 20, "0/1" }, { 9, "-/1" }, { 11, "2/1" }, { 18, "2/-" }, { 2, "2/3" } }), 0 },
        { 0, expand({ { 1, "-/-" }, { 41, "0/1" }, { 9, "0/-" }, { 9, "0/2" } }), 3 },
    };
    const SFaceModelFile model = faceClipModel(VxPixelFormatRGBA);
    for (const SModeCase& mode : cases) {
        for (const int degrees : { 0, 90, 180, 270 }) {
            SCOPED_TRACE(testing::Message() << "run mode " << mode.runMode << " at " << degrees);
            std::unique_ptr<CVxFaceContextImpl> context = loadFaceClipContext(model, mode.runMode);
            ASSERT_NE(context, nullptr);
            const SClipRun run = runFaceClip(context.get(), degrees, mode.staleFrames);
            EXPECT_EQ(run.table, mode.identities);
            // Detected boxes are the squares' to a pixel; the written tracker's centroid, taken on an
            // evenly aligned crop that is scaled to its input, strays by up to 3.
            EXPECT_LE(run.worstError, mode.runMode == 1 ? 1.0f : 3.0f);
        }
    }
}

// Run mode 2 follows each face on the tracker of its slot, and every slot learns what the others
// found: a face's sticky crop region carries over from frame to frame whichever slot followed it, so
// the faces and the regions are those of a single slot.
TEST(FaceRunModesTest, TrackedFacesDoNotDependOnTheNumberOfSlots)
{
    const SFaceModelFile model = faceClipModel(VxPixelFormatRGBA);
    for (const int slotCount : { 2, 3 }) {
        SCOPED_TRACE(testing::Message() << slotCount << " slots");
        std::unique_ptr<CVxFaceContextImpl> single = loadFaceClipContext(model, 2, 1);
        std::unique_ptr<CVxFaceContextImpl> spread = loadFaceClipContext(model, 2, slotCount);
        ASSERT_TRUE(single && spread);
        ASSERT_EQ(spread->poolTrackers.size(), std::size_t(slotCount));
        SDetectionFrame frame;
        std::vector<SVxcFaceResult> alone;
        std::vector<SVxcFaceResult> shared;
        for (int index = 0; index < 60; ++index) {
            SCOPED_TRACE(testing::Message() << "frame " << index);
            drawFaceClipFrame(&frame, faceClipFrame(index), 0, VxPixelFormatRGBA);
            ASSERT_EQ(single->detectFaces(frame.planes, frame.width, frame.height, VxPixelFormatRGBA, 0, &alone), 0);
            ASSERT_EQ(spread->detectFaces(frame.planes, frame.width, frame.height, VxPixelFormatRGBA, 0, &shared), 0);
            ASSERT_EQ(faceBoxes(shared), faceBoxes(alone));
            for (const CVxFaceTracker* slot : spread->poolTrackers)
                ASSERT_EQ(slotRegions(*slot), slotRegions(*single->poolTrackers[0]));
        }
    }
}

// Once its faces are followed, a frame reuses every buffer of the context: it allocates nothing on
// the caller's thread in the asynchronous mode (whose worker detects apart) and nothing on any
// thread in the tracking mode, whose faces go to whichever pool thread is free.
TEST(FaceRunModesTest, SteadyTrackedFramesAllocateNothing)
{
    if (!AllocationCounter::available())
        GTEST_SKIP() << "ThreadSanitizer owns the allocation operators";
    const SFaceModelFile model = faceClipModel(VxPixelFormatRGBA);
    const struct {
        int runMode;
        AllocationCounter::Scope scope;
    } modes[] = { { 0, AllocationCounter::Scope::ThisThread }, { 2, AllocationCounter::Scope::AllThreads } };
    for (const auto& mode : modes) {
        SCOPED_TRACE(testing::Message() << "run mode " << mode.runMode);
        std::unique_ptr<CVxFaceContextImpl> context = loadFaceClipContext(model, mode.runMode);
        ASSERT_TRUE(context);
        context->redetectInterval = 0;
        SDetectionFrame frame;
        drawFaceClipFrame(&frame, faceClipFrame(0), 0, VxPixelFormatRGBA);
        std::vector<SVxcFaceResult> faces;
        for (int warm = 0; warm < 10; ++warm)
            ASSERT_EQ(context->detectFaces(frame.planes, frame.width, frame.height, VxPixelFormatRGBA, 0, &faces), 0);
        ASSERT_EQ(faces.size(), 2u);
        std::size_t allocations = 0;
        for (int steady = 0; steady < 20; ++steady) {
            const AllocationCounter counter(mode.scope);
            ASSERT_EQ(context->detectFaces(frame.planes, frame.width, frame.height, VxPixelFormatRGBA, 0, &faces), 0);
            allocations += counter.count();
        }
        EXPECT_EQ(faces.size(), 2u);
        EXPECT_EQ(allocations, 0u);
    }
}

// A second-generation model whose tracker names no tensors tracks on the detector input, which
// makes no aligned-crop states: the assembly starts them on the face box instead of failing.
TEST(FaceRunModesTest, AsynchronousAlignedCropLandmarksWithoutTrackerNames)
{
    SFaceModelFile model = faceClipModel(VxPixelFormatRGBA);
    model.major = 2;
    model.minor = 0;
    model.tracker.names.clear();
    std::unique_ptr<CVxFaceContextImpl> context = loadFaceClipContext(model, 0);
    ASSERT_NE(context, nullptr);
    ASSERT_EQ(context->landmarkKind, 2);
    ASSERT_FALSE(context->detectorInputOnDemand);
    SDetectionFrame frame;
    std::vector<SVxcFaceResult> faces;
    // The constant landmarks shrink each box to a point, so only the frames after a detection have
    // faces.
    std::size_t most = 0;
    for (int index = 0; index < 12; ++index) {
        drawFaceClipFrame(&frame, faceClipFrame(index), 0, VxPixelFormatRGBA);
        ASSERT_EQ(context->detectFaces(frame.planes, frame.width, frame.height, VxPixelFormatRGBA, 0, &faces), 0);
        most = std::max(most, faces.size());
    }
    EXPECT_EQ(most, 2u);
}
