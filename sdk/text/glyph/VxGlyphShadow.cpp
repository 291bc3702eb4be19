// A glyph's shadow from its layer textures, and the blurs of layers and shadows.
#include "VxGlyphLayerRendering.h"

#include "CQelContext.h"
#include "CVxQelTextureVideoFrameWrapper.h"
#include "IVxEffectSettings.h"
#include "IVxVideoEffect.h"
#include "IVxVideoEffectResourceManager.h"
#include "QelTextureFormat.h"
#include "VxFitGlyphMask.h"
#include "VxPixelFormat.h"

namespace {

// The blur effects' radius in pixels.
constexpr std::int32_t kBlurRadiusParam = 100;

CVxComPtr<IVxVideoFrame> frameOver(CQelTexture* texture)
{
    return CVxComPtr<IVxVideoFrame>(
        new CVxQelTextureVideoFrameWrapper(texture, VxPixelFormatTextureRGBA8, { 1, 1 }, { 1, 1 }, 0));
}

} // namespace

bool BlurGlyphTexture(
    CQelTexture* source, CQelTexture* destination, float radius, bool fast, IVxVideoEffectResourceManager* host)
{
    if (!source || !destination || !host)
        return false;
    IVxVideoEffect* madeEffect = nullptr;
    const VxResult got = fast ? host->GetFastBlur(&madeEffect) : host->GetGaussianBlur(&madeEffect);
    if (got < 0 || !madeEffect)
        return false;
    const CVxComPtr<IVxVideoEffect> blur(madeEffect);
    IVxEffectSettings* madeSettings = nullptr;
    if (blur->CreateEffectSettings(&madeSettings) < 0 || !madeSettings)
        return false;
    const CVxComPtr<IVxEffectSettings> settings(madeSettings);
    settings->SetFloatParam(kBlurRadiusParam, double(radius));
    const CVxComPtr<IVxVideoFrame> input = frameOver(source);
    const CVxComPtr<IVxVideoFrame> output = frameOver(destination);
    IVxVideoFrame* const inputs[] = { input.get() };
    return blur->Render(inputs, 1, output.get(), settings.get(), nullptr, 0) >= 0;
}

void BuildGlyphShadow(
    CVxGlyphLayerRenderer& renderer, SVxGlyphDrawContext& context, float feather, SVxCachedGlyph& glyph)
{
    const std::vector<SVxTextLayer>& layers = context.cache->layerDescFor(glyph.info)->layers();
    if (glyph.layerImages.size() != layers.size())
        return;
    CVxRectF united;
    bool textured = false;
    for (const SVxGlyphLayerImage& image : glyph.layerImages) {
        united = united.united(image.rect);
        textured = textured || image.texture;
    }
    if (!textured || !renderer.context())
        return;
    if (feather > 0)
        united = VxGrowRect(united, feather);
    const SVxGlyphMaskFit fit = VxFitGlyphMask(united, context.rasterScale, int(renderer.maxTextureSize()), 0);
    united.width = fit.rect.width;
    united.height = fit.rect.height;
    CVxRefPtr<CQelTexture> shadow(
        renderer.context()->CreateTexture(QelFormatRGBA8, { fit.width, fit.height }, 1, QelTextureRenderTarget));
    if (!IsUsable(shadow.get()))
        return;
    renderer.SetProjection(united);
    int variant = 0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const SVxGlyphLayerImage& image = glyph.layerImages[i];
        if (!image.texture)
            continue;
        renderer.DrawGlyphShadow(shadow.get(), image.rect, image.texture.get(), variant, layers[i].opacity);
        variant = 1;
    }
    if (feather > 0) {
        CVxRefPtr<CQelTexture> soft(
            renderer.context()->CreateTexture(QelFormatRGBA8, { fit.width, fit.height }, 1, QelTextureRenderTarget));
        const float pixels = feather * (united.width > 0 ? float(fit.width) / united.width : 0);
        if (IsUsable(soft.get()) && BlurGlyphTexture(shadow.get(), soft.get(), pixels, false, renderer.host()))
            shadow = soft;
    }
    glyph.shadowRect = united;
    glyph.shadowTexture = shadow;
}
