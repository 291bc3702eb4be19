#include "FaceClip.h"

#include "VxPixelFormat.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int kEdgeFar = kFaceClipSide - kFaceClipSquare;

} // namespace

// A square on each corner and each edge is detected, then followed while it slides out of the
// frame by 4 pixels a frame: every crop stays inside the caller's frame (ASan watches the reads)
// and every box inside its bounds, in every mode and rotation.
TEST(FaceFrameEdgesTest, FacesTouchingEdgesAndCornersStayInsideTheFrame)
{
    struct SEdge {
        int x;
        int y;
        int dx;
        int dy;
    };
    const SEdge edges[] = {
        { 0, 0, -1, -1 }, { kEdgeFar, 0, 1, -1 }, { 0, kEdgeFar, -1, 1 }, { kEdgeFar, kEdgeFar, 1, 1 },
        { 144, 0, 0, -1 }, { 0, 144, -1, 0 }, { kEdgeFar, 144, 1, 0 }, { 144, kEdgeFar, 0, 1 },
    };
    const SFaceModelFile model = faceClipModel(VxPixelFormatRGBA);
    SDetectionFrame frame;
    std::vector<SVxcFaceResult> faces;
    for (const int runMode : { 1, 2, 0 })
        for (const int degrees : { 0, 90, 180, 270 })
            for (const SEdge& edge : edges) {
                SCOPED_TRACE(testing::Message() << "run mode " << runMode << " at " << degrees << ", square at "
                                                << edge.x << ", " << edge.y);
                std::unique_ptr<CVxFaceContextImpl> context = loadFaceClipContext(model, runMode);
                ASSERT_NE(context, nullptr);
                std::size_t found = 0;
                for (int step = 0; step < 5; ++step) {
                    const int slide = step < 2 ? 0 : 4 * (step - 1);
                    drawFaceClipSquares(&frame, QSize(kFaceClipSide, kFaceClipSide),
                        { QPoint(edge.x + edge.dx * slide, edge.y + edge.dy * slide) }, {}, degrees,
                        VxPixelFormatRGBA);
                    ASSERT_EQ(
                        context->detectFaces(frame.planes, frame.width, frame.height, VxPixelFormatRGBA, degrees, &faces),
                        0);
                    found = std::max(found, faces.size());
                    for (const SVxcFaceResult& face : faces) {
                        EXPECT_TRUE(face.box[0] >= 0 && face.box[0] <= face.box[2] && face.box[2] < frame.width);
                        EXPECT_TRUE(face.box[1] >= 0 && face.box[1] <= face.box[3] && face.box[3] < frame.height);
                    }
                }
                EXPECT_EQ(found, 1u);
            }
}
