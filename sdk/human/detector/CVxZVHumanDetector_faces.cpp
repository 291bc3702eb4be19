#include "CVxZVHumanDetector.h"

#include "CVxMessageLogger.h"
#include "VxHeadAngles.h"

#include <algorithm>

namespace {

constexpr std::int64_t kZVRegionIdStep = 65535;
constexpr float kZVRegionOverlapLimit = 0.1f;

// Expression index <- core coefficient; -1 where the core gives none.
constexpr std::array<int, 58> kZVExpressionCoefficients = { 1, 9, 13, 11, 7, 3, 5, 0, 8, 10, 12, 6, 2, 4, 14, 16,
    15, 17, -1, 18, 19, 20, 46, 21, 22, 24, 23, 25, 26, 28, 27, 30, 29, -1, 31, 32, 33, 34, 36, 35, 38, 37, 40, 39,
    -1, 42, 41, 43, -1, 45, 44, -1, 48, 47, 50, 49, -1, 51 };

SVxFaceDetection zvFaceFromCore(const SVxcFaceResult& core)
{
    SVxFaceDetection face;
    face.id = std::int32_t(std::uint32_t(core.trackId));
    face.score = core.score;
    face.rect = { float(core.box[0]), float(core.box[1]), float(core.box[2]), float(core.box[3]) };
    for (const SVxcPoint2f& p : core.points)
        face.landmarks.insert(face.landmarks.end(), { p.x, p.y });
    face.landmarkScores.assign(std::begin(core.visibility), std::end(core.visibility));
    if (core.hasExtraPoints) {
        for (const SVxcPoint2f& p : core.extraPoints)
            face.extraLandmarks.insert(face.extraLandmarks.end(), { p.x, p.y });
        face.extraLandmarkWeights.assign(std::size(core.extraPoints), 1.0f);
    }
    const SVxHeadAngles angles = VxEstimateHeadAngles(face.landmarks);
    face.yaw = angles.yaw;
    face.pitch = angles.pitch;
    face.roll = angles.roll;
    return face;
}

float zvBoxArea(const std::int32_t* box)
{
    return float(box[2] - box[0]) * float(box[3] - box[1]);
}

// Whether a face of a later region is one already kept from an earlier region.
bool zvOverlapsKept(const SVxcFaceResult& face, const std::vector<SVxcFaceResult>& kept)
{
    const float area = zvBoxArea(face.box);
    for (const SVxcFaceResult& other : kept) {
        const float otherArea = zvBoxArea(other.box);
        if (area <= 0 || otherArea <= 0)
            continue;
        const float w = float(std::min(face.box[2], other.box[2]) - std::max(face.box[0], other.box[0]));
        const float h = float(std::min(face.box[3], other.box[3]) - std::max(face.box[1], other.box[1]));
        if (w > 0 && h > 0 && w * h / std::min(area, otherArea) > kZVRegionOverlapLimit)
            return true;
    }
    return false;
}

void zvMoveFace(SVxcFaceResult& face, int region, int x, int y)
{
    face.trackId += std::uint64_t(std::int64_t(region) * kZVRegionIdStep);
    face.box[0] += x;
    face.box[2] += x;
    face.box[1] += y;
    face.box[3] += y;
    for (SVxcPoint2f& p : face.points)
        p = { p.x + float(x), p.y + float(y) };
    for (SVxcPoint2f& p : face.extraPoints)
        p = { p.x + float(x), p.y + float(y) };
}

} // namespace

void CVxZVHumanDetector::prepareFaceContext(CVxFaceContextImpl*& context, bool mirror)
{
    m_core.faceSetMirror(&context, mirror);
    m_core.faceSetRedetectInterval(&context, intParam(3));
    m_core.faceSetScoreThreshold(&context, floatParam(6));
}

void CVxZVHumanDetector::runFaceContext(
    CVxFaceContextImpl*& context, const SVxDetectionFrame& view, std::vector<SVxcFaceResult>& faces)
{
    prepareFaceContext(context, view.mirror);
    const int code = m_core.faceDetect(
        &context, &view.planes, view.width, view.height, view.pixelFormat, view.orientationCode, &faces);
    if (code != 0)
        CVxMessageLogger().error() << "Failed to detect faces, Error: " << code;
}

void CVxZVHumanDetector::appendFaces(SVxHumanDetectionData& result, const std::vector<SVxcFaceResult>& faces,
    const SVxHumanDetectionRequest& request)
{
    for (const SVxcFaceResult& core : faces)
        result.faces.push_back(zvFaceFromCore(core));
    if (request.faceActionBits)
        analyseFaceActions(result.faces);
}

bool CVxZVHumanDetector::detectFaces(
    SVxHumanDetectionData& result, IVxVideoFrame* frame, const SVxHumanDetectionRequest& request)
{
    if (m_faceContexts.empty() || !m_faceContexts[0])
        return false;
    std::vector<SVxcFaceResult> faces;
    runFaceContext(m_faceContexts[0], VxReadDetectionFrame(frame), faces);
    appendFaces(result, faces, request);
    return true;
}

bool CVxZVHumanDetector::detectFacesInRegions(SVxHumanDetectionData& result, IVxVideoFrame* frame,
    const std::vector<SVxDetectionRegion>& regions, const SVxHumanDetectionRequest& request)
{
    if (m_faceContexts.empty()
        || std::any_of(m_faceContexts.begin(), m_faceContexts.end(), [](auto* context) { return !context; }))
        return false;
    const SVxDetectionFrame whole = VxReadDetectionFrame(frame);
    std::vector<SVxcFaceResult> kept;
    const std::size_t count = std::min(regions.size(), m_faceContexts.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::optional<SVxDetectionRegionView> region = VxDetectionRegionView(whole, regions[i]);
        if (!region)
            continue;
        std::vector<SVxcFaceResult> found;
        runFaceContext(m_faceContexts[i], region->view, found);
        std::vector<SVxcFaceResult> regionFaces;
        for (SVxcFaceResult& face : found) {
            zvMoveFace(face, int(i), region->left, region->top);
            if (i == 0 || !zvOverlapsKept(face, kept))
                regionFaces.push_back(face);
        }
        kept.insert(kept.end(), regionFaces.begin(), regionFaces.end());
    }
    appendFaces(result, kept, request);
    return true;
}

bool CVxZVHumanDetector::detectAvatarExpression(SVxHumanDetectionData& result, IVxVideoFrame* frame)
{
    if (!m_avatarContext)
        return CVxBaseHumanDetector::detectAvatarExpression(result, frame);
    const SVxDetectionFrame view = VxReadDetectionFrame(frame);
    for (SVxFaceDetection& face : result.faces) {
        const std::int32_t rect[4]
            = { std::int32_t(face.rect[0]), std::int32_t(face.rect[1]), std::int32_t(face.rect[2]), std::int32_t(face.rect[3]) };
        std::vector<float> coefficients;
        const int code = m_core.avatarRun(&m_avatarContext, &view.planes, view.width, view.height, view.pixelFormat,
            view.orientationCode, rect, &coefficients, face.id, view.mirror);
        if (code != 0) {
            CVxMessageLogger().error() << "Failed to detect avatar expression, Error: " << code;
            return false;
        }
        for (std::size_t e = 0; e < kZVExpressionCoefficients.size(); ++e) {
            const int c = kZVExpressionCoefficients[e];
            if (c >= 0 && std::size_t(c) < coefficients.size())
                face.expression[e] = coefficients[std::size_t(c)];
        }
        // An open mouth (57) opens the jaw a little at least.
        if (face.expression[57] > 0.3f)
            face.expression[17] = std::max(face.expression[17], 0.2f);
    }
    return true;
}
