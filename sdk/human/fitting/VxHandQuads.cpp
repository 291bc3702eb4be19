/*
 * Fits a quad to a square around each hand, stores the pose, then lifts the first three keypoints
 * to 3D. The fitted corner supplies a keypoint's depth and the detected pixel its x and y; the
 * inverse of camera times pose then takes the point back to the quad's model frame.
 */
#include "VxHandQuads.h"

#include "VxPoseMatrix.h"
#include "VxShapeFitting.h"

#include <cmath>

namespace {

constexpr std::size_t kHandQuadKeypoints = 3;

} // namespace

std::vector<float> VxHandSquare(const SVxHandDetection& hand)
{
    const auto& [left, top, right, bottom] = hand.rect;
    // The square's side is the geometric mean of the rectangle's sides: 40 by 90 gives 60, so half
    // is 30.
    const float half = std::sqrt((bottom - top) * (right - left)) * 0.5f;
    const float cx = (left + right) / 2;
    const float cy = (top + bottom) / 2;
    return { cx - half, cy - half, cx + half, cy - half, cx + half, cy + half, cx - half, cy + half };
}

void fitHandQuads(CVxPointDistributionModel& model, SVxHumanDetectionData& result, const SVxShapeFitSetup& setup)
{
    if (!setup.options.video)
        model.resetTracking();
    std::vector<SVxShapeFitItem> items;
    for (const SVxHandDetection& hand : result.hands) {
        SVxShapeFitItem item;
        item.id = hand.id;
        item.points = VxHandSquare(hand);
        // Four equal weights, one per corner; startAngles stay zero.
        item.weights.assign(4, 1.0f);
        items.push_back(std::move(item));
    }
    fitShapesParallel(model, items, setup.orientedSize, setup.options, setup.threadCount);

    const float width = float(setup.orientedSize[0]);
    const float height = float(setup.orientedSize[1]);
    CVxMatrix4x4 camera;
    camera.perspective(setup.options.verticalFov, width / height, 0.1f, 100000.0f);
    camera.lookAt({ 0, 0, 0 }, { 0, 0, -1 }, { 0, 1, 0 });
    for (std::size_t a = 0; a < result.hands.size(); ++a) {
        SVxHandDetection& hand = result.hands[a];
        const SVxShapeFitItem& item = items[a];
        hand.pose = { item.translation[0], item.translation[1], item.translation[2], item.rotation[0],
            item.rotation[1], item.rotation[2] };
        const CVxMatrix4x4 m = camera * VxPoseMatrix(hand.pose);
        const CVxMatrix4x4 inverse = m.inverted();
        // Sized ahead of the check below, so a skipped hand has nine values too.
        hand.keypoints3D.resize(3 * kHandQuadKeypoints, 0.0f);
        if (item.vertices.size() < 3 * kHandQuadKeypoints || hand.keypoints.size() < 2 * kHandQuadKeypoints)
            continue;
        for (std::size_t i = 0; i < kHandQuadKeypoints; ++i) {
            const float z = m.map(CVxVector3D { item.vertices[3 * i], item.vertices[3 * i + 1], item.vertices[3 * i + 2] }).z;
            // Pixels become device coordinates from -1 to 1 with y pointing up: x at a quarter of
            // the width gives -0.5, and y of 0 gives 1.
            const CVxVector3D device { 2 * hand.keypoints[2 * i] / width - 1,
                (1 - hand.keypoints[2 * i + 1] / height) * 2 - 1, z };
            const CVxVector3D v = inverse.map(device);
            hand.keypoints3D[3 * i] = v.x;
            hand.keypoints3D[3 * i + 1] = v.y;
            hand.keypoints3D[3 * i + 2] = v.z;
        }
    }
}
