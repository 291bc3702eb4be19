/*
 * Packs the 2D points of the faces into fit items, runs the parallel fit on them and copies the
 * outcome back by index, so items must keep the order of result.faces. The mesh fit writes
 * face.pose, and the eyeball steps invert that pose to bring their own vertices into the face's
 * frame, so it has to run before them. The steps over extra or eye points first check the sizes on
 * all faces and leave the result as it was if one face doesn't match.
 */
#include "VxFaceShapeSteps.h"

#include "VxMeanShapeTriples.h"
#include "VxPoseMatrix.h"
#include "VxShapeFitting.h"

#include <cmath>

namespace {

constexpr float kFaceStepDegreesToRadians = float(M_PI / 180.0);
// Floats in extraLandmarks: 134 x, y pairs, which go with 134 weights.
constexpr std::size_t kFaceStepExtraValues = 268;

// The face's head angles as the fit's start rotation.
std::array<float, 3> faceStartAngles(const SVxFaceDetection& face)
{
    // Only roll changes sign: a roll of 90 degrees starts the fit at about -1.571 radians.
    return { face.pitch * kFaceStepDegreesToRadians, face.yaw * kFaceStepDegreesToRadians,
        -face.roll * kFaceStepDegreesToRadians };
}

// Outside video each frame is fitted from scratch.
void fitFaceItems(CVxPointDistributionModel& model, std::vector<SVxShapeFitItem>& items, const SVxShapeFitSetup& setup)
{
    // The reset covers the whole model, so it runs once ahead of the fit and not per item.
    if (!setup.options.video)
        model.resetTracking();
    fitShapesParallel(model, items, setup.orientedSize, setup.options, setup.threadCount);
}

// One item per face over the points first to last of points and weights.
std::vector<SVxShapeFitItem> faceItems(const std::vector<SVxFaceDetection>& faces,
    std::vector<float> SVxFaceDetection::*points, std::vector<float> SVxFaceDetection::*weights, std::size_t first,
    std::size_t last)
{
    std::vector<SVxShapeFitItem> items;
    for (const SVxFaceDetection& face : faces) {
        SVxShapeFitItem item;
        item.id = face.id;
        const std::vector<float>& p = face.*points;
        const std::vector<float>& w = face.*weights;
        // last is exclusive, and points take two floats each: first 44 and last 70 copy floats 88
        // to 139 and weights 44 to 69. Nothing is checked here, so callers run everyFaceHolds
        // beforehand; a shorter vector would put these iterators past its end.
        item.points.assign(p.begin() + std::ptrdiff_t(2 * first), p.begin() + std::ptrdiff_t(2 * last));
        item.weights.assign(w.begin() + std::ptrdiff_t(first), w.begin() + std::ptrdiff_t(last));
        item.startAngles = faceStartAngles(face);
        items.push_back(std::move(item));
    }
    return items;
}

// values counts floats, so the weights must number half of it. One mismatch rejects the whole
// step, which spares the callers from skipping single faces and losing the match between item and
// face indices. With no faces it returns true and the callers go on with empty lists.
bool everyFaceHolds(const std::vector<SVxFaceDetection>& faces, std::vector<float> SVxFaceDetection::*points,
    std::vector<float> SVxFaceDetection::*weights, std::size_t values)
{
    for (const SVxFaceDetection& face : faces) {
        if ((face.*points).size() != values || (face.*weights).size() != values / 2)
            return false;
    }
    return true;
}

// Fits the eyeball points of every face and places the fitted vertices in the face's frame.
void fitEyeballs(CVxPointDistributionModel& model, SVxHumanDetectionData& result, const SVxShapeFitSetup& setup,
    std::vector<float> SVxFaceDetection::*points, std::vector<float> SVxFaceDetection::*weights,
    std::vector<float> SVxFaceDetection::*vertices, std::size_t values)
{
    if (!everyFaceHolds(result.faces, points, weights, values))
        return;
    std::vector<SVxShapeFitItem> items = faceItems(result.faces, points, weights, 0, values / 2);
    fitFaceItems(model, items, setup);
    for (std::size_t i = 0; i < result.faces.size(); ++i) {
        SVxFaceDetection& face = result.faces[i];
        const SVxShapeFitItem& item = items[i];
        const std::array<float, 6> itemPose = { item.translation[0], item.translation[1], item.translation[2],
            item.rotation[0], item.rotation[1], item.rotation[2] };
        // Read from right to left: the eyeball's own pose takes a fitted vertex to camera space,
        // then the inverse of the face's pose takes it to the face's frame. Posing the outcome
        // with face.pose therefore puts the vertex back where the eyeball fit placed it.
        const CVxMatrix4x4 toFace = VxPoseMatrix(face.pose).inverted() * VxPoseMatrix(itemPose);
        std::vector<float>& out = face.*vertices;
        // Clearing makes a repeated call replace the vertices, unlike fitFaceParts, which appends.
        out.clear();
        for (std::size_t v = 0; v + 2 < item.vertices.size(); v += 3) {
            const CVxVector3D p = toFace.map(CVxVector3D { item.vertices[v], item.vertices[v + 1], item.vertices[v + 2] });
            out.insert(out.end(), { p.x, p.y, p.z });
        }
    }
}

} // namespace

void fitFaceMesh(CVxPointDistributionModel& model, SVxHumanDetectionData& result, const SVxShapeFitSetup& setup)
{
    std::vector<SVxShapeFitItem> items;
    for (const SVxFaceDetection& face : result.faces) {
        SVxShapeFitItem item;
        item.id = face.id;
        item.points = face.landmarks;
        // All landmarks count equally here, with one weight per x, y pair.
        item.weights.assign(face.landmarks.size() / 2, 1.0f);
        item.startAngles = faceStartAngles(face);
        items.push_back(std::move(item));
    }
    fitFaceItems(model, items, setup);
    for (std::size_t i = 0; i < result.faces.size(); ++i) {
        SVxFaceDetection& face = result.faces[i];
        SVxShapeFitItem& item = items[i];
        // Translation goes to indices 0 to 2 and rotation to 3 to 5; correctMeshForPose relies on
        // this when it reads the turn about y from index 4.
        face.pose = { item.translation[0], item.translation[1], item.translation[2], item.rotation[0],
            item.rotation[1], item.rotation[2] };
        face.meshVertices = std::move(item.vertices);
    }
}

void assignCheekShape(const CVxPointDistributionModel& model, SVxHumanDetectionData& result)
{
    // The mean doesn't depend on the face, so it is built once and copied to each.
    const std::vector<float> cheek = VxMeanShapeTriples(model);
    for (SVxFaceDetection& face : result.faces)
        face.cheekShape = cheek;
}

void fitFaceParts(CVxPointDistributionModel& eye, CVxPointDistributionModel& eyebrow,
    CVxPointDistributionModel& mouth, SVxHumanDetectionData& result, const SVxShapeFitSetup& setup)
{
    if (!everyFaceHolds(result.faces, &SVxFaceDetection::extraLandmarks, &SVxFaceDetection::extraLandmarkWeights,
            kFaceStepExtraValues))
        return;
    struct SPart {
        CVxPointDistributionModel& model;
        std::size_t first;
        std::size_t last;
    };
    // Half-open point ranges of 44, 26 and 64 points, which together cover the 134 without a gap.
    // Their order here is also the order of the parts in extraVertices.
    const SPart parts[] = { { eye, 0, 44 }, { eyebrow, 44, 70 }, { mouth, 70, 134 } };
    for (const SPart& part : parts) {
        std::vector<SVxShapeFitItem> items = faceItems(result.faces, &SVxFaceDetection::extraLandmarks,
            &SVxFaceDetection::extraLandmarkWeights, part.first, part.last);
        fitFaceItems(part.model, items, setup);
        for (std::size_t i = 0; i < result.faces.size(); ++i) {
            std::vector<float>& extra = result.faces[i].extraVertices;
            // Nothing clears extraVertices, so it should be empty on entry: correctMeshForPose
            // corrects it only at exactly 402 floats, three for each of 134 points.
            extra.insert(extra.end(), items[i].vertices.begin(), items[i].vertices.end());
        }
    }
}

void fitEyeballCentres(
    CVxPointDistributionModel& model, SVxHumanDetectionData& result, const SVxShapeFitSetup& setup)
{
    fitEyeballs(model, result, setup, &SVxFaceDetection::eyeCentres, &SVxFaceDetection::eyeCentreWeights,
        &SVxFaceDetection::eyeCentreVertices, 4);
}

void fitEyeballContours(
    CVxPointDistributionModel& model, SVxHumanDetectionData& result, const SVxShapeFitSetup& setup)
{
    // 76 floats are 38 x, y pairs, so each face needs 38 weights as well.
    fitEyeballs(model, result, setup, &SVxFaceDetection::eyeContours, &SVxFaceDetection::eyeContourWeights,
        &SVxFaceDetection::eyeContourVertices, 76);
}
