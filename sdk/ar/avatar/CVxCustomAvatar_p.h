#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxCustomAvatarResources.h"
#include "CVxStoryboard3DBoneOpInfo.h"
#include "CVxStoryboard3DMorphingInfo.h"
#include "CVxStoryboard3DTextureInfo.h"
#include "SVxCustomAvatarDescriptionEntry.h"
#include "SVxCustomAvatarMaterialEntry.h"
#include "SVxCustomAvatarSources.h"

class CVxCustomAvatarContext;

// "custom avatar": a 3D character assembled from part and material files, reshaped by six shape
// parameters, tinted by nine colours and, when a face drives it, taking the face's expression, eye
// closing and head pose. It draws nothing itself: it prepares a background and hands the character
// to its "storyboard3d" sub-effect. Parts and materials are shared between its uses through two
// registries; the alignment, attachments and shape operations are read once from
// ":/ar/customavatar".
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxCustomAvatar : public CVxBuiltinGpuEffect {
public:
    CVxCustomAvatar();
    ~CVxCustomAvatar() override;

protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    // The 3D scene's cached scenes and textures go.
    void ReleaseCachedResources() override;
    // The context follows the settings and the 3D scene loads what they name.
    VxResult LoadContextResources(IVxEffectContext* context, IVxEffectSettings* settings, void* value) override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    // What one render hands the 3D scene.
    struct SRenderState {
        CVxCustomAvatarContext* context = nullptr;
        std::int64_t time = 0;
        bool faceTracking = false;
        bool bodyFixed = false;
        bool noBackground = false;
        std::int32_t orientation = 0;
        float upVector[3] = { 0, 1, 0 };
        std::int32_t faceIndex = -1;
        float fieldOfView = 0;
        CVxMatrix4x4 alignment;
        CVxMatrix4x4 facePose;
        CVxRefPtr<CVxStoryboard3DMorphingInfo> morphing;
        CVxRefPtr<CVxStoryboard3DBoneOpInfo> boneOps;
        CVxRefPtr<CVxStoryboard3DTextureInfo> textures;
        float backgroundColor[4] = { 0, 0, 0, 0 };
        SVxImagePosition geometry {};
        SVxRational pixelAspectRatio { 1, 1 };
        SVxRational proxyScale { 1, 1 };
    };

    SVxCustomAvatarSources Sources();
    void CollectRenderState(
        IVxEffectSettings* settings, CVxCustomAvatarContext* context, IVxVideoFrame* output, SRenderState* state);
    // The frame the character is drawn over: the input, or a new frame cleared to the background
    // colour or to transparent; null when none could be made.
    CVxComPtr<IVxVideoFrame> PrepareBackground(IVxVideoFrame* input, const SRenderState& state);
    void RenderAvatar(IVxVideoFrame* background, IVxVideoFrame* output, const SRenderState& state);
    // A settings object of the 3D scene with the description text and the materials; null without one.
    CVxComPtr<IVxEffectSettings> SceneSettings(CVxCustomAvatarContext* context);

    CVxComPtr<IVxVideoEffect> m_storyboard;
    SVxCustomAvatarDescriptionEntry::Cache m_parts;
    SVxCustomAvatarMaterialEntry::Cache m_materials;
    CVxCustomAvatarResources m_resources;
};
