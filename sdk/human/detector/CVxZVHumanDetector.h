#pragma once

#include "CVxBaseHumanDetector.h"
#include "CVxLightUnknown.h"
#include "IVxVideoFrameAllocator.h"
#include "SVxDetectionCore.h"
#include "VxDetectionFrame.h"

// The human detector over the detection core: one core context per model type, the detector's
// parameters forwarded to them, and the core's faces, avatar coefficients, masks and hands turned
// into the detection records. Created only through VxCreateHumanDetector.
//
// Files: CVxZVHumanDetector.cpp (contexts and parameters), _faces.cpp (faces, regions, avatar
// coefficients), _segmentation.cpp, _hands.cpp.
//
// Threads: one thread at a time; the face contexts run their own workers inside the core.
class CVxZVHumanDetector : public CVxBaseHumanDetector {
public:
    CVxZVHumanDetector();
    ~CVxZVHumanDetector() override;

    bool initModel(const CVxString& modelPath, const CVxString& secondPath, std::uint64_t modelType,
        std::uint64_t modeAndVariant) override;
    bool loadExtraModel(const CVxString& modelPath, const CVxString& secondPath, std::uint64_t modelTypes) override;
    bool isModelTypeSupported(std::uint64_t modelTypes) override;
    void applyImplementationDefaults() override;
    bool detectFaces(
        SVxHumanDetectionData& result, IVxVideoFrame* frame, const SVxHumanDetectionRequest& request) override;
    bool detectFacesInRegions(SVxHumanDetectionData& result, IVxVideoFrame* frame,
        const std::vector<SVxDetectionRegion>& regions, const SVxHumanDetectionRequest& request) override;
    bool detectAvatarExpression(SVxHumanDetectionData& result, IVxVideoFrame* frame) override;
    bool detectSegmentation(
        SVxHumanDetectionData& result, IVxVideoFrame* frame, const SVxHumanDetectionRequest& request) override;
    bool detectHands(
        SVxHumanDetectionData& result, IVxVideoFrame* frame, const SVxHumanDetectionRequest& request) override;
    void onIntParamChanged(int index, int value) override;
    void onFloatParamChanged(int index, float value) override;
    void onBoolParamChanged(int index, bool value) override;

private:
    bool createFaceContexts(const CVxString& modelPath, std::uint64_t modeAndVariant);
    bool createSegmentationContext(const CVxString& modelPath, std::uint64_t modelType);
    // Mirror, redetect interval and score threshold, as every face run sets them first.
    void prepareFaceContext(CVxFaceContextImpl*& context, bool mirror);
    // The core's faces of one view, in its list; a failed run keeps what the core left there.
    void runFaceContext(CVxFaceContextImpl*& context, const SVxDetectionFrame& view, std::vector<SVxcFaceResult>& faces);
    void appendFaces(SVxHumanDetectionData& result, const std::vector<SVxcFaceResult>& faces,
        const SVxHumanDetectionRequest& request);
    // A copy of the core's mask in a frame of its own: the core's memory is overwritten by the
    // next run, and a result may outlive the detector.
    CVxComPtr<IVxVideoFrame> copyMask(const SVxcSegmentResult& mask);

    SVxDetectionCore m_core;
    std::vector<CVxFaceContextImpl*> m_faceContexts;
    std::array<SegmentContext*, 2> m_segmentationContexts {};
    CVxHandContextImpl* m_handContext = nullptr;
    CVxAvatarContextImpl* m_avatarContext = nullptr;
    CVxComPtr<IVxVideoFrameAllocator> m_maskAllocator;
};
