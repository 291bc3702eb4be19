#pragma once

#include "CVxLatin1String.h"
#include "CVxProjObject.h"
#include "CVxString.h"
#include "CVxAppFxInstance.h"
#include "SVxTemplateCaptionDesc.h"
#include "SVxTemplateFxDesc.h"
#include "VxTemplateProperties.h"

#include <cstdint>

// The captions, compound captions and stickers of a template made on a timeline, a track or a
// clip, which share their adders' shapes; null when the record's kind makes nothing or the owner
// refuses.

template <typename Caption, typename Owner>
CVxRefPtr<Caption> VxAddTemplateCaption(
    Owner& owner, const SVxTemplateCaptionDesc& record, std::int64_t inPoint, std::int64_t duration)
{
    CVxRefPtr<Caption> caption;
    if (record.defType == CVxLatin1String("style"))
        owner.addCaption(record.text, inPoint, duration, false, record.defStyleId, &caption);
    else if (record.defType == CVxLatin1String("modular"))
        owner.addModularCaption(record.text, inPoint, duration, &caption);
    return caption;
}

template <typename Caption, typename Owner>
CVxRefPtr<Caption> VxAddTemplateCompoundCaption(
    Owner& owner, const SVxTemplateCompoundCaptionDesc& record, std::int64_t inPoint, std::int64_t duration)
{
    CVxRefPtr<Caption> caption;
    owner.addCompoundCaption(inPoint, duration, record.defStyleId, &caption);
    return caption;
}

// customImage: the resolved file of a "custom" sticker.
template <typename Sticker, typename Owner>
CVxRefPtr<Sticker> VxAddTemplateSticker(Owner& owner, const SVxTemplateStickerDesc& record, std::int64_t inPoint,
    std::int64_t duration, const CVxString& customImage)
{
    CVxRefPtr<Sticker> sticker;
    if (record.defType == CVxLatin1String("general"))
        owner.addAnimatedSticker(inPoint, duration, record.defPackageId, false, false, CVxString(), &sticker);
    else if (record.defType == CVxLatin1String("custom") && !customImage.isEmpty())
        owner.addAnimatedSticker(inPoint, duration, record.defPackageId, false, true, customImage, &sticker);
    return sticker;
}

// What every level writes on such a filter: display name, replace id, best seek time, z value.
template <typename Filter, typename Record> void VxMarkTemplateFilter(Filter& filter, const Record& record)
{
    VxSetTemplateAttachment(filter, "ZVTemplate-DisplayName", record.displayName);
    VxSetTemplateAttachment(filter, "ZVTemplate-ReplaceId", record.replaceId);
    VxSetTemplateAttachment(filter, "ZVTemplate-BestSeekTime", CVxString::number(static_cast<long long>(record.bestSeekTime)));
    filter.setZValue(float(record.zValue));
}

// What a video effect of any level takes: display name, mask type, z value and, on its instance,
// intensity, region settings and parameters.
template <typename Fx> void VxApplyTemplateVideoFx(Fx& fx, const SVxTemplateFxDesc& record, const SVxTemplateDesc& desc)
{
    VxSetTemplateAttachment(fx, "ZVTemplate-DisplayName", record.displayName);
    VxSetTemplateAttachment(fx, "ZVTemplate-MaskType", record.maskType);
    fx.setZValue(float(record.zValue));
    VxApplyTemplateFxAttributes(*fx.effectInstance(), record, desc);
}

// Timeline and track filters also follow the clips beneath them or not.
template <typename Filter, typename Record> void VxMarkTemplateLaneFilter(Filter& filter, const Record& record)
{
    VxMarkTemplateFilter(filter, record);
    filter.setClipAffinityEnabled(record.clipAffinity);
}
