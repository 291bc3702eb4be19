/*
 * Builds the faces that the warps act on and resolves point ids on them. A face comes either from
 * plain matrix and landmark arrays or from a fitted face, whose matrix is composed here from
 * projection, translation and rotation. Both ways fill the landmarks first and then measure the
 * eye distance from them. VxWarpLandmark serves that measurement for 68 points and later the
 * placing of control points.
 */
#include "VxWarpFaces_p.h"

#include "SVxWarpControlPoint.h"

#include <cmath>

namespace {

constexpr std::int32_t kFirstEyeCentre68 = 68;
constexpr std::int32_t kSecondEyeCentre68 = 69;
constexpr std::int32_t kMouthCentre68 = 70;
constexpr std::int32_t kMouthCentre106 = 107;
// The mouth centre sits this far below the mean of its lip points, in landmark units.
constexpr float kMouthCentreDrop = 2.0f;

CVxVector3D warpFaceLandmarkAt(const SVxWarpFace& face, std::int32_t index)
{
    // No range check is made here: index must be below the landmark count the face was filled for.
    const float* point = face.landmarks.data() + 3 * std::size_t(index);
    return { point[0], point[1], point[2] };
}

CVxVector3D warpFaceMeanOf(const SVxWarpFace& face, std::initializer_list<std::int32_t> indices)
{
    CVxVector3D sum;
    for (const std::int32_t index : indices) {
        const CVxVector3D point = warpFaceLandmarkAt(face, index);
        sum = { sum.x + point.x, sum.y + point.y, sum.z + point.z };
    }
    // The list must not be empty, or the mean divides by zero.
    const float count = float(indices.size());
    return { sum.x / count, sum.y / count, sum.z / count };
}

float warpFaceEyeDistance(const SVxWarpFace& face, std::int32_t landmarkCount)
{
    CVxVector3D first;
    CVxVector3D second;
    // The 106-point layout measures between two of its own landmarks, the 68-point layout between
    // the averaged eye centres. Any other count gives 0, which makes VxComputeWarpPoints skip the
    // face.
    if (landmarkCount == 106) {
        first = warpFaceLandmarkAt(face, 74);
        second = warpFaceLandmarkAt(face, 77);
    } else if (landmarkCount == 68) {
        VxWarpLandmark(face, landmarkCount, kFirstEyeCentre68, &first);
        VxWarpLandmark(face, landmarkCount, kSecondEyeCentre68, &second);
    } else {
        return 0;
    }
    return (second - first).length();
}

} // namespace

std::int32_t VxLandmarkCount(std::int32_t landmarksType)
{
    if (landmarksType == VxLandmarks68)
        return 68;
    if (landmarksType == VxLandmarks106)
        return 106;
    return 0;
}

std::vector<SVxWarpFace> VxFacesFromArrays(
    const std::vector<float>& matrices, const std::vector<float>& landmarks, std::int32_t landmarkCount)
{
    const std::size_t perFace = 3 * std::size_t(landmarkCount);
    // The zero test comes first because the later terms take a remainder by perFace. With 68
    // landmarks a face has 204 values, so 32 matrix values need exactly 408 landmark values.
    if (perFace == 0 || matrices.size() % 16 != 0 || landmarks.size() % perFace != 0
        || matrices.size() / 16 != landmarks.size() / perFace)
        return {};
    // The arrays carry no ids, so these faces keep the id -1.
    std::vector<SVxWarpFace> faces(matrices.size() / 16);
    for (std::size_t j = 0; j < faces.size(); ++j) {
        SVxWarpFace& face = faces[j];
        // The constructor takes its 16 values in row order, as the parameter holds them.
        face.matrix = CVxMatrix4x4(matrices.data() + 16 * j);
        face.landmarks.assign(landmarks.begin() + std::ptrdiff_t(j * perFace),
            landmarks.begin() + std::ptrdiff_t((j + 1) * perFace));
        face.eyeDistance = warpFaceEyeDistance(face, landmarkCount);
    }
    return faces;
}

SVxWarpFace VxFaceFromFit(const SVxFittedFace& fitted, float aspect, std::int32_t landmarkCount)
{
    SVxWarpFace face;
    face.id = fitted.id;
    face.landmarks = fitted.landmarks;
    // Pads missing landmarks with zeros or cuts surplus ones, so that every id below landmarkCount
    // can be read.
    face.landmarks.resize(3 * std::size_t(landmarkCount));
    face.matrix.perspective(float(kVxWarpFieldOfView), aspect, 0.1f, 100000.0f);
    const float* t = fitted.translation;
    // The translation is left out only when all three parts are below 0.01; one larger part
    // applies all of them.
    if (std::fabs(t[0]) >= 0.01f || std::fabs(t[1]) >= 0.01f || std::fabs(t[2]) >= 0.01f)
        face.matrix.translate(t[0], t[1], t[2]);
    const float axes[3][3] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
    for (int i = 0; i < 3; ++i) {
        // The fitted angles are in radians. Each axis is judged alone: 0.0001 radians is about
        // 0.006 degrees and is skipped. The turns follow the translation in the order x, y, z, and
        // another order would give another matrix.
        const float degrees = float(double(fitted.rotation[i]) * 180.0 / M_PI);
        if (std::fabs(degrees) >= 0.01f)
            face.matrix.rotate(degrees, axes[i][0], axes[i][1], axes[i][2]);
    }
    face.eyeDistance = warpFaceEyeDistance(face, landmarkCount);
    return face;
}

bool VxWarpLandmark(const SVxWarpFace& face, std::int32_t landmarkCount, std::int32_t id, CVxVector3D* out)
{
    const auto mouthCentre = [&](std::initializer_list<std::int32_t> lips) {
        CVxVector3D centre = warpFaceMeanOf(face, lips);
        centre.y -= kMouthCentreDrop;
        return centre;
    };
    // The count is tested along with the id because 68 to 70 are plain landmarks in the 106-point
    // layout. There 106 names nothing and 107 is the mouth centre. On false, out is left
    // untouched.
    if (landmarkCount == 68 && id == kFirstEyeCentre68)
        *out = warpFaceMeanOf(face, { 36, 37, 38, 39, 40, 41 });
    else if (landmarkCount == 68 && id == kSecondEyeCentre68)
        *out = warpFaceMeanOf(face, { 42, 43, 44, 45, 46, 47 });
    else if (landmarkCount == 68 && id == kMouthCentre68)
        *out = mouthCentre({ 49, 52, 55, 58 });
    else if (landmarkCount == 106 && id == kMouthCentre106)
        *out = mouthCentre({ 84, 87, 90, 93 });
    else if (id >= 0 && id < landmarkCount)
        *out = warpFaceLandmarkAt(face, id);
    else
        return false;
    return true;
}
