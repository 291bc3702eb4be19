#pragma once

#include "CVxBaseHumanDetector.h"
#include "VxFrameTesting.h"

#include <string>
#include <vector>

// A base detector whose implementation slots play back what the test gives and note every call.
class CScriptedBaseDetector : public CVxBaseHumanDetector {
public:
    // Grows over the object's whole life; a test that looks at one step alone has to clear it
    // first.
    std::vector<std::string> calls;
    bool initSucceeds = true;
    std::vector<SVxFaceDetection> faces;
    std::vector<SVxHandDetection> hands;
    bool meshSeenByAvatarStep = false;

    bool initModel(const CVxString&, const CVxString&, std::uint64_t type, std::uint64_t modes) override
    {
        // Masks are written in decimal, so a type of 0x200 is noted as "init 512 ..." and not in
        // hex.
        calls.push_back("init " + std::to_string(type) + " " + std::to_string(modes));
        return initSucceeds;
    }
    bool loadExtraModel(const CVxString&, const CVxString&, std::uint64_t type) override
    {
        calls.push_back("extra " + std::to_string(type));
        return true;
    }
    // Compares for equality, so a combination such as 0x201 is refused. This query leaves no entry
    // in calls.
    bool isModelTypeSupported(std::uint64_t type) override { return type == 0x1 || type == 0x200; }
    void applyImplementationDefaults() override { calls.push_back("defaults"); }
    bool detectFaces(SVxHumanDetectionData& result, IVxVideoFrame*, const SVxHumanDetectionRequest&) override
    {
        calls.push_back("faces");
        // Replaces whatever faces the result held; an empty script clears them and makes the step
        // report false.
        result.faces = faces;
        return !faces.empty();
    }
    bool detectAvatarExpression(SVxHumanDetectionData& result, IVxVideoFrame* frame) override
    {
        calls.push_back("avatar");
        // Taken before the base step runs, so it tells whether the first face already had its mesh
        // on entry. Each call overwrites it.
        meshSeenByAvatarStep = !result.faces.empty() && !result.faces[0].meshVertices.empty();
        return CVxBaseHumanDetector::detectAvatarExpression(result, frame);
    }
    bool detectSegmentation(SVxHumanDetectionData&, IVxVideoFrame*, const SVxHumanDetectionRequest&) override
    {
        calls.push_back("segmentation");
        return true;
    }
    bool detectHands(SVxHumanDetectionData& result, IVxVideoFrame*, const SVxHumanDetectionRequest&) override
    {
        calls.push_back("hands");
        // Unlike the face step, this one reports true even when no hands are scripted.
        result.hands = hands;
        return true;
    }
    void onIntParamChanged(int index, int value) override
    {
        calls.push_back("int " + std::to_string(index) + "=" + std::to_string(value));
    }
    void onFloatParamChanged(int index, float value) override
    {
        // std::to_string writes six decimals, so 0.5 at index 3 is noted as "float 3=0.500000".
        calls.push_back("float " + std::to_string(index) + "=" + std::to_string(value));
    }
    void onBoolParamChanged(int index, bool value) override
    {
        // The flag is promoted to an integer and appears as 1 or 0.
        calls.push_back("bool " + std::to_string(index) + "=" + std::to_string(value));
    }
};
