#include "VxMeshPoseCorrection.h"

#include "VxPoseMatrix.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <xmmintrin.h>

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

// Four points, one vector per axis.
struct SCorrectionLanes {
    __m128 x, y, z;
};

// CVxMatrix4x4::map of four points at once, to its bits: the same branches by the matrix's flags and
// the same sums in the same order. map divides by w only where w is not 1, and a division by 1 changes
// nothing, so the four divide when any of them must.
inline SCorrectionLanes correctionMapFour(const CVxMatrix4x4& matrix, const SCorrectionLanes& p)
{
    const float* m = matrix.constData();
    const int flags = matrix.flags();
    const auto e = [m](int i) { return _mm_set1_ps(m[i]); };
    if (flags == CVxMatrix4x4::Identity)
        return p;
    if (flags < CVxMatrix4x4::RotationZ)
        return { _mm_add_ps(_mm_mul_ps(p.x, e(0)), e(12)), _mm_add_ps(_mm_mul_ps(p.y, e(5)), e(13)),
            _mm_add_ps(_mm_mul_ps(p.z, e(10)), e(14)) };
    if (flags < CVxMatrix4x4::Rotation)
        return { _mm_add_ps(_mm_add_ps(_mm_mul_ps(p.x, e(0)), _mm_mul_ps(p.y, e(4))), e(12)),
            _mm_add_ps(_mm_add_ps(_mm_mul_ps(p.x, e(1)), _mm_mul_ps(p.y, e(5))), e(13)),
            _mm_add_ps(_mm_mul_ps(p.z, e(10)), e(14)) };
    const auto row = [&](int c) {
        const __m128 sum = _mm_add_ps(_mm_mul_ps(e(c), p.x), _mm_mul_ps(e(4 + c), p.y));
        return _mm_add_ps(_mm_add_ps(sum, _mm_mul_ps(e(8 + c), p.z)), e(12 + c));
    };
    const __m128 w = row(3);
    const SCorrectionLanes mapped { row(0), row(1), row(2) };
    if (_mm_movemask_ps(_mm_cmpneq_ps(w, _mm_set1_ps(1.0f))) == 0)
        return mapped;
    return { _mm_div_ps(mapped.x, w), _mm_div_ps(mapped.y, w), _mm_div_ps(mapped.z, w) };
}

// CVxVector3D::dotProduct of a vector with four points.
inline __m128 correctionDotFour(const CVxVector3D& a, const SCorrectionLanes& b)
{
    const __m128 xy = _mm_add_ps(_mm_mul_ps(_mm_set1_ps(a.x), b.x), _mm_mul_ps(_mm_set1_ps(a.y), b.y));
    return _mm_add_ps(xy, _mm_mul_ps(_mm_set1_ps(a.z), b.z));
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

    // project of vertices i to i + 3, to its bits.
    void projectFour(std::vector<float>& vertices, const std::vector<float>& points, std::size_t i) const
    {
        // Gathered into registers: scalar stores read back as a vector would wait for the stores.
        const auto gather = [&](const std::vector<float>& values, std::size_t stride, std::size_t offset) {
            const float* v = values.data() + stride * i + offset;
            return _mm_setr_ps(v[0], v[stride], v[2 * stride], v[3 * stride]);
        };
        const SCorrectionLanes vertex { gather(vertices, 3, 0), gather(vertices, 3, 1), gather(vertices, 3, 2) };
        const __m128 pointX = gather(points, 2, 0);
        const __m128 pointY = gather(points, 2, 1);
        const SCorrectionLanes posed = correctionMapFour(m_pose, vertex);
        const SCorrectionLanes ray { _mm_sub_ps(pointX, _mm_set1_ps(m_centreX)),
            _mm_sub_ps(_mm_set1_ps(m_centreY), pointY), _mm_set1_ps(-m_focal) };
        const __m128 along = correctionDotFour(m_forward, ray);
        const __m128 scale = _mm_div_ps(correctionDotFour(m_forward, posed), along);
        const SCorrectionLanes projected = correctionMapFour(
            m_inverse, { _mm_mul_ps(ray.x, scale), _mm_mul_ps(ray.y, scale), _mm_mul_ps(ray.z, scale) });
        // Where the ray runs along the plane (or along is not finite) the vertex stays.
        const __m128 infinity = _mm_set1_ps(std::numeric_limits<float>::infinity());
        const __m128 keep = _mm_or_ps(
            _mm_cmpeq_ps(along, _mm_setzero_ps()), _mm_cmpnlt_ps(_mm_andnot_ps(_mm_set1_ps(-0.0f), along), infinity));
        const auto select = [keep](__m128 kept, __m128 moved) {
            return _mm_or_ps(_mm_and_ps(keep, kept), _mm_andnot_ps(keep, moved));
        };
        float lanes[3][4];
        _mm_storeu_ps(lanes[0], select(vertex.x, projected.x));
        _mm_storeu_ps(lanes[1], select(vertex.y, projected.y));
        _mm_storeu_ps(lanes[2], select(vertex.z, projected.z));
        for (std::size_t lane = 0; lane < 4; ++lane) {
            for (std::size_t axis = 0; axis < 3; ++axis)
                vertices[3 * (i + lane) + axis] = lanes[axis][lane];
        }
    }

    // Every vertex of vertices (triples) onto the matching point of points (pairs), in place; four at
    // a time, the last few one by one.
    void projectAll(std::vector<float>& vertices, const std::vector<float>& points) const
    {
        const std::size_t count = vertices.size() / 3;
        std::size_t i = 0;
        for (; i + 4 <= count; i += 4)
            projectFour(vertices, points, i);
        for (; i < count; ++i)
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
