#include "CTNItemTransform.h"

#include "CVxProjAnimatedSticker.h"
#include "CVxProjCaption.h"
#include "CVxProjCompoundCaption.h"

#include <cstring>

CTNItemTransform::SParam::SParam(CVxAppFxInstance* instance, const char* param, double pivotValue, double newValue)
    : kept(instance, param)
    , pivot(pivotValue)
    , newItemValue(newValue)
{
}

CTNItemTransform::CTNItemTransform(const CVxProjCaption& caption)
{
    CVxAppFxInstance* effect = caption.captionEffect().get();
    if (effect)
        keepCaptionItem(effect, effect->getBoolParam("Caption Ref Image Center"));
}

// Every item carries the group's transform alike; the group turns about its anchor.
CTNItemTransform::CTNItemTransform(const CVxProjCompoundCaption& compound)
{
    for (const SVxCompoundCaptionItem& member : compound.items()) {
        if (member.effect)
            keepCaptionItem(member.effect.get(), false);
    }
}

// A sticker's point p goes to t + R S p.
CTNItemTransform::CTNItemTransform(const CVxProjAnimatedSticker& sticker)
{
    CVxAppFxInstance* effect = sticker.stickerEffect();
    if (!effect)
        return;
    m_params.emplace_back(effect, "Sticker Scale", 0.0, 1.0);
    m_params.emplace_back(effect, "Sticker TransX", 0.0, 0.0);
    m_params.emplace_back(effect, "Sticker TransY", 0.0, 0.0);
}

void CTNItemTransform::writeScaled(double k) const
{
    for (const SParam& param : m_params)
        param.writeScaled(k);
}

double CTNItemTransform::newItemValueScaled(const char* name, double k) const
{
    for (const SParam& param : m_params) {
        if (std::strcmp(param.kept.name(), name) == 0)
            return param.mapped(k, param.newItemValue);
    }
    return 0;
}

// The transform of a caption item as the caption maps it: a point p of its text goes to
// t + a + R S (p - a), or t + R S (p - a) when it refers to the picture's centre, in scene units that
// the item's factor turns into the frame's pixels.
void CTNItemTransform::keepCaptionItem(CVxAppFxInstance* effect, bool refImageCenter)
{
    m_params.emplace_back(effect, "Caption ScaleX", 0.0, 1.0);
    m_params.emplace_back(effect, "Caption ScaleY", 0.0, 1.0);
    const double anchorX = refImageCenter ? 0.0 : effect->getFloatParam("Caption AnchorX");
    const double anchorY = refImageCenter ? 0.0 : effect->getFloatParam("Caption AnchorY");
    m_params.emplace_back(effect, "Caption TransX", anchorX, 0.0);
    m_params.emplace_back(effect, "Caption TransY", anchorY, 0.0);
}
