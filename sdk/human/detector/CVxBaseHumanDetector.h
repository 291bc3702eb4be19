#pragma once

#include "CVxExpressionModel.h"
#include "CVxFaceActionAnalyser.h"
#include "CVxHumanDetectorSettings.h"
#include "CVxLandmarkSmoother.h"
#include "CVxMatrix4x4.h"
#include "CVxPointDistributionModel.h"
#include "IVxHumanDetector.h"
#include "SVxDetectionSetup.h"
#include "VxFaceShapeSteps.h"

#include <atomic>
#include <memory>

// The templates the base detector fits without asking: the 106-point face and the hand quad.
constexpr int kDetectorFaceModelType = 1;
constexpr int kDetectorQuadModelType = 6;

// Everything of a human detector that no network decides: the feature flags and mode, the
// parameter tables with their defaults, reference counting, the order of one detectAll call, and
// the post-processing of what the implementation found (orientation, smoothing, 3D fitting, face
// actions, the detector's own expression model). The model-specific slots are the detector over
// the detection core's.
//
// Files: CVxBaseHumanDetector.cpp (set-up, parameters, shapes), CVxBaseHumanDetector_detect.cpp
// (detectAll and the post-processing).
//
// Threads: one thread at a time, but AddRef and Release; the fits inside detectAll run on the
// templates' runners and return before detectAll goes on.
class CVxBaseHumanDetector : public IVxHumanDetector {
public:
    CVxBaseHumanDetector();
    ~CVxBaseHumanDetector() override;
    CVxBaseHumanDetector(const CVxBaseHumanDetector&) = delete;
    CVxBaseHumanDetector& operator=(const CVxBaseHumanDetector&) = delete;

    bool setup(const CVxString& modelPath, const CVxString& secondPath, std::uint64_t features,
        CVxHumanDetectorSettings* settings) override;
    bool addModel(const CVxString& modelPath, const CVxString& secondPath, std::uint64_t features) override;
    std::uint64_t enabledFeatures() override { return m_features; }
    void setIntParam(int index, int value) override;
    void setFloatParam(int index, float value) override;
    void setBoolParam(int index, bool value) override;
    void detectAll(
        SVxHumanDetectionData& result, IVxVideoFrame* frame, const SVxHumanDetectionRequest& request) override;
    void meanFaceShape(std::vector<float>& out) override;
    void meanQuadShape(std::vector<float>& out) override;
    void estimateFaceTransform(std::array<float, 3>& scale, std::array<float, 3>& offset,
        const SVxFaceDetection& face, bool masked) override;
    int AddRef() override;
    int Release() override;

    bool initModel(const CVxString& modelPath, const CVxString& secondPath, std::uint64_t modelType,
        std::uint64_t modeAndVariant) override;
    bool loadExtraModel(const CVxString& modelPath, const CVxString& secondPath, std::uint64_t modelTypes) override;
    bool isModelTypeSupported(std::uint64_t modelTypes) override;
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
    int reserved() override { return 0; }

    // The region variant of detectAll: no avatar step; the caller maps the faces itself.
    void detectAllInRegions(SVxHumanDetectionData& result, IVxVideoFrame* frame,
        const std::vector<SVxDetectionRegion>& regions, const SVxHumanDetectionRequest& request);
    // Index 0 switches the mouth openness, 1 the expression step; others are ignored.
    void setPostProcessSwitch(int index, bool value);
    // Keeps a model loaded with the same id and path; otherwise loads a new one.
    bool loadExpressionModel(int id, const CVxString& path);

    int mode() const { return m_mode; }
    float floatParam(int index) const { return m_floatParams[std::size_t(index)]; }
    int intParam(int index) const { return m_intParams[std::size_t(index)]; }
    bool boolParam(int index) const { return m_boolParams[std::size_t(index)]; }
    CVxHumanDetectorSettings* settings() const { return m_settings.get(); }
    // Threads of each template's runner, fixed at the template's first fit; 0 for the processors.
    void setFitThreadCount(int count) { m_fitThreadCount = count; }

protected:
    // The implementation's detectFaces calls it when face actions are asked for.
    void analyseFaceActions(std::vector<SVxFaceDetection>& faces);

private:
    // The template of a type, loaded on first need; null while it does not load.
    CVxPointDistributionModel* shapeModel(int type);
    // Fills setup and empties faces and hands; false, touching nothing, when nothing is asked for.
    bool prepareDetection(SVxHumanDetectionData& result, IVxVideoFrame* frame, const SVxHumanDetectionRequest& request,
        SVxDetectionSetup& setup);
    void detectMasksAndHands(SVxHumanDetectionData& result, IVxVideoFrame* frame, const SVxDetectionSetup& setup);
    void postProcessFaces(SVxHumanDetectionData& result, const SVxDetectionSetup& setup);
    void fitFaceShapes(SVxHumanDetectionData& result, const SVxDetectionSetup& setup);
    void postProcessHands(SVxHumanDetectionData& result, const SVxDetectionSetup& setup);
    void meanShapeOf(int type, std::vector<float>& cache, std::vector<float>& out);

    struct SMeanFaceStats {
        std::array<float, 3> centroid {};
        std::array<float, 3> spread {};
        bool ready = false;
    };

    std::array<float, 7> m_floatParams {};
    std::array<int, 4> m_intParams {};
    std::array<bool, 8> m_boolParams {};
    CVxRefPtr<CVxHumanDetectorSettings> m_settings;
    std::array<std::unique_ptr<CVxPointDistributionModel>, 9> m_shapeModels;
    bool m_mouthOpennessOn = false;
    bool m_expressionOn = false;
    int m_mode = 0;
    std::uint64_t m_features = 0;
    std::unique_ptr<CVxExpressionModel> m_expressionModel;
    std::unique_ptr<CVxFaceActionAnalyser> m_faceActionAnalyser;
    std::unique_ptr<CVxLandmarkSmoother> m_landmarkSmoother;
    std::vector<float> m_meanFaceCache;
    // One set per masked flag: the two flags measure different points.
    std::array<SMeanFaceStats, 2> m_meanFaceStats;
    std::vector<float> m_meanQuadCache;
    CVxMatrix4x4 m_cameraCorrection;
    int m_fitThreadCount = 0;
    bool m_setUp = false;
    std::atomic<int> m_refCount { 0 };
};
