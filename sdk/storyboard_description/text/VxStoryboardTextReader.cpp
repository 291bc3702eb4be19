#include "VxStoryboardTextReader.h"

#include "CVxMessageLogger.h"
#include "CVxStoryboardTextDesc.h"
#include "VxComplexRenderFactory.h"
#include "VxStoryboardAttributes_p.h"
#include "VxStoryboardReaderSteps_p.h"

#include <algorithm>

namespace {

bool isPresent(const CVxXmlStreamAttributes& attributes, const char* name)
{
    return !VxAttribute(attributes, name).isNull();
}

void readFloatIfPresent(const CVxXmlStreamAttributes& attributes, const char* name, float& field)
{
    const CVxStringRef value = VxAttribute(attributes, name);
    if (!value.isNull())
        field = value.toFloat();
}

void readNonNegativeIfPresent(const CVxXmlStreamAttributes& attributes, const char* name, float& field)
{
    readFloatIfPresent(attributes, name, field);
    field = std::max(field, 0.0f);
}

void readBoolIfPresent(const CVxXmlStreamAttributes& attributes, const char* name, bool& field)
{
    const CVxStringRef value = VxAttribute(attributes, name);
    if (!value.isNull())
        field = ParseBooleanString(value);
}

void readColorIfPresent(const CVxXmlStreamAttributes& attributes, const char* name, SVxColor& field)
{
    const CVxStringRef value = VxAttribute(attributes, name);
    if (value.isNull())
        return;
    const CVxVector4D rgba = ParseFloat4String(value);
    field = { rgba.x, rgba.y, rgba.z, rgba.w };
}

// Sets field to the value paired with the attribute's word when the attribute names one of them.
template <std::size_t N>
void readWord(const CVxXmlStreamAttributes& attributes, const char* name, const char* const (&words)[N],
    const int (&values)[N], std::int32_t& field)
{
    const CVxStringRef value = VxAttribute(attributes, name);
    for (std::size_t i = 0; i < N; ++i) {
        if (value == CVxLatin1String(words[i])) {
            field = values[i];
            return;
        }
    }
}

const char* const kHorizontalWords[] = { "left", "center", "right" };
const int kHorizontalAlignments[] = { VxTextAlignLeft, VxTextAlignCenter, VxTextAlignRight };

void readFrame(CVxStoryboardTextDesc& text, const CVxXmlStreamAttributes& attributes)
{
    readFloatIfPresent(attributes, "frameLeft", text.frameLeft);
    readFloatIfPresent(attributes, "frameRight", text.frameRight);
    readFloatIfPresent(attributes, "frameBottom", text.frameBottom);
    readFloatIfPresent(attributes, "frameTop", text.frameTop);
    readFloatIfPresent(attributes, "textFrameLeft", text.textFrameLeft);
    readFloatIfPresent(attributes, "textFrameRight", text.textFrameRight);
    readFloatIfPresent(attributes, "textFrameBottom", text.textFrameBottom);
    readFloatIfPresent(attributes, "textFrameTop", text.textFrameTop);
    static const char* const words[] = { "top", "bottom", "vcenter" };
    static const int values[] = { VxTextAlignTop, VxTextAlignBottom, VxTextAlignVCenter };
    readWord(attributes, "textVertAlign", words, values, text.textVertAlign);
}

void readAnchor(CVxStoryboardTextDesc& text, const CVxXmlStreamAttributes& attributes)
{
    text.posX = VxAttribute(attributes, "posX").toFloat();
    text.posY = VxAttribute(attributes, "posY").toFloat();
    static const char* const horizontal[] = { "left", "right", "center" };
    static const char* const vertical[] = { "bottom", "top", "center" };
    static const int values[] = { 1, 2, 0 };
    readWord(attributes, "alignX", horizontal, values, text.alignX);
    readWord(attributes, "alignY", vertical, values, text.alignY);
}

std::int32_t weightOf(const CVxXmlStreamAttributes& attributes)
{
    const CVxStringRef weight = VxAttribute(attributes, "weight");
    if (weight.isNull())
        return ParseBooleanString(VxAttribute(attributes, "bold")) ? 75 : 50;
    static const struct {
        int below;
        std::int32_t weight;
    } steps[]
        = { { 150, 0 }, { 250, 12 }, { 350, 25 }, { 450, 50 }, { 550, 57 }, { 650, 63 }, { 750, 75 }, { 850, 81 } };
    const int value = weight.toInt();
    for (const auto& step : steps) {
        if (value < step.below)
            return step.weight;
    }
    return 87;
}

void readFont(CVxStoryboardTextDesc& text, const CVxXmlStreamAttributes& attributes)
{
    text.verticalLayout = ParseBooleanString(VxAttribute(attributes, "verticalLayout"));
    readWord(attributes, "textAlign", kHorizontalWords, kHorizontalAlignments, text.textAlign);
    text.innerTextAlign = text.textAlign;
    readWord(attributes, "innerTextAlign", kHorizontalWords, kHorizontalAlignments, text.innerTextAlign);
    text.weight = weightOf(attributes);
    text.italic = ParseBooleanString(VxAttribute(attributes, "italic"));
    text.underline = ParseBooleanString(VxAttribute(attributes, "underline"));
    if (isPresent(attributes, "letterSpacingType"))
        text.letterSpacingType = VxAttribute(attributes, "letterSpacingType") == CVxLatin1String("absolute") ? 1 : 0;
    if (isPresent(attributes, "letterSpacing"))
        text.letterSpacing = VxAttribute(attributes, "letterSpacing").toFloat();
    else
        text.letterSpacing = text.letterSpacingType == 0 ? 100 : 0;
    readFloatIfPresent(attributes, "lineSpacing", text.lineSpacing);
}

void readLook(CVxStoryboardTextDesc& text, const CVxXmlStreamAttributes& attributes)
{
    readColorIfPresent(attributes, "color", text.color);
    readBoolIfPresent(attributes, "textColorExplicitlySet", text.textColorExplicitlySet);
    text.drawShadow = ParseBooleanString(VxAttribute(attributes, "drawShadow"));
    if (text.drawShadow) {
        readColorIfPresent(attributes, "shadowColor", text.shadowColor);
        readFloatIfPresent(attributes, "shadowOffsetX", text.shadowOffsetX);
        readFloatIfPresent(attributes, "shadowOffsetY", text.shadowOffsetY);
        readFloatIfPresent(attributes, "shadowFeather", text.shadowFeather);
    }
    text.drawOutline = ParseBooleanString(VxAttribute(attributes, "drawOutline"));
    readFloatIfPresent(attributes, "outlineWidth", text.outlineWidth);
    readColorIfPresent(attributes, "outlineColor", text.outlineColor);
    readBoolIfPresent(attributes, "outlineColorExplicitlySet", text.outlineColorExplicitlySet);
    readColorIfPresent(attributes, "secondaryOutlineColor", text.secondaryOutlineColor);
    readColorIfPresent(attributes, "backgroundColor", text.backgroundColor);
    readNonNegativeIfPresent(attributes, "backgroundRadius", text.backgroundRadius);
    readNonNegativeIfPresent(attributes, "paddingFontSizeRatio", text.paddingFontSizeRatio);
}

void readImages(CVxStoryboardTextDesc& text, const CVxXmlStreamAttributes& attributes)
{
    text.patternImage = VxAttribute(attributes, "patternImage").toString();
    for (const CVxStringRef& image : VxAttribute(attributes, "glyphBGImages").split(CVxChar(','), CVxString::DropEmpty))
        text.glyphBGImages.push_back(image.toString());
    text.glyphBGImagesUseCharAnimation = ParseBooleanString(VxAttribute(attributes, "glyphBGImagesUseCharAnimation"));
    readNonNegativeIfPresent(attributes, "glyphBGImageScale", text.glyphBGImageScale);
}

void readKaraoke(CVxStoryboardTextDesc& text, const CVxXmlStreamAttributes& attributes)
{
    text.karaokeMode = CVxStoryboardTextDesc::NoKaraoke;
    if (!ParseBooleanString(VxAttribute(attributes, "hasKaraoke")))
        return;
    text.karaokeMode = CVxStoryboardTextDesc::Karaoke;
    static const char* const words[] = { "opaqueFill", "renderOnLastLayer" };
    static const int values[] = { CVxStoryboardTextDesc::OpaqueFill, CVxStoryboardTextDesc::RenderOnLastLayer };
    readWord(attributes, "karaokeMode", words, values, text.karaokeMode);
}

} // namespace

void ParseStoryboardTextDesc(CVxStoryboardTrack& track, CVxXmlStreamReader& reader)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    auto text = std::make_unique<CVxStoryboardTextDesc>();
    text->disableElegantTextHeight = ParseBooleanString(VxAttribute(attributes, "disableElegantTextHeight"));
    text->useTypographicConstraint = ParseBooleanString(VxAttribute(attributes, "useTypographicConstraint"));
    text->frameCaption = ParseBooleanString(VxAttribute(attributes, "frameCaption"));
    text->fontFamily = VxAttribute(attributes, "fontFamily").toString();
    if (text->frameCaption)
        readFrame(*text, attributes);
    else
        readAnchor(*text, attributes);
    readFont(*text, attributes);
    readLook(*text, attributes);
    readImages(*text, attributes);
    text->charAnimation = ParseBooleanString(VxAttribute(attributes, "charAnimation"));
    readColorIfPresent(attributes, "secondaryColor", text->secondaryColor);
    readKaraoke(*text, attributes);
    track.textDesc = std::move(text);
}

void FinishStoryboardTextDesc(CVxStoryboardTrack& track)
{
    CVxStoryboardTextDesc& text = *track.textDesc;
    // Without a height the caption engine would divide by a font size of 0.
    if (text.fontSize <= 0)
        CVxMessageLogger().error("Text track without a height is neither laid out nor drawn!");
    if (text.complexRender) {
        text.complexRender = PrepareComplexRender(text.complexRender.get(), float(text.fontSize));
        return;
    }
    SVxCaptionRenderStyle style;
    style.textColor = text.color;
    style.drawOutline = text.drawOutline;
    style.outlineWidth = text.outlineWidth;
    style.outlineColor = text.outlineColor;
    style.fillImage = text.patternImage;
    text.complexRender = CreateDefaultComplexRender(style);
}
