// The pose records of a frame's faces and hands, and the detector's mean shapes they are placed by.
#include "CVxARScene_p.h"

#include "CVxARSceneDescription.h"
#include "IVxHumanDetector.h"

#include <cmath>
#include <numeric>

namespace {

// A difference this small would blow the scale up: the description gives no reference points
// ("faceDetection" off) or none is in use.
constexpr float kSmallestReferenceSpan = 1e-6f;

CVxVector3D midpoint(const CVxVector3D& a, const CVxVector3D& b)
{
    return { (a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2 };
}

// An index past the end gives the zero vector, so an empty shape yields zero points instead of a
// read out of bounds.
CVxVector3D shapeVertex(const std::vector<float>& shape, std::size_t index)
{
    if (3 * index + 2 >= shape.size())
        return {};
    return { shape[3 * index], shape[3 * index + 1], shape[3 * index + 2] };
}

// Uses only the first three values of the pose; the angles in the last three are ignored.
CVxMatrix4x4 translation(const std::array<float, 6>& pose)
{
    CVxMatrix4x4 matrix;
    matrix.translate(pose[0], pose[1], pose[2]);
    return matrix;
}

// translate, then the rotations about x, y and z; the pose's radians as degrees.
CVxMatrix4x4 poseMatrix(const std::array<float, 6>& pose)
{
    constexpr float kDegrees = 57.29578f;
    CVxMatrix4x4 matrix = translation(pose);
    matrix.rotate(pose[3] * kDegrees, 1, 0, 0);
    matrix.rotate(pose[4] * kDegrees, 0, 1, 0);
    matrix.rotate(pose[5] * kDegrees, 0, 0, 1);
    return matrix;
}

// One minus the mean score of landmarks 84 to 103: if all twenty score 0.9 the result is 0.1. With
// fewer than 104 scores it is 0, the same as a fully visible mouth.
float mouthOcclusion(const SVxFaceDetection& face)
{
    constexpr std::size_t kFirstMouthScore = 84;
    constexpr std::size_t kMouthScores = 20;
    if (face.landmarkScores.size() < kFirstMouthScore + kMouthScores)
        return 0;
    const auto first = face.landmarkScores.begin() + kFirstMouthScore;
    return 1 - std::accumulate(first, first + kMouthScores, 0.0f) / kMouthScores;
}

} // namespace

void CVxARScene::FillFaceReferencePoints(IVxHumanDetector* detector)
{
    std::vector<float> shape;
    if (detector)
        detector->meanFaceShape(shape);
    const CVxVector3D leftEye = midpoint(shapeVertex(shape, 52), shapeVertex(shape, 55));
    const CVxVector3D rightEye = midpoint(shapeVertex(shape, 58), shapeVertex(shape, 61));
    const CVxVector3D eyesMid = midpoint(leftEye, rightEye);
    const CVxVector3D nose = shapeVertex(shape, 46);
    // BuildFacePoses reads these by index, so the order is fixed. The last point, halfway between
    // the eyes' midpoint and the nose, is formed just as sceneCentre is there, which lets one
    // centre be moved onto the other.
    m_faceReferencePoints = { leftEye, rightEye, eyesMid, nose, midpoint(eyesMid, nose) };
    m_faceReferenceReady = true;
}

// The head matrix is worked out once and shared by all faces, as it relates the scene's reference
// points to the mean shape and not to one person. Only the pose values differ per face.
void CVxARScene::BuildFacePoses(IVxHumanDetector* detector, bool usesReference,
    const CVxARSceneDescription* description, SVxARSceneFrameState* state)
{
    if (state->detection.faces.empty())
        return;
    CVxMatrix4x4 headMatrix;
    if (usesReference) {
        CVxVector3D leftEye, rightEye, nose;
        // Without a description the points stay at zero, both spans are then zero, and the check
        // below leaves the head matrix as it was constructed.
        if (description) {
            leftEye = midpoint(description->leftInnerEyeCorner(), description->leftOuterEyeCorner());
            rightEye = midpoint(description->rightInnerEyeCorner(), description->rightOuterEyeCorner());
            nose = description->noseTip();
        }
        const CVxVector3D sceneCentre = midpoint(midpoint(leftEye, rightEye), nose);
        if (!m_faceReferenceReady)
            FillFaceReferencePoints(detector);
        const auto& model = m_faceReferencePoints;
        const float sceneHeight = midpoint(leftEye, rightEye).y - nose.y;
        const float sceneWidth = rightEye.x - leftEye.x;
        // Without reference points the scene keeps its own scale rather than a NaN one.
        if (std::fabs(sceneHeight) >= kSmallestReferenceSpan && std::fabs(sceneWidth) >= kSmallestReferenceSpan) {
            const float scaleY = (model[2].y - model[3].y) / sceneHeight;
            const float scaleX = (model[1].x - model[0].x) / sceneWidth;
            // The root mean square of both ratios gives one uniform scale, so the scene is not
            // stretched: ratios 7 and 1 give sqrt(50 / 2) = 5. Squaring also drops their signs, so
            // a negative ratio does not mirror the scene.
            const float g = std::sqrt((scaleY * scaleY + scaleX * scaleX) / 2);
            // A scene point p ends up at g * (p - sceneCentre) + model[4]. The calls must stay in
            // this order, or the offset to the scene's centre would be taken after scaling.
            headMatrix.translate(model[4]);
            headMatrix.scale(g);
            headMatrix.translate(-sceneCentre.x, -sceneCentre.y, -sceneCentre.z);
        }
    }
    for (const SVxFaceDetection& face : state->detection.faces) {
        SVxARSceneFacePose pose;
        pose.headMatrix = headMatrix;
        pose.poseMatrix = poseMatrix(face.pose);
        pose.translationMatrix = translation(face.pose);
        pose.rotation = { face.pose[3], face.pose[4], face.pose[5] };
        // Vertex lists are copied only for frames that need them; extraVertices requires both
        // flags.
        if (state->faceVerticesNeeded) {
            pose.meshVertices = face.meshVertices;
            pose.cheekShape = face.cheekShape;
            if (state->extraFaceVertices)
                pose.extraVertices = face.extraVertices;
        }
        pose.mouthOpenness = face.faceActions[VxFaceAction::MouthOpenness];
        pose.mouthOcclusion = state->makeupOn ? mouthOcclusion(face) : 0;
        state->facePoses.emplace(face.id, std::move(pose));
    }
    // Filled on the first frame that has faces and needs the mesh. While the cache is still empty,
    // a later such frame asks again.
    if (state->faceMeshNeeded && m_meanFaceShapeCache.empty() && detector)
        detector->meanFaceShape(m_meanFaceShapeCache);
}

void CVxARScene::BuildHandPoses(IVxHumanDetector* detector, SVxARSceneFrameState* state)
{
    for (const SVxHandDetection& hand : state->detection.hands) {
        SVxARSceneHandPose pose;
        pose.poseMatrix = poseMatrix(hand.pose);
        if (state->handVerticesNeeded)
            pose.keypoints3D = hand.keypoints3D;
        state->handPoses.emplace(hand.id, std::move(pose));
    }
    // The hand centroid is computed once, when first needed; without a detector it stays unready
    // and a later call tries again.
    if (!state->handPoseNeeded || m_handCentroidReady || !detector)
        return;
    std::vector<float> shape;
    detector->meanQuadShape(shape);
    // Counts whole x, y, z triples, so 7 floats make 2 points. With none, the loop is skipped and
    // nothing is divided by zero.
    const std::size_t count = shape.size() / 3;
    for (std::size_t i = 0; i < count; ++i) {
        // Each point adds its share of the mean: x values 0, 2, 2, 0 add 0 + 0.5 + 0.5 + 0 = 1.
        // The sum builds on the member's initial zeros, so it must run only once, which the ready
        // flag ensures.
        for (std::size_t axis = 0; axis < 3; ++axis)
            m_handCentroid[axis] += shape[3 * i + axis] / float(count);
    }
    m_handCentroidReady = true;
}
