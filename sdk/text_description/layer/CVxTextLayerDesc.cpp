/*
 * Builds stacks of text layers, and compares and hashes them. Layers are appended with default
 * values and then refined by index. Comparison reads only the fields that count for a layer's
 * component and fill mode, and allows floats a tolerance. The hash takes in only discrete fields
 * that comparison also requires to match, under the same conditions, so equal stacks hash alike. A
 * field added to the hash therefore has to be compared exactly wherever it is hashed, while a
 * field that is only compared needs no change to the hash.
 */
#include "CVxTextLayerDesc.h"

#include "VxFnvHash.h"

#include <cmath>

namespace {

// The tolerance itself is outside, and a NaN is within no tolerance of anything, not even of
// itself.
bool within(float a, float b, float tolerance)
{
    return std::fabs(a - b) < tolerance;
}

bool usesColor(std::uint32_t fillMode)
{
    return fillMode == SVxTextLayer::ColorFill || fillMode == SVxTextLayer::MaskFill;
}

// An image fill takes no colour, so its flag is ignored. Comparison and hash both ask here, which
// keeps them dropping the flag in the same cases.
bool hasFixedColorFlag(std::uint32_t fillMode)
{
    return fillMode != SVxTextLayer::ImageFill;
}

// Stops are matched by index, so the same stops in another order differ. Angles are compared as
// plain numbers: 0 and 360 are not equal.
bool gradientsEqual(const SVxTextLayer& a, const SVxTextLayer& b)
{
    if (a.gradientStops.size() != b.gradientStops.size() || !within(a.gradientAngle, b.gradientAngle, 1))
        return false;
    for (std::size_t i = 0; i < a.gradientStops.size(); ++i) {
        const SVxGradientStop& sa = a.gradientStops[i];
        const SVxGradientStop& sb = b.gradientStops[i];
        if (!(sa.color == sb.color) || !within(sa.position, sb.position, 0.001f))
            return false;
    }
    return true;
}

bool bodyDetailsEqual(const SVxTextLayer& a, const SVxTextLayer& b)
{
    if (!within(a.innerOutlineWidth, b.innerOutlineWidth, 0.1f) || !within(a.embossX, b.embossX, 0.1f)
        || !within(a.embossY, b.embossY, 0.1f))
        return false;
    // Emboss offsets under 0.1 count as no emboss, and the emboss blur is then ignored: two bodies
    // with offsets of 0.05 and blurs of 2 and 5 compare equal.
    const bool embossed = std::fabs(a.embossX) >= 0.1f || std::fabs(a.embossY) >= 0.1f;
    if (embossed && !within(a.embossBlurRadius, b.embossBlurRadius, 0.1f))
        return false;
    return a.secondaryColor == b.secondaryColor && a.fixedSecondaryColor == b.fixedSecondaryColor;
}

// Component and fill mode are compared before the fields that depend on them, because the later
// tests look at a alone to choose which fields matter.
bool layersEqual(const SVxTextLayer& a, const SVxTextLayer& b)
{
    if (a.component != b.component)
        return false;
    // A body draws no outline, so a width left in it makes no difference.
    if (a.component != SVxTextLayer::Body && !within(a.outlineWidth, b.outlineWidth, 0.001f))
        return false;
    if (a.fillMode != b.fillMode || a.useSecondaryColor != b.useSecondaryColor)
        return false;
    if (usesColor(a.fillMode) && !(a.color == b.color))
        return false;
    if (a.fillMode == SVxTextLayer::GradientFill && !gradientsEqual(a, b))
        return false;
    if (hasFixedColorFlag(a.fillMode) && a.fixedColor != b.fixedColor)
        return false;
    if (!within(a.blurRadius, b.blurRadius, 0.1f))
        return false;
    if (std::fabs(a.blurRadius) >= 0.1f && a.useFastBlur != b.useFastBlur)
        return false;
    if (a.component == SVxTextLayer::Body && !bodyDetailsEqual(a, b))
        return false;
    return within(a.transX, b.transX, 0.1f) && within(a.transY, b.transY, 0.1f)
        && within(a.opacity, b.opacity, 0.0001f);
}

// Colours, gradient stops and all float fields stay out. Layers that differ only in those share a
// hash, and equals has to tell them apart.
std::uint64_t layerHash(const SVxTextLayer& layer)
{
    std::uint64_t h = VxFnvHash(layer.component);
    h = VxHashCombine(h, VxFnvHash(layer.fillMode));
    // The fast-blur flag stays out: layers without blur are equal whatever it says.
    h = VxHashCombine(h, VxFnvHash(layer.useSecondaryColor));
    // Hashed for bodies only, as comparison reads this flag for bodies only. Hashing it for an
    // outline would give equal layers different hashes.
    if (layer.component == SVxTextLayer::Body)
        h = VxHashCombine(h, VxFnvHash(layer.fixedSecondaryColor));
    if (hasFixedColorFlag(layer.fillMode))
        h = VxHashCombine(h, VxFnvHash(layer.fixedColor));
    return h;
}

} // namespace

CVxTextLayerDesc::CVxTextLayerDesc(std::uint32_t derivedFromStyle)
    : m_derivedFromStyle(derivedFromStyle)
{
}

SVxTextLayer& CVxTextLayerDesc::addLayer(
    std::uint32_t component, std::uint32_t fillMode, float opacity, float transX, float transY)
{
    SVxTextLayer& layer = m_layers.emplace_back();
    layer.component = component;
    layer.fillMode = fillMode;
    layer.opacity = opacity;
    layer.transX = transX;
    layer.transY = transY;
    return layer;
}

SVxTextLayer& CVxTextLayerDesc::addBodyLayer(
    std::uint32_t fillMode, float opacity, float transX, float transY, float innerOutlineWidth)
{
    SVxTextLayer& layer = addLayer(SVxTextLayer::Body, fillMode, opacity, transX, transY);
    layer.innerOutlineWidth = innerOutlineWidth;
    return layer;
}

SVxTextLayer& CVxTextLayerDesc::addOutlineLayer(
    std::uint32_t fillMode, float opacity, float transX, float transY, float outlineWidth)
{
    return addLayerWithOutline(SVxTextLayer::Outline, fillMode, opacity, transX, transY, outlineWidth);
}

SVxTextLayer& CVxTextLayerDesc::addBodyAndOutlineLayer(
    std::uint32_t fillMode, float opacity, float transX, float transY, float outlineWidth)
{
    return addLayerWithOutline(SVxTextLayer::BodyAndOutline, fillMode, opacity, transX, transY, outlineWidth);
}

SVxTextLayer& CVxTextLayerDesc::addLayerWithOutline(
    std::uint32_t component, std::uint32_t fillMode, float opacity, float transX, float transY, float outlineWidth)
{
    SVxTextLayer& layer = addLayer(component, fillMode, opacity, transX, transY);
    layer.outlineWidth = outlineWidth;
    return layer;
}

SVxTextLayer* CVxTextLayerDesc::layerAt(int index)
{
    if (index < 0 || index >= int(m_layers.size()))
        return nullptr;
    return &m_layers[std::size_t(index)];
}

void CVxTextLayerDesc::setLayerColor(int index, float red, float green, float blue)
{
    if (SVxTextLayer* layer = layerAt(index))
        layer->color = { red, green, blue, 1 };
}

void CVxTextLayerDesc::setLayerFixedColor(int index, bool fixed)
{
    if (SVxTextLayer* layer = layerAt(index))
        layer->fixedColor = fixed;
}

void CVxTextLayerDesc::setLayerUseSecondaryColor(int index, bool use)
{
    if (SVxTextLayer* layer = layerAt(index))
        layer->useSecondaryColor = use;
}

void CVxTextLayerDesc::setLayerGradient(int index, const std::vector<SVxGradientStop>& stops, float angle)
{
    SVxTextLayer* layer = layerAt(index);
    if (!layer)
        return;
    // The stops are copied first, so making them opaque leaves the caller's list as it was.
    layer->gradientStops = stops;
    for (SVxGradientStop& stop : layer->gradientStops)
        stop.color.alpha = 1;
    layer->gradientAngle = angle;
}

void CVxTextLayerDesc::setLayerSecondaryColor(int index, float red, float green, float blue, bool fixed)
{
    SVxTextLayer* layer = layerAt(index);
    if (!layer)
        return;
    layer->secondaryColor = { red, green, blue, 1 };
    layer->fixedSecondaryColor = fixed;
}

void CVxTextLayerDesc::setLayerBlur(int index, float radius, bool fast)
{
    SVxTextLayer* layer = layerAt(index);
    if (!layer)
        return;
    layer->blurRadius = radius;
    layer->useFastBlur = fast;
}

void CVxTextLayerDesc::setLayerEmboss(int index, float x, float y, float blurRadius)
{
    SVxTextLayer* layer = layerAt(index);
    if (!layer)
        return;
    layer->embossX = x;
    layer->embossY = y;
    layer->embossBlurRadius = blurRadius;
}

// The order of layers counts: the same layers stacked differently are not equal. The sizes must be
// compared before the loop, which indexes both lists.
bool CVxTextLayerDesc::equals(const CVxTextLayerDesc& other) const
{
    if (m_derivedFromStyle != other.m_derivedFromStyle || m_layers.size() != other.m_layers.size()
        || !(m_baseColor == other.m_baseColor) || m_adjustColor != other.m_adjustColor)
        return false;
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        if (!layersEqual(m_layers[i], other.m_layers[i]))
            return false;
    }
    return true;
}

// Combining depends on order, as equals does. The base colour is compared but not hashed, so
// descriptions that differ only in it collide.
std::uint64_t CVxTextLayerDesc::hash() const
{
    std::uint64_t h = VxFnvHash(m_derivedFromStyle);
    h = VxHashCombine(h, VxFnvHash(m_adjustColor));
    for (const SVxTextLayer& layer : m_layers)
        h = VxHashCombine(h, layerHash(layer));
    return h;
}

// An image fill can follow the text colour only through the emboss of a body: with embossX 2 the
// answer is true when the secondary colour is not fixed, and false when it is. Other fills are
// decided by fixedColor alone.
bool CVxTextLayerDesc::layerFollowsTextColor(const SVxTextLayer& layer)
{
    if (hasFixedColorFlag(layer.fillMode))
        return !layer.fixedColor;
    return layer.component == SVxTextLayer::Body && (layer.embossX > 0 || layer.embossY > 0)
        && !layer.fixedSecondaryColor;
}
