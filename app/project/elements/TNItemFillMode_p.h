#pragma once

// The "fillMode" attribute of the caption and sticker elements: how the item's scene fits the frame
// ("Letter Box" or "Stretch"), and so the scale at which its sizes and places are kept. It is
// written only for an item that does not fill by "Pan And Scan", as every item starts, and a
// document without it (every draft kept before it was written) reads as "Pan And Scan".

#include "CVxAppFxInstance.h"
#include "CVxProjAnimatedSticker.h"
#include "CVxProjCaption.h"
#include "CVxXmlStreamWriter.h"
#include "TNXmlText_p.h"

inline constexpr char kItemFillModeParam[] = "Fill Mode";

inline void writeItemFillMode(CVxXmlStreamWriter& writer, const CVxAppFxInstance* effect)
{
    if (!effect)
        return;
    const CVxString mode = effect->getMenuParam(kItemFillModeParam);
    if (mode != CVxString::fromLatin1("Pan And Scan"))
        writeAttribute(writer, "fillMode", mode.toQString());
}

// A text that names no other fill of the menu is "Pan And Scan" too.
inline CVxString itemFillModeOf(const CVxXmlStreamAttributes& attributes)
{
    const QStringView text = attributeText(attributes, "fillMode");
    for (const char* mode : { "Letter Box", "Stretch" }) {
        if (text == QLatin1String(mode))
            return CVxString::fromLatin1(mode);
    }
    return CVxString::fromLatin1("Pan And Scan");
}

// Whether the effect took another fill.
inline bool changeItemFillMode(CVxAppFxInstance* effect, const CVxString& mode)
{
    if (!effect || effect->getMenuParam(kItemFillModeParam) == mode)
        return false;
    effect->setMenuParam(kItemFillModeParam, mode);
    return true;
}

// Applied before anything kept at the fill's scale (a caption's style, sizes and places, a
// sticker's translation), so that those are read at the scale they were written at.
inline void applyItemFillMode(const CVxXmlStreamAttributes& attributes, CVxProjCaption* caption)
{
    if (caption && changeItemFillMode(caption->captionEffect().get(), itemFillModeOf(attributes)))
        caption->recomputeScaleFactor();
}

inline void applyItemFillMode(const CVxXmlStreamAttributes& attributes, CVxProjAnimatedSticker* sticker)
{
    if (sticker && changeItemFillMode(sticker->stickerEffect(), itemFillModeOf(attributes)))
        sticker->updateFillScaleFactor(sticker->videoResolution());
}
