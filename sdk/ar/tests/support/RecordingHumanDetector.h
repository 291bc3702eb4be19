/*
 * Answers detection from prepared data, so code that needs a detector can run without models. A
 * test fills found and the mean shapes beforehand, detectAll logs the request and hands the data
 * out, and the test then inspects requests. Setup and model calls report success, while the single
 * detection steps report failure and leave their output alone.
 */
#pragma once

#include "IVxHumanDetector.h"

#include <vector>

// A detector that finds what the test puts in found and keeps every request it was given, with
// the mean shapes the test sets; it loads nothing and does nothing else.
class CRecordingHumanDetector final : public IVxHumanDetector {
public:
    // Stays in place after a detection, so later requests get the same answer until the test
    // changes it.
    SVxHumanDetectionData found;
    std::vector<SVxHumanDetectionRequest> requests;
    std::vector<float> meanFace;
    std::vector<float> meanQuad;

    bool setup(const CVxString&, const CVxString&, std::uint64_t, CVxHumanDetectorSettings*) override { return true; }
    bool addModel(const CVxString&, const CVxString&, std::uint64_t) override { return true; }
    // No feature bit is ever set, whatever setup or addModel was given.
    std::uint64_t enabledFeatures() override { return 0; }
    void setIntParam(int, int) override { }
    void setFloatParam(int, float) override { }
    void setBoolParam(int, bool) override { }
    void detectAll(SVxHumanDetectionData& result, IVxVideoFrame*, const SVxHumanDetectionRequest& request) override
    {
        // Logged in call order, so the size of requests is also the number of detections asked
        // for.
        requests.push_back(request);
        // Overwrites the whole result, so nothing the caller had in it survives; an untouched
        // found gives a default-constructed one.
        result = found;
    }
    // Gives an empty vector unless the test has set a shape.
    void meanFaceShape(std::vector<float>& out) override { out = meanFace; }
    void meanQuadShape(std::vector<float>& out) override { out = meanQuad; }
    // Writes to neither array, so the caller keeps the values it passed in.
    void estimateFaceTransform(std::array<float, 3>&, std::array<float, 3>&, const SVxFaceDetection&, bool) override { }
    // Lives on the test's stack.
    int AddRef() override { return 1; }
    // The count never reaches 0 and nothing is deleted, so a smart pointer may let go while the
    // object lives on until its scope ends.
    int Release() override { return 1; }

    bool initModel(const CVxString&, const CVxString&, std::uint64_t, std::uint64_t) override { return true; }
    bool loadExtraModel(const CVxString&, const CVxString&, std::uint64_t) override { return true; }
    bool isModelTypeSupported(std::uint64_t) override { return true; }
    void applyImplementationDefaults() override { }
    // detectAll doesn't go through this or the other detect steps, so their false has no effect on
    // what it returns.
    bool detectFaces(SVxHumanDetectionData&, IVxVideoFrame*, const SVxHumanDetectionRequest&) override { return false; }
    bool detectFacesInRegions(SVxHumanDetectionData&, IVxVideoFrame*, const std::vector<SVxDetectionRegion>&,
        const SVxHumanDetectionRequest&) override
    {
        return false;
    }
    bool detectAvatarExpression(SVxHumanDetectionData&, IVxVideoFrame*) override { return false; }
    bool detectSegmentation(SVxHumanDetectionData&, IVxVideoFrame*, const SVxHumanDetectionRequest&) override
    {
        return false;
    }
    bool detectHands(SVxHumanDetectionData&, IVxVideoFrame*, const SVxHumanDetectionRequest&) override { return false; }
    void onIntParamChanged(int, int) override { }
    void onFloatParamChanged(int, float) override { }
    void onBoolParamChanged(int, bool) override { }
    int reserved() override { return 0; }
};
