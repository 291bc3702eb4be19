#include "CVxBaseHumanDetector.h"

#include "IVxVideoFrame.h"
#include "VxDetectionTransforms.h"
#include "VxFaceActions.h"
#include "VxFaceLips.h"
#include "VxHandQuads.h"
#include "VxMeshPoseCorrection.h"
#include "VxVideoFrameProperties.h"

namespace {

constexpr int kDetectCheekModel = 2;
constexpr int kDetectEyeModel = 3;
constexpr int kDetectEyebrowModel = 4;
constexpr int kDetectMouthModel = 5;
constexpr int kDetectEyeballCentreModel = 7;
constexpr int kDetectEyeballContourModel = 8;

} // namespace

bool CVxBaseHumanDetector::prepareDetection(SVxHumanDetectionData& result, IVxVideoFrame* frame,
    const SVxHumanDetectionRequest& request, SVxDetectionSetup& setup)
{
    setup.needFaces = (request.faceBits & 0xff) || (request.faceActionBits & 0xff);
    setup.needAvatar = ((request.avatarBits & 0x1) || (request.faceActionBits & 0x80)) && m_expressionOn;
    setup.needSegmentation = request.segmentationBits & 7;
    setup.needHands = (request.handBits & 0xf) || (request.gestureBits & 0x1ffff);
    if (!frame || !(setup.needFaces || setup.needAvatar || setup.needSegmentation || setup.needHands))
        return false;
    setup.request = request;
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    setup.width = int(position.width);
    setup.height = int(position.height);
    setup.rotation = frame->GetDisplayRotation() & 3;
    setup.orientedSize = setup.rotation % 2 ? std::array<unsigned, 2> { position.height, position.width }
                                            : std::array<unsigned, 2> { position.width, position.height };
    setup.flip = frame->GetProperty(VxPropertyFlipHorizontally).toBool();
    setup.fitOptions.video = m_mode != 1;
    setup.fitOptions.smoothPose = boolParam(1);
    setup.fitOptions.rigidOnly = boolParam(2);
    setup.fitOptions.smoothThreshold = floatParam(2);
    setup.fitOptions.verticalFov = floatParam(0);
    SVxRational proxy { 1, 1 };
    frame->GetProxyScale(&proxy);
    setup.proxyRatio = proxy.num ? float(proxy.den) / float(proxy.num) : 1.0f;
    result.faces.clear();
    result.hands.clear();
    return true;
}

void CVxBaseHumanDetector::detectAll(
    SVxHumanDetectionData& result, IVxVideoFrame* frame, const SVxHumanDetectionRequest& request)
{
    SVxDetectionSetup setup;
    if (!prepareDetection(result, frame, request, setup))
        return;
    if (setup.needFaces) {
        const bool found = detectFaces(result, frame, request);
        // The detector's own expression model works on the fitted faces in display orientation.
        if (m_expressionModel)
            postProcessFaces(result, setup);
        if (found) {
            if (setup.needAvatar)
                detectAvatarExpression(result, frame);
            if (!m_expressionModel)
                postProcessFaces(result, setup);
        }
    }
    detectMasksAndHands(result, frame, setup);
}

void CVxBaseHumanDetector::detectAllInRegions(SVxHumanDetectionData& result, IVxVideoFrame* frame,
    const std::vector<SVxDetectionRegion>& regions, const SVxHumanDetectionRequest& request)
{
    SVxDetectionSetup setup;
    if (!prepareDetection(result, frame, request, setup))
        return;
    if (setup.needFaces) {
        detectFacesInRegions(result, frame, regions, request);
        if (m_expressionModel)
            postProcessFaces(result, setup);
    }
    detectMasksAndHands(result, frame, setup);
}

void CVxBaseHumanDetector::detectMasksAndHands(
    SVxHumanDetectionData& result, IVxVideoFrame* frame, const SVxDetectionSetup& setup)
{
    if (setup.needSegmentation)
        detectSegmentation(result, frame, setup.request);
    if (setup.needHands && detectHands(result, frame, setup.request))
        postProcessHands(result, setup);
}

void CVxBaseHumanDetector::postProcessFaces(SVxHumanDetectionData& result, const SVxDetectionSetup& setup)
{
    const SVxFrameSize size { unsigned(setup.width), unsigned(setup.height) };
    for (SVxFaceDetection& face : result.faces)
        VxTransformFaceToFrame(face, face, size, setup.rotation, setup.flip, 1.0f);
    if (boolParam(0)) {
        if (!m_landmarkSmoother)
            m_landmarkSmoother = std::make_unique<CVxLandmarkSmoother>();
        m_landmarkSmoother->smooth(result.faces);
    }
    if ((setup.request.faceBits & 0x2) && !result.faces.empty())
        fitFaceShapes(result, setup);
    for (SVxFaceDetection& face : result.faces)
        VxTransformFaceToFrame(face, face, size, 0, false, setup.proxyRatio);
}

void CVxBaseHumanDetector::fitFaceShapes(SVxHumanDetectionData& result, const SVxDetectionSetup& setup)
{
    const SVxShapeFitSetup fit { setup.orientedSize, setup.fitOptions, m_fitThreadCount };
    if (CVxPointDistributionModel* face = shapeModel(kDetectorFaceModelType)) {
        fitFaceMesh(*face, result, fit);
        if (const CVxPointDistributionModel* cheek = shapeModel(kDetectCheekModel))
            assignCheekShape(*cheek, result);
    }
    if (setup.request.faceBits & 0x8) {
        CVxPointDistributionModel* eye = shapeModel(kDetectEyeModel);
        CVxPointDistributionModel* eyebrow = shapeModel(kDetectEyebrowModel);
        CVxPointDistributionModel* mouth = shapeModel(kDetectMouthModel);
        if (eye && eyebrow && mouth)
            fitFaceParts(*eye, *eyebrow, *mouth, result, fit);
    }
    if (setup.request.faceBits & 0x10) {
        if (CVxPointDistributionModel* centres = shapeModel(kDetectEyeballCentreModel))
            fitEyeballCentres(*centres, result, fit);
    }
    if (setup.request.faceBits & 0x40) {
        if (CVxPointDistributionModel* contours = shapeModel(kDetectEyeballContourModel))
            fitEyeballContours(*contours, result, fit);
    }
    correctMeshForPose(result, setup.orientedSize, floatParam(0), m_cameraCorrection);
    for (SVxFaceDetection& face : result.faces)
        VxCloseFaceLips(face, floatParam(4));
    if ((setup.request.faceActionBits & 0x2) && m_mouthOpennessOn)
        VxFaceMouthOpenness(result);
    if ((setup.request.faceActionBits & 0x80) && m_expressionOn)
        VxFaceCopyExpressionAction(result);
}

void CVxBaseHumanDetector::postProcessHands(SVxHumanDetectionData& result, const SVxDetectionSetup& setup)
{
    const SVxFrameSize size { unsigned(setup.width), unsigned(setup.height) };
    for (SVxHandDetection& hand : result.hands)
        VxTransformHandToFrame(hand, hand, size, setup.rotation, setup.flip, 1.0f);
    if (setup.request.handBits & 0x2) {
        if (CVxPointDistributionModel* quad = shapeModel(kDetectorQuadModelType))
            fitHandQuads(*quad, result, { setup.orientedSize, setup.fitOptions, m_fitThreadCount });
    }
    for (SVxHandDetection& hand : result.hands)
        VxTransformHandToFrame(hand, hand, size, 0, false, setup.proxyRatio);
}
