#include "CVxStoryboardFilterValues.h"
#include "CVxTransform.h"
#include "SVxInputGeometry.h"
#include "VxMakeStoryboardFilter.h"

namespace {

const char* const kShapeEffect = "shape";

// A vector shape drawn over the image in scene coordinates. The render maps the scene onto the
// frame through the frame's "scene-bounding" rectangle; the identity test has no frame for it.
// Neither writes the per-render gain, which stays at the effect's default.
class CVxStoryboardShape final : public CVxStoryboardBaseFilter {
public:
    using CVxStoryboardBaseFilter::CVxStoryboardBaseFilter;

    bool IsIdentity(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxVideoFrame* input) override
    {
        const CVxComPtr<IVxVideoEffect> effect = GetSubEffect(kShapeEffect);
        const CVxComPtr<IVxEffectSettings> settings = settingsOf(effect.get());
        if (!settings)
            return true;
        fillShape(ctx, info, settings.get(), nullptr);
        std::uint32_t passIndex = 0;
        return effect->IsPassThrough(&input, 1, settings.get(), nullptr, 0, &passIndex);
    }

    bool Render(CVxStoryboardEffectInstanceContext* ctx, IVxVideoFrame* input,
        const SVxStoryboardFilterRenderInfo* info, IVxVideoFrame* output) override
    {
        const CVxComPtr<IVxVideoEffect> effect = GetSubEffect(kShapeEffect);
        const CVxComPtr<IVxEffectSettings> settings = settingsOf(effect.get());
        if (!settings)
            return false;
        const CVxComPtr<IVxEffectContext> context = ctx->GetEffectContext();
        fillShape(ctx, info, settings.get(), input);
        return effect->Render(&input, 1, output, settings.get(), context.get(), 0) >= 0;
    }

private:
    static CVxComPtr<IVxEffectSettings> settingsOf(IVxVideoEffect* effect)
    {
        IVxEffectSettings* settings = nullptr;
        if (effect)
            effect->CreateEffectSettings(&settings);
        return CVxComPtr<IVxEffectSettings>(settings);
    }

    void fillShape(CVxStoryboardEffectInstanceContext* ctx, const SVxStoryboardFilterRenderInfo* info,
        IVxEffectSettings* settings, IVxVideoFrame* input) const
    {
        const CVxStoryboardFilterValues values(*this, ctx, info, settings);
        values.setChoice(100, "type", { { "ellipse", 1 }, { "path", 2 } }, 0);
        const char* const floats[] = { "anchorX", "anchorY", "scaleX", "scaleY", "rotationZ", "transX", "transY",
            "centerX", "centerY", "width", "height", "borderRadius" };
        std::int32_t id = 200;
        for (const char* name : floats) {
            values.setReal(id, name);
            id += 100;
        }
        values.setText(1400, "pathDesc");
        values.setChoice(1500, "fillMode", { { "gradient", 1 } }, 0);
        values.setColor(1600, "color");
        values.setText(1700, "gradientDesc");
        values.setBool(1800, "antialiasing");
        if (input)
            setSceneTransform(settings, input);
    }

    // The transform that maps the frame's scene rectangle onto the frame, without its translation
    // (the effect rebuilds it from the six values). A frame without a scene rectangle of its own
    // size has no mapping, and the effect keeps its default.
    static void setSceneTransform(IVxEffectSettings* settings, IVxVideoFrame* input)
    {
        const CVxVector4D bounding = input->GetProperty("scene-bounding").toVector4();
        const float boundsWidth = bounding.z - bounding.x;
        const float boundsHeight = bounding.y - bounding.w;
        if (boundsWidth == 0 || boundsHeight == 0)
            return;
        const SVxRectF frame = VxInputGeometryOfFrame(input).displayRect;
        CVxTransform transform = CVxTransform::fromTranslate(frame.left, frame.bottom);
        transform.scale((frame.right - frame.left) / boundsWidth, (frame.top - frame.bottom) / boundsHeight);
        transform.translate(-bounding.x, -bounding.w);
        const float matrix[6]
            = { transform.m11(), transform.m12(), transform.m13(), transform.m21(), transform.m22(), transform.m23() };
        settings->SetFloatArrayParam(-100, matrix, 6);
    }
};

const CVxStoryboardFilterRegistration kShapeRegistration("shape", VxMakeStoryboardFilter<CVxStoryboardShape>);

} // namespace
