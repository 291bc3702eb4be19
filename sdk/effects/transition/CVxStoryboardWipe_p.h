#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxMaskMixPass_p.h"
#include "CVxStoryboardDescParser.h"
#include "CVxTransform.h"
#include "VxGpuPass_p.h"

#include <optional>

class CVxStoryboardWipeEffectContext;

// "storyboard wipe": a transition whose look is data. Its description (parameter 100, a file, or 700,
// a text) moves, scales and fades input 0 and input 1 through its wipe source and destination
// tracks, and, rendered by the "storyboard" sub-effect, draws a grey mask that picks, pixel by
// pixel, input 0 (0) or input 1 (1); an optional second description (200) is drawn over the mix.
// Time runs in milliseconds from the transition's start, stretched over it with "Stretch Time".
//
// Lives on its resource manager's rendering thread, like every effect; its context
// (CVxStoryboardWipeEffectContext) holds the parsed description and the two storyboard contexts.
class CVxStoryboardWipe : public CVxBuiltinGpuEffect {
protected:
    VxResult GetOutputGeometry(const std::vector<SVxInputGeometry>& inputs, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, const SVxDefaultGeometry* defaultGeometry,
        SVxImagePosition* position, SVxRational* pixelAspectRatio, SVxRational* proxyScale) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void PrepareRenderObjects() override;
    void InitEffectContext(IVxEffectContext* context, IVxEffectSettings* settings, void* value, bool flag) override;
    void ReleaseRenderer() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    enum class EStoryboard { Mask, Overlay };

    // A wipe track at the frame's time.
    struct STrackState {
        CVxTransform transform;
        float opacity = 1;
    };
    // What one frame is drawn with.
    struct SWipeLayout {
        // The output in scene units (left, top, right, bottom); the tracks are evaluated only when it
        // has an area.
        SVxRectF sceneWindow {};
        std::optional<STrackState> source;
        std::optional<STrackState> destination;
    };

    // The sub-effect's settings for the mask or the overlay; null when that description is not given.
    CVxComPtr<IVxEffectSettings> MakeStoryboardSettings(IVxEffectSettings* settings, EStoryboard which);
    void LoadDescription(CVxStoryboardWipeEffectContext& context, IVxEffectSettings* settings);
    SWipeLayout ComputeWipeLayout(
        IVxVideoFrame* output, IVxEffectSettings* settings, CVxStoryboardWipeEffectContext& context);
    // The input placed by the track's state into a new frame of the output's geometry; the input
    // itself without a state or a frame.
    CVxComPtr<IVxVideoFrame> DrawWipeTrackFrame(IVxVideoFrame* input, IVxVideoFrame* output,
        const std::optional<STrackState>& state, const SVxRectF& sceneWindow, std::uint32_t variant);
    // The mask drawn by the storyboard into a cleared frame; null when no frame can be had.
    CVxComPtr<IVxVideoFrame> DrawMask(IVxVideoFrame* input, IVxVideoFrame* output, IVxEffectSettings* settings,
        CVxStoryboardWipeEffectContext& context, VxResult* result);

    // The placed input 0 where the mask is 0, the placed input 1 where it is 1.
    CVxMaskMixPass m_mix;
    CVxRefPtr<CQelSampler> m_clipSampler;
    CVxComPtr<IVxVideoEffect> m_storyboard;
    // Reads the wipe descriptions; files are shared by path among this effect's contexts.
    CVxStoryboardDescParser m_parser;
};
