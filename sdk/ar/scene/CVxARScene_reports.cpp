// What the scene tells its host's callback: the frame's faces in the output's normalised
// coordinates, and the callback itself, fetched again for every report because the host may
// replace its listener between frames.
#include "CVxARScene_p.h"

#include "CVxARSceneContext_p.h"
#include "IVxARSceneCallback.h"
#include "SVxImagePosition.h"

#include <algorithm>
#include <cmath>

namespace {

// A pixel point of the working image (y down) in coordinates that span the output picture from -1
// to 1, y up.
std::array<float, 2> normalisedPoint(float x, float y, const SVxARSceneFrameState& state)
{
    const float sceneX = VxImagePixelToSceneX(x, state.imagePosition, state.pixelAspectRatio, state.proxyScale);
    const float sceneY = VxImagePixelToSceneY(y, state.imagePosition, state.proxyScale);
    return { VxNormalizeX(sceneX, state.imageRect), VxNormalizeY(sceneY, state.imageRect) };
}

void normalisePoints(std::vector<float>& points, const SVxARSceneFrameState& state)
{
    for (std::size_t k = 0; k + 1 < points.size(); k += 2) {
        const std::array<float, 2> point = normalisedPoint(points[k], points[k + 1], state);
        points[k] = point[0];
        points[k + 1] = point[1];
    }
}

// Hosts draw the boxes on pixel edges, so the edges go to whole pixels before they are normalised.
std::array<float, 4> normalisedRect(const std::array<float, 4>& rect, const SVxARSceneFrameState& state)
{
    const auto x = [&](float value) {
        const float whole = std::floor(VxImageColumnToCenteredX(value, state.imagePosition) + 0.5f);
        return VxNormalizeX(VxProxyToFullX(whole, state.proxyScale, state.pixelAspectRatio), state.imageRect);
    };
    const auto y = [&](float value) {
        const float whole = std::floor(VxImageRowToCenteredY(value, state.imagePosition) + 0.5f);
        return VxNormalizeY(VxProxyToFullX(whole, state.proxyScale, SVxRational { 1, 1 }), state.imageRect);
    };
    return { x(rect[0]), y(rect[1]), x(rect[2]), y(rect[3]) };
}

SVxFaceDetection normalisedFace(const SVxFaceDetection& face, const SVxARSceneFrameState& state)
{
    SVxFaceDetection reported;
    reported.id = face.id;
    reported.score = face.score;
    reported.yaw = face.yaw;
    reported.pitch = face.pitch;
    reported.roll = face.roll;
    reported.rect = normalisedRect(face.rect, state);
    reported.landmarks = face.landmarks;
    normalisePoints(reported.landmarks, state);
    reported.landmarkScores = face.landmarkScores;
    reported.extraLandmarks = face.extraLandmarks;
    normalisePoints(reported.extraLandmarks, state);
    reported.extraLandmarkWeights = face.extraLandmarkWeights;
    reported.faceActions = face.faceActions;
    reported.expression = face.expression;
    reported.pose = face.pose;
    reported.meshVertices = face.meshVertices;
    reported.extraVertices = face.extraVertices;
    return reported;
}

} // namespace

IVxARSceneCallback* CVxARScene::RefreshSceneCallback(const CVxARSceneContext* context)
{
    m_sceneCallback.reset();
    if (context)
        m_sceneCallback = context->callback();
    return m_sceneCallback.get();
}

void CVxARScene::ReportFaces(const SVxARSceneFrameState& state, const CVxARSceneContext* context)
{
    IVxARSceneCallback* callback = RefreshSceneCallback(context);
    if (!callback)
        return;
    std::vector<SVxFaceDetection> faces;
    std::vector<std::int32_t> ids;
    std::vector<std::array<float, 4>> rects;
    for (const SVxFaceDetection& face : state.detection.faces) {
        faces.push_back(normalisedFace(face, state));
        const std::array<float, 4>& rect = faces.back().rect;
        ids.push_back(face.id);
        rects.push_back(
            { std::max(rect[0], -1.0f), std::min(rect[1], 1.0f), std::min(rect[2], 1.0f), std::max(rect[3], -1.0f) });
    }
    callback->onFaces(faces);
    callback->onFaceRects(ids, rects);
}
