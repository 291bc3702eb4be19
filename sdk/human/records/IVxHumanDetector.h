#pragma once

#include "CVxString.h"
#include "SVxHumanDetectionData.h"
#include "SVxHumanDetectionRequest.h"

#include <array>
#include <cstdint>
#include <vector>

class CVxHumanDetectorSettings;
class IVxVideoFrame;

// A region of a frame to look for faces in: left, top, right, bottom.
using SVxDetectionRegion = std::array<int, 4>;

// A human detector: created with one model file and feature flags, takes further models, holds a
// table of int, float and bool parameters, and runs the requested detections on one frame at a
// time. The base detector owns everything model-independent; the "(implementation)" slots are
// left to the detector over the detection core. The order of the operations is part of the
// interface.
//
// Threads: no lock of its own. AddRef and Release are atomic; every other call comes from one
// thread at a time, parameters set on the same thread before detectAll.
class IVxHumanDetector {
public:
    virtual bool setup(const CVxString& modelPath, const CVxString& secondPath, std::uint64_t features,
        CVxHumanDetectorSettings* settings)
        = 0;
    virtual bool addModel(const CVxString& modelPath, const CVxString& secondPath, std::uint64_t features) = 0;
    virtual std::uint64_t enabledFeatures() = 0;
    virtual void setIntParam(int index, int value) = 0;
    virtual void setFloatParam(int index, float value) = 0;
    virtual void setBoolParam(int index, bool value) = 0;
    virtual void detectAll(SVxHumanDetectionData& result, IVxVideoFrame* frame, const SVxHumanDetectionRequest& request)
        = 0;
    // The 106-point model's mean shape as x, -y, -z triples.
    virtual void meanFaceShape(std::vector<float>& out) = 0;
    // The quad model's mean shape as x, -y, -z triples.
    virtual void meanQuadShape(std::vector<float>& out) = 0;
    virtual void estimateFaceTransform(
        std::array<float, 3>& scale, std::array<float, 3>& offset, const SVxFaceDetection& face, bool masked)
        = 0;
    virtual int AddRef() = 0;
    // Deletes the detector when the count reaches 0.
    virtual int Release() = 0;
    virtual ~IVxHumanDetector() = default;

    // (implementation) one model-type bit with the mode and variant bits.
    virtual bool initModel(
        const CVxString& modelPath, const CVxString& secondPath, std::uint64_t modelType, std::uint64_t modeAndVariant)
        = 0;
    // (implementation)
    virtual bool loadExtraModel(const CVxString& modelPath, const CVxString& secondPath, std::uint64_t modelTypes) = 0;
    // (implementation)
    virtual bool isModelTypeSupported(std::uint64_t modelTypes) = 0;
    // (implementation) the last step of setup.
    virtual void applyImplementationDefaults() = 0;
    // (implementation) true when faces were detected.
    virtual bool detectFaces(
        SVxHumanDetectionData& result, IVxVideoFrame* frame, const SVxHumanDetectionRequest& request)
        = 0;
    // (implementation)
    virtual bool detectFacesInRegions(SVxHumanDetectionData& result, IVxVideoFrame* frame,
        const std::vector<SVxDetectionRegion>& regions, const SVxHumanDetectionRequest& request)
        = 0;
    virtual bool detectAvatarExpression(SVxHumanDetectionData& result, IVxVideoFrame* frame) = 0;
    // (implementation)
    virtual bool detectSegmentation(
        SVxHumanDetectionData& result, IVxVideoFrame* frame, const SVxHumanDetectionRequest& request)
        = 0;
    // (implementation)
    virtual bool detectHands(
        SVxHumanDetectionData& result, IVxVideoFrame* frame, const SVxHumanDetectionRequest& request)
        = 0;
    // Hooks run after a parameter changed.
    virtual void onIntParamChanged(int index, int value) = 0;
    virtual void onFloatParamChanged(int index, float value) = 0;
    virtual void onBoolParamChanged(int index, bool value) = 0;
    // Kept for the interface's layout; answers 0.
    virtual int reserved() = 0;
};
