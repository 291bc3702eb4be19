#include "VxMeshPoseCorrection.h"

#include "VxPoseMatrix.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCorrectionMeshPoints = 106;
constexpr int kCorrectionExtraPoints = 134;
constexpr int kCorrectionCheekPoints = 6;
constexpr int kCorrectionCheekAnchors[kCorrectionCheekPoints] = { 4, 7, 11, 21, 25, 28 };

// The fitted head's forward axis is tilted against the camera's by this rigid transform.
CVxMatrix4x4 correctionTransform()
{
    return CVxMatrix4x4(1.0f, -1.5245164e-6f, -3.3227207e-7f, -1.0334227e-4f, 1.5532003e-6f, 0.99291313f,
        0.11884226f, -0.68056744f, 1.4874034e-7f, -0.11884226f, 0.99291313f, -1.5114683f, 0, 0, 0, 1)
        .inverted();
}

CVxVector3D correctionScaled(const CVxVector3D& v, float s)
{
    return { v.x * s, v.y * s, v.z * s };
}

// Projects model-space vertices onto the camera rays of their landmarks, within the plane through
// each posed vertex perpendicular to forward.
class CMeshProjector {
public:
    CMeshProjector(const SVxFaceDetection& face, const CVxVector3D& forward, const std::array<unsigned, 2>& size,
        float focal)
        : m_pose(VxPoseMatrix(face.pose))
        , m_inverse(m_pose.inverted())
        , m_forward(forward)
        , m_centreX(float(size[0] / 2))
        , m_centreY(float(size[1] / 2))
        , m_focal(focal)
    {
    }

    // The ray through (x, y) meets the plane at s * d, s = (n . X) / (n . d): no division by the
    // landmark's offset from the centre, so the centre column is as good as any. A ray parallel to
    // the plane leaves the vertex where it is.
    CVxVector3D project(const CVxVector3D& vertex, float x, float y) const
    {
        const CVxVector3D posed = m_pose.map(vertex);
        const CVxVector3D ray { x - m_centreX, m_centreY - y, -m_focal };
        const float along = CVxVector3D::dotProduct(m_forward, ray);
        if (along == 0.0f || !std::isfinite(along))
            return vertex;
        return m_inverse.map(correctionScaled(ray, CVxVector3D::dotProduct(m_forward, posed) / along));
    }

    // Every vertex of vertices (triples) onto the matching point of points (pairs), in place.
    void projectAll(std::vector<float>& vertices, const std::vector<float>& points) const
    {
        for (std::size_t i = 0; 3 * i + 2 < vertices.size(); ++i)
            store(vertices, i, project(vertexAt(vertices, i), points[2 * i], points[2 * i + 1]));
    }

    static CVxVector3D vertexAt(const std::vector<float>& vertices, std::size_t i)
    {
        return { vertices[3 * i], vertices[3 * i + 1], vertices[3 * i + 2] };
    }
    static void store(std::vector<float>& vertices, std::size_t i, const CVxVector3D& v)
    {
        vertices[3 * i] = v.x;
        vertices[3 * i + 1] = v.y;
        vertices[3 * i + 2] = v.z;
    }

private:
    CVxMatrix4x4 m_pose;
    CVxMatrix4x4 m_inverse;
    CVxVector3D m_forward;
    float m_centreX;
    float m_centreY;
    float m_focal;
};

// v + (towards - v) * t, for vertices first to last.
void blendVertices(std::vector<float>& vertices, const std::vector<float>& towards, std::size_t first,
    std::size_t last, float t)
{
    for (std::size_t i = 3 * first; i < 3 * (last + 1); ++i)
        vertices[i] += (towards[i] - vertices[i]) * t;
}

void correctMesh(SVxFaceDetection& face, const CMeshProjector& projector, float turnRight, float turnLeft)
{
    if (face.meshVertices.size() != 3 * kCorrectionMeshPoints || face.landmarks.size() != 2 * kCorrectionMeshPoints)
        return;
    std::vector<float> projected = face.meshVertices;
    projector.projectAll(projected, face.landmarks);
    // The contour of the side turned away is hidden behind the face: its fit is the better guess.
    if (turnLeft > 0)
        blendVertices(projected, face.meshVertices, 0, 14, turnLeft);
    else if (turnRight > 0)
        blendVertices(projected, face.meshVertices, 20, 32, turnRight);
    face.meshVertices = std::move(projected);
}

void correctCheek(SVxFaceDetection& face, const CMeshProjector& projector, float turnRight, float turnLeft)
{
    if (face.cheekShape.size() != 3 * kCorrectionCheekPoints || face.meshVertices.size() != 3 * kCorrectionMeshPoints
        || face.landmarks.size() != 2 * kCorrectionMeshPoints)
        return;
    const std::vector<float>& mesh = face.meshVertices;
    const auto midpointInto = [&](std::size_t cheek, std::size_t a, std::size_t b) {
        face.cheekShape[3 * cheek] = (mesh[3 * a] + mesh[3 * b]) * 0.5f;
        face.cheekShape[3 * cheek + 1] = (mesh[3 * a + 1] + mesh[3 * b + 1]) * 0.5f;
    };
    midpointInto(2, 12, 94);
    midpointInto(3, 20, 92);
    const float t = turnLeft > 0 ? turnLeft : turnRight;
    if (t <= 0)
        return;
    const std::size_t first = turnLeft > 0 ? 0 : 3;
    for (std::size_t i = first; i < first + 3; ++i) {
        const CVxVector3D v = CMeshProjector::vertexAt(face.cheekShape, i);
        const std::size_t anchor = std::size_t(kCorrectionCheekAnchors[i]);
        const CVxVector3D p = projector.project(v, face.landmarks[2 * anchor], face.landmarks[2 * anchor + 1]);
        const CVxVector3D step = correctionScaled(p - v, t);
        CMeshProjector::store(face.cheekShape, i, { v.x + step.x, v.y + step.y, v.z + step.z });
    }
}

} // namespace

void correctMeshForPose(SVxHumanDetectionData& result, const std::array<unsigned, 2>& orientedSize,
    float verticalFov, CVxMatrix4x4& cameraCorrection)
{
    const float t = std::tan(verticalFov * float(M_PI) / 180.0f * 0.5f);
    const float focal = float(orientedSize[1]) * 0.5f / t;
    if (cameraCorrection.isIdentity())
        cameraCorrection = correctionTransform();
    for (SVxFaceDetection& face : result.faces) {
        const CVxVector3D forward = (cameraCorrection * VxPoseRotationMatrix(face.pose)).map(CVxVector3D { 0, 0, 1 });
        const float ry = face.pose[4];
        const float turnRight = ry > 0 ? std::clamp((ry - 0.01f) / 0.24f, 0.0f, 1.0f) : 0.0f;
        const float turnLeft = ry > 0 ? 0.0f : std::clamp((ry + 0.01f) / -0.24f, 0.0f, 1.0f);
        const CMeshProjector projector(face, forward, orientedSize, focal);

        correctMesh(face, projector, turnRight, turnLeft);
        if (face.extraVertices.size() == 3 * kCorrectionExtraPoints
            && face.extraLandmarks.size() == 2 * kCorrectionExtraPoints)
            projector.projectAll(face.extraVertices, face.extraLandmarks);
        correctCheek(face, projector, turnRight, turnLeft);
        if (face.eyeCentreVertices.size() == 6 && face.eyeCentres.size() == 4)
            projector.projectAll(face.eyeCentreVertices, face.eyeCentres);
        if (face.eyeContourVertices.size() == 114 && face.eyeContours.size() == 76)
            projector.projectAll(face.eyeContourVertices, face.eyeContours);
    }
}
