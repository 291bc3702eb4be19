#pragma once

#include "CVxBaseGPUVideoEffect.h"
#include "CVxModelNotLoadedNotice_p.h"
#include "CVxVector3D.h"
#include "CVxWaitableEvent.h"
#include "IVxARSceneCallback.h"
#include "IVxARSceneEffectHost.h"
#include "SVxARSceneDetectionSetup.h"
#include "SVxARSceneFrameState.h"
#include "SVxHumanDetectionRequest.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class CVxARSceneAudioPlayer;
class CVxARSceneContext;
class CVxARSceneDescription;
class CVxARSceneEffect;
class CVxARSceneEffect3D;
class CVxARSceneEffect2D;
class CVxARSceneEffectParticle;
class CVxARSceneSourceEffect;
class CVxARSceneWorkingImage;
class IVxParticleSystemEffectContext;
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
// thread uses the frame state, the detector, the mean-shape caches and the scene callback while the
// rendering thread waits on detectionDone, so they are never used by both at once. The destructor
// joins the thread before it frees anything.
class CVxARScene : public CVxBaseGPUVideoEffect, public IVxARSceneEffectHost {
public:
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
    // The detected faces to the context's callback, in the output's normalised coordinates.
    void ReportFaces(const SVxARSceneFrameState& state, const CVxARSceneContext* context);

    // Whether the parameters of a kind change the picture at all.
    static bool IsBeautyEffective(IVxEffectSettings* settings);
    static bool IsShapeWarpEffective(IVxEffectSettings* settings);
    static bool IsFaceMeshEffective(IVxEffectSettings* settings);
    static bool IsAdvancedBeautyEffective(IVxEffectSettings* settings);
    static bool IsMakeupEffective(IVxEffectSettings* settings);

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
    // The fitted meshes, vertices and hand poses the description's 3D entries place their scenes by.
    static void NoteThreeDNeeds(const CVxARSceneDescription* description, SVxARSceneFrameState* state);

    CVxARSceneAudioPlayer* audioPlayer() override;
    CVxARSceneRegistry* registry() override;
    IVxVideoEffect* subEffect(const char* name) override;
    CVxARSceneRegistry* descriptionCache() const { return m_descriptionCache.get(); }

    // The engine's hooks for the scene contexts: AcquireDetectorForContext reserves again only an
    // entry the context had; PruneContexts drops the contexts nobody else holds and resets the
    // others, and may run on any thread.
    void AcquireDetectorForContext(CVxARSceneContext* context);
    void ReleaseDetectorForContext(CVxARSceneContext* context);
    void PruneContexts();
    std::size_t contextCount();
    void PreloadFor(const std::vector<CVxComPtr<IVxEffectContext>>* contexts, ESubEffect kind,
        IVxEffectSettings* settings, void* value);
    // Keeps a reference to the context in contexts, once.
    void RememberContext(CVxARSceneContext* context);

    // The particle step of a scene entry; with particleType set, its emitters sit on the faces.
    void RenderParticles(const SVxARSceneFrameState& state, const CVxARSceneEffectParticle& entry,
        IVxVideoFrame* source, IVxVideoFrame* target);
    static void FollowFaces(IVxParticleSystemEffectContext* context, const CVxARSceneEffectParticle& entry,
        const SVxARSceneFrameState& state);
    // A pixel of the working image as a point of a particle canvas centred on its origin, y up.
    static std::array<float, 2> MapToCanvas(
        std::array<float, 2> pixel, std::int32_t width, std::int32_t height, float canvasWidth, float canvasHeight);
    // Sets the settings' time to the entry's own clock for the target (-1: the entry's shared one).
    static void ApplyEntryTime(const CVxARSceneEffect* entry, std::int32_t targetId, const SVxARSceneFrameState& state,
        IVxEffectSettings* settings);
    // The effect result inside the region's mask over the unchanged source, into target.
    void BlendThroughRegion(const SVxARSceneFrameState& state, const std::vector<float>& points, float value,
        IVxVideoFrame* source, IVxVideoFrame* result, IVxVideoFrame* target);
    bool hasDetectionThread() const { return m_detectionThread != nullptr; }

    // One step of a scene entry, drawing from source into target (which may be the same frame).
    void RenderEntry(
        const SVxARSceneFrameState& state, const CVxARSceneEffect& entry, IVxVideoFrame* source, IVxVideoFrame* target);
    static bool DrawsInPlace(const CVxARSceneEffect& entry);
    static bool IsEntryTaken(const SVxARSceneFrameState& state, const CVxARSceneEffect& entry);
    static std::int32_t OrientationOf(IVxVideoFrame* detectionFrame);
    void PrepareFrameState(
        IVxVideoFrame* output, IVxEffectSettings* settings, CVxARSceneContext* context, SVxARSceneFrameState* state);
    // Whether a model can find what the frame looks for; the steps that need faces or hands find
    // none otherwise, and the log says why once.
    bool CanDetect(const SVxARSceneFrameState& state);
    // The images, textures and scenes that the scene's drawing sub-effects cached go.
    void DropSceneCaches();
    // The host detection frame on the GPU as the working image; empty when it cannot serve.
    CVxComPtr<IVxVideoFrame> MakeSingleBufferImage(
        IVxVideoFrame* detectionFrame, const SVxARSceneFrameState& state) const;
    // The detector of the context's entry, its description and the host's detector settings.
    SVxARSceneDetectionSetup DetectionSetupFor(CVxARSceneContext* context);

    // The entries' ids (faces, or hands) whose state for the entry is missing or on.
    static std::vector<std::int32_t> ActiveTargets(
        const SVxARSceneFrameState& state, const CVxARSceneEffect& entry, bool hands);
    // The sub-effect once per step, each pass drawing on the last one's result (a failed pass passes
    // its input on), ending in end; a step without settings is skipped. False when a frame between
    // passes cannot be had.
    bool RenderChain(const SVxARSceneFrameState& state, ESubEffect kind, IVxEffectContext* context, std::size_t steps,
        const std::function<CVxComPtr<IVxEffectSettings>(std::size_t)>& settingsAt, IVxVideoFrame* source,
        IVxVideoFrame* end);
    // The sub-effect once per target through RenderChain, ending in target
    // (or, for a regional entry, blended into it through the region).
    void RenderTargetChain(const SVxARSceneFrameState& state, const CVxARSceneEffect& entry, ESubEffect kind,
        IVxEffectContext* context, const std::vector<std::int32_t>& targets,
        const std::function<CVxComPtr<IVxEffectSettings>(std::int32_t)>& settingsFor, IVxVideoFrame* source,
        IVxVideoFrame* target);
    // The sub-effect once per face with a context of its own for this frame.
    using FaceSettingsBuilder = void (CVxARScene::*)(
        const SVxARSceneFrameState& state, SVxFaceDetection face, CVxComPtr<IVxEffectSettings>* out);
    void RenderFaceChain(const SVxARSceneFrameState& state, ESubEffect kind, FaceSettingsBuilder builder,
        IVxVideoFrame* source, IVxVideoFrame* target);
    // A frame for a regional entry to draw into before the blend (none for another entry); false,
    // with the source copied into the target, when it cannot be made.
    bool MakeRegionFrame(const SVxARSceneFrameState& state, const CVxARSceneEffect& entry, IVxVideoFrame* source,
        IVxVideoFrame* target, CVxComPtr<IVxVideoFrame>* regionFrame);
    void RenderMakeup(
        const SVxARSceneFrameState& state, const CVxARSceneEffect& entry, IVxVideoFrame* source, IVxVideoFrame* target);
    void RenderSourceEntry(const SVxARSceneFrameState& state, const CVxARSceneSourceEffect& entry,
        IVxVideoFrame* source, IVxVideoFrame* target);
    void Render3D(const SVxARSceneFrameState& state, const CVxARSceneEffect3D& entry, IVxVideoFrame* source,
        IVxVideoFrame* target);
    void RenderCustomAvatar(
        const SVxARSceneFrameState& state, const CVxARSceneEffect& entry, IVxVideoFrame* source, IVxVideoFrame* target);
    void RenderCustomAvatarEntry(
        const SVxARSceneFrameState& state, const CVxARSceneEffect& entry, IVxVideoFrame* source, IVxVideoFrame* target);
    void RenderSkinColor(const SVxARSceneFrameState& state, IVxVideoFrame* source, IVxVideoFrame* target);
    CVxComPtr<IVxEffectSettings> StoryboardSettingsFor(
        const SVxARSceneFrameState& state, const CVxARSceneEffect2D& entry) const;
    void Render2D(const SVxARSceneFrameState& state, const CVxARSceneEffect2D& entry, IVxVideoFrame* source,
        IVxVideoFrame* target);
    void RenderShapeBeautification(const SVxARSceneFrameState& state, IVxVideoFrame* source, IVxVideoFrame* target);
    void RenderFaceMeshInternal(const SVxARSceneFrameState& state, IVxVideoFrame* source, IVxVideoFrame* target);
    VxResult RenderBeauty(const SVxARSceneFrameState& state, IVxVideoFrame* source, IVxVideoFrame* target);
    void RenderFixedPipeline(SVxARSceneFrameState& state, CVxARSceneWorkingImage* working, IVxVideoFrame* output);
    // False when it took no entry or ended early for want of a frame.
    bool RenderScenePipeline(SVxARSceneFrameState& state, const std::vector<std::unique_ptr<CVxARSceneEffect>>& entries,
        CVxARSceneWorkingImage* working, IVxVideoFrame* output);

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    // Preloads what the parameters' built-in kinds and the scene's entries will draw.
    VxResult LoadContextResources(IVxEffectContext* context, IVxEffectSettings* settings, void* value) override;
    // Fetches the sixteen sub-effects; any but "custom avatar" missing fails.
    VxResult InitRenderer() override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    static const std::array<const char*, SubEffectCount>& subEffectNames();
    // Ensures (without a description file) and attaches the contexts of a built-in kind.
    void AttachBuiltinKind(CVxARSceneContext* context, std::int32_t kind, bool withoutDescription);
    void Copy(IVxVideoFrame* source, IVxVideoFrame* target) const;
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
    // The context's callback now (null: none), kept in m_sceneCallback until the next report.
    IVxARSceneCallback* RefreshSceneCallback(const CVxARSceneContext* context);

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
    CVxComPtr<IVxARSceneCallback> m_sceneCallback;
    // The orientation, plus one, each particle entry last rendered for; 0 before its first render.
    // The entries are read-only, so the effect keeps this for them.
    std::unordered_map<const CVxARSceneEffectParticle*, std::int32_t> m_particleOrientations;
    CVxModelNotLoadedNotice m_modelNotice;
};
