#pragma once

#include "CVxFxArbitraryData.h"
#include "CVxMatrix4x4.h"
#include "CVxPointF.h"
#include "CVxStoryboard3DFakeFaceLandmarks.h"
#include "CVxStoryboard3DTextureInfo.h"
#include "CVxVector3D.h"
#include "IVxVideoFrame.h"
#include "SVxImagePosition.h"
#include "VxMakeupLayerTypes.h"

#include <array>
#include <cstdint>
#include <vector>

class IVxEffectSettings;
class IVxMakeupContext;

// What one frame of the makeup reads from its settings and its frames, and the face landmarks
// projected into the picture.
struct SVxMakeupFrameState {
    IVxMakeupContext* context = nullptr;
    float globalIntensity = 1.0f;
    bool landmarks240 = false;
    std::int32_t customMask = 0;
    // Read only with a whole face (106 landmarks in list 0); the parameters' defaults otherwise.
    std::array<float, kVxMakeupTypeCount> typeIntensities {};
    float textureSwitch = 1.0f;
    float lipHiding = 0.0f;
    // Per type index; only types whose intensity is not 0 have one.
    std::array<CVxRefPtr<CVxStoryboard3DTextureInfo>, kVxMakeupTypeCount> tints;
    std::int64_t currentTime = -1;
    std::int32_t faceId = -1;
    float fieldOfView = 45.0f;
    CVxMatrix4x4 secondFaceMatrix;
    CVxMatrix4x4 facePoseMatrix;
    CVxMatrix4x4 projection;
    CVxRefPtr<CVxFxArbitraryData> humanMaskLandmarks;
    CVxRefPtr<CVxStoryboard3DFakeFaceLandmarks> landmarks;
    // x, y in normalised device coordinates.
    std::array<std::vector<CVxPointF>, 3> projectedPoints;
    std::array<std::vector<CVxVector3D>, 3> rawPoints;
    SVxImagePosition geometry {};
    SVxRational pixelAspectRatio { 1, 1 };
    SVxRational proxyScale { 1, 1 };
    CVxComPtr<IVxVideoFrame> input;
    // Where the chain gives up to when it runs out of frames.
    IVxVideoFrame* output = nullptr;
};

// The state of a frame drawn from input into output. The context is not updated here.
SVxMakeupFrameState VxReadMakeupFrameState(
    IVxEffectSettings* settings, IVxVideoFrame* input, IVxVideoFrame* output, IVxMakeupContext* context);

// The camera's projection of the face: perspective (vertical field of view in degrees, the output's
// aspect ratio, planes 0.1 and 100000) looking down -z, times the face pose.
CVxMatrix4x4 VxMakeupProjection(float fieldOfView, const SVxImagePosition& output, const CVxMatrix4x4& facePose);
