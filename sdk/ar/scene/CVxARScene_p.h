#pragma once

#include "CVxBaseGPUVideoEffect.h"
#include "CVxVector3D.h"
#include "CVxWaitableEvent.h"
#include "SVxARSceneDetectionSetup.h"
#include "SVxARSceneFrameState.h"
#include "SVxHumanDetectionRequest.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class CVxARSceneAudioPlayer;
class CVxARSceneContext;
class CVxARSceneDescription;
class CVxARSceneEffect3D;
class CVxARSceneRegistry;
class CVxHumanDetectionWorker;
class CVxHumanMaskLandmarks;
class CVxStoryboard3DFakeFaceLandmarks;
class CVxStoryboard3DMorphingInfo;
class CVxThread;
class IVxHumanDetector;

// "ar scene": draws AR content on the people of a frame through sixteen built-in sub-effects,
// driven by its parameters and a scene description. The object holds what every context that
// renders through it shares: the sub-effects, the audio player, the parsed descriptions, the
// "Human Detector" thread and the detector's mean shapes, read once. The per-use state lives in
// the scene context, the per-frame state in an SVxARSceneFrameState.
//
// Lives on its resource manager's rendering thread, like every effect. Two exceptions: contexts is
// also changed from the engine's thread, always under contextsLock; and the worker on the detection
// thread uses the frame state, the detector and the mean-shape caches while the rendering thread
// waits on detectionDone, so they are never used by both at once. The destructor joins the thread
// before it frees anything.
class CVxARScene : public CVxBaseGPUVideoEffect {
public:
    CVxARScene();
    ~CVxARScene() override;

    // A frame of the resource manager's GPU allocator in the state's format and geometry, without
    // rotation; null when none can be made.
    CVxComPtr<IVxVideoFrame> AllocateFrameLike(const SVxARSceneFrameState& state) const;

    // Detection (on the detection thread or the rendering thread).
    void DetectHumans(IVxVideoFrame* frame, SVxARSceneFrameState* state, const SVxARSceneDetectionSetup& setup);
    // Runs DetectHumans on the "Human Detector" thread, made on first use; WaitForDetection returns
    // once it has finished (at once when nothing was asked).
    void RequestDetection(IVxVideoFrame* frame, SVxARSceneFrameState* state, const SVxARSceneDetectionSetup& setup);
    void WaitForDetection();
    // The largest face count the detector is asked for, and what it is asked to find.
    static std::int32_t MaxFaces(const SVxARSceneFrameState& state, const CVxARSceneDescription* description);
    static SVxHumanDetectionRequest DetectionRequest(
        const SVxARSceneFrameState& state, const CVxARSceneDescription* description);
    // A pose record for every face and hand of the state's detection.
    void BuildFacePoses(IVxHumanDetector* detector, bool usesReference, const CVxARSceneDescription* description,
        SVxARSceneFrameState* state);
    void BuildHandPoses(IVxHumanDetector* detector, SVxARSceneFrameState* state);
    // "Detection ROI" into state->regions, within the output.
    static void ParseRegions(const CVxString& text, SVxARSceneFrameState* state);
    // Writes the first face's landmarks and vertices to "Output Face Data File", when the host
    // allows it (VX_AR_FACE_DUMP=1).
    void DumpLandmarks(IVxEffectSettings* settings, const SVxARSceneFrameState& state);

    // Fresh settings of a sub-effect, filled for one render; empty when the sub-effect gives none.
    void SetupBeautySettings(const SVxARSceneFrameState& state, CVxComPtr<IVxEffectSettings>* out);
    void SetupAdvancedBeautySettings(const SVxARSceneFrameState& state, CVxComPtr<IVxEffectSettings>* out);
    // takeRefresh reads and clears the context's one-shot skin colour refresh.
    void SetupSkinColorSettings(
        const SVxARSceneFrameState& state, const std::function<bool()>& takeRefresh, CVxComPtr<IVxEffectSettings>* out);
    void SetupHumanMaskSettings(const SVxARSceneFrameState& state, CVxComPtr<IVxEffectSettings>* out);
    void SetupMakeupSettings(const SVxARSceneFrameState& state, std::int32_t faceId, CVxComPtr<IVxEffectSettings>* out);
    void SetupSpecificWarpSettings(
        const SVxARSceneFrameState& state, SVxFaceDetection face, CVxComPtr<IVxEffectSettings>* out);
    void SetupGeneralWarpSettings(const CVxString& descriptionFile, const SVxARSceneFrameState* state,
        SVxFaceDetection face, bool noCache, CVxComPtr<IVxEffectSettings>* out);
    void SetupFaceMeshInternalSettings(
        const SVxARSceneFrameState& state, SVxFaceDetection face, CVxComPtr<IVxEffectSettings>* out);
    void SetupFaceMeshExternalSettings(const CVxString& descriptionFile, const SVxARSceneFrameState* state,
        SVxFaceDetection face, bool noCache, CVxComPtr<IVxEffectSettings>* out);
    void SetupStoryboard3DSettings(const CVxARSceneDescription* description, const CVxARSceneEffect3D& entry,
        const SVxARSceneFrameState* state, std::int32_t targetId, const CVxString& scenePath,
        CVxComPtr<IVxEffectSettings>* out);
    void SetupCustomAvatarSettings(
        const SVxARSceneFrameState* state, std::int32_t faceId, CVxComPtr<IVxEffectSettings>* out);

    CVxARSceneAudioPlayer* audioPlayer() const { return m_audioPlayer.get(); }
    CVxARSceneRegistry* descriptionCache() const { return m_descriptionCache.get(); }
    bool hasDetectionThread() const { return m_detectionThread != nullptr; }

protected:
    // Fetches the sixteen sub-effects; any but "custom avatar" missing fails.
    VxResult InitRenderer() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // The sub-effects by kind, in the order InitRenderer fetches them.
    enum ESubEffect {
        Beauty,
        SpecificWarp,
        SkinColor,
        AdvancedBeauty,
        HumanMask,
        Storyboard3D,
        Storyboard,
        Lut,
        Particle,
        GeneralWarp,
        ShapeMask,
        BlendWithMask,
        Makeup,
        CustomAvatar,
        FaceMeshInternal,
        FaceMeshExternal,
        SubEffectCount
    };
    static const std::array<const char*, SubEffectCount>& subEffectNames();
    // Settings of the sub-effect, or empty.
    CVxComPtr<IVxEffectSettings> CreateSubEffectSettings(ESubEffect kind) const;
    // The landmark set of the frame's faces; with stopAtUnposed, the walk ends at the first face
    // without a pose record and gives nothing.
    static CVxRefPtr<CVxHumanMaskLandmarks> BuildLandmarkSet(const SVxARSceneFrameState& state, bool stopAtUnposed);
    static CVxRefPtr<CVxStoryboard3DMorphingInfo> BuildMorphWeights(
        const SVxARSceneFrameState& state, std::int32_t faceId);
    static CVxRefPtr<CVxStoryboard3DFakeFaceLandmarks> BuildFakeFaceLandmarks(
        const SVxARSceneFrameState& state, const SVxARSceneFacePose& pose);
    void FillFaceReferencePoints(IVxHumanDetector* detector);

    std::unique_ptr<CVxARSceneAudioPlayer> m_audioPlayer;
    std::unique_ptr<CVxARSceneRegistry> m_descriptionCache;
    std::array<CVxComPtr<IVxVideoEffect>, SubEffectCount> m_subEffects;
    std::mutex m_contextsLock;
    std::vector<CVxComPtr<CVxARSceneContext>> m_contexts;
    std::unique_ptr<CVxThread> m_detectionThread;
    CVxHumanDetectionWorker* m_detectionWorker = nullptr; // lives on m_detectionThread, deleted there
    CVxWaitableEvent m_detectionDone { false, false };
    bool m_detectionPending = false; // a request was posted and not yet waited for
    std::vector<float> m_meanFaceShapeCache;
    std::array<float, 3> m_handCentroid {};
    bool m_handCentroidReady = false;
    bool m_faceReferenceReady = false;
    // Left eye, right eye, eyes' midpoint, nose, model centre.
    std::array<CVxVector3D, 5> m_faceReferencePoints {};
    bool m_dumpRefusalLogged = false;
};
