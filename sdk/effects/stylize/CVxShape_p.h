#pragma once

#include "CVxBuiltinGpuEffect_p.h"
#include "CVxPathRenderer.h"

#include <memory>

struct SVxShapeOutlineKey;

// "shape": a rectangle, an ellipse or a path text filled with a colour or a linear gradient over a
// copy of input 0, placed by anchor, scale, rotation, translation and an optional 2D matrix. The
// outline lives in the context and is rebuilt only when the shape's own parameters change.
//
// Lives on its resource manager's rendering thread, like every effect.
class CVxShape : public CVxBuiltinGpuEffect {
protected:
    bool IsPassThrough(IVxVideoFrame* const* inputs, std::uint32_t count, IVxEffectSettings* settings,
        IVxEffectContext* context, std::int32_t renderFlags, std::uint32_t* passIndex) override;
    void PrepareRenderObjects() override;
    VxResult InitGpuObjects(CQelContext& context) override;
    void ReleaseRenderer() override;
    void ReleaseCachedResources() override;
    VxResult RenderEffect(IVxVideoFrame* const* inputs, std::uint32_t count, IVxVideoFrame* output,
        IVxEffectSettings* settings, IVxEffectContext* context, std::int32_t renderFlags) override;

private:
    std::unique_ptr<CVxPathRenderer> m_pathRenderer;
};

// The outline brought up to date with the settings: built anew, and the key with it, only when the
// shape's own parameters differ from the key's.
void VxUpdateShapeOutline(IVxEffectSettings* settings, CVxRefPtr<CVxGraphicsPath>& path, SVxShapeOutlineKey& key);
// The placement of the shape's points: anchor, scale, rotation and translation, then the settings'
// matrix of six floats where they hold one.
CVxTransform VxShapeTransform(IVxEffectSettings* settings);
