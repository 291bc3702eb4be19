/*
 * Builds a render from XML in one forward pass of a stream reader. ParseComplexRenderDescription
 * finds the element and ParseComplexRenderElement reads it, turning each layer tag's attributes
 * into a layer through parseLayer. A layer's component is read first, then its fill mode, because
 * these decide which further attributes count; attributes that don't apply are passed over. Absent
 * attributes leave the fields as constructed, so the layer's and the render's own initial values
 * are the defaults. Margins are updated once all layers are in.
 */
#include "VxComplexRenderReader.h"

#include "CVxLatin1String.h"
#include "CVxXmlStreamReader.h"
#include "VxDescriptionValues.h"

#include <algorithm>
#include <utility>

namespace {

using SLayer = SVxComplexRenderLayer;

// An attribute counts only when present with a non-empty value.
class CAttributes {
public:
    explicit CAttributes(CVxXmlStreamAttributes attributes)
        : m_attributes(std::move(attributes))
    {
    }

    // Sets value even when the answer is false: it is then empty, which readFill relies on for
    // gradientColors.
    bool has(const char* name, CVxStringRef* value) const
    {
        *value = m_attributes.value(CVxLatin1String(name));
        return !value->isEmpty();
    }
    void readFloat(const char* name, float& field) const
    {
        CVxStringRef value;
        if (has(name, &value))
            field = value.toFloat();
    }
    void readBool(const char* name, bool& field) const
    {
        CVxStringRef value;
        if (has(name, &value))
            field = ParseBooleanString(value);
    }
    void readColor(const char* name, SVxColor& field, bool opaque) const
    {
        CVxStringRef value;
        if (!has(name, &value))
            return;
        // With opaque set the fourth number is dropped: "0.2,0.4,0.6,0.5" gets alpha 1, otherwise
        // alpha 0.5. Layer colours are read as opaque; baseColor keeps its alpha.
        const CVxVector4D v = ParseFloat4String(value);
        field = { v.x, v.y, v.z, opaque ? 1.0f : v.w };
    }
    // The index of the value in the list of words, or fallback for another word.
    template <std::size_t N>
    void readWord(const char* name, const char* const (&words)[N], std::int32_t& field, std::int32_t fallback) const
    {
        CVxStringRef value;
        if (!has(name, &value))
            return;
        // Set before the search, so an unknown word gives the fallback, while an absent attribute
        // has already returned and keeps the field. The index is stored as the enum value, so the
        // order of a word table must follow the enumerators.
        field = fallback;
        for (std::size_t i = 0; i < N; ++i) {
            if (value == CVxLatin1String(words[i]))
                field = std::int32_t(i);
        }
    }

private:
    CVxXmlStreamAttributes m_attributes;
};

std::vector<SVxGradientStop> defaultGradient()
{
    return { { { 0, 0, 0, 1 }, 0 }, { { 1, 1, 1, 1 }, 1 } };
}

std::vector<SVxGradientStop> parseGradient(const CVxStringRef& text)
{
    // Only an empty text gives the default black-to-white gradient. A text of separators alone,
    // such as "|", has no parts and gives no stops.
    if (text.isEmpty())
        return defaultGradient();
    const std::vector<CVxStringRef> parts = text.split(CVxChar('|'), CVxString::DropEmpty);
    std::vector<SVxGradientStop> stops;
    // Parts come in pairs of colour and position: "1,0,0|0|0,0,1|1" is red at 0 and blue at 1. A
    // last part without a partner is ignored, and the form i + 1 < size also holds for no parts,
    // where size - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const CVxVector4D color = ParseFloat4String(parts[i]);
        stops.push_back({ { color.x, color.y, color.z, 1 }, parts[i + 1].toFloat() });
    }
    return stops;
}

std::int32_t loopModeOf(const CVxStringRef& word)
{
    static const struct {
        const char* word;
        std::int32_t mode;
    } kModes[] = { { "repeat", SLayer::RepeatLoop }, { "mirror", SLayer::MirrorLoop },
        { "repeatLastFrame", SLayer::RepeatLastFrame }, { "none", SLayer::NoLoop } };
    for (const auto& mode : kModes) {
        if (word == CVxLatin1String(mode.word))
            return mode.mode;
    }
    return SLayer::DefaultLoop;
}

void parseImages(const CVxStringRef& text, SLayer& layer)
{
    for (const CVxStringRef& entry : text.split(CVxChar(','), CVxString::DropEmpty)) {
        // The three image lists grow together in every branch, so one index describes one image. A
        // plain entry starts at frame 0 with the default loop.
        if (entry.indexOf(CVxLatin1String(".caf")) < 0) {
            layer.images.push_back(entry.toString());
            layer.imageStartFrames.push_back(0);
            layer.imageLoopModes.push_back(SLayer::DefaultLoop);
            continue;
        }
        const std::vector<CVxStringRef> parts = entry.split(CVxChar('|'), CVxString::DropEmpty);
        // Such an entry needs a name, a start frame and a loop word: "a.caf|5|mirror" starts at 5
        // and mirrors. Any other number of parts still adds an entry, with an empty name, so the
        // lists stay aligned.
        const bool complete = parts.size() == 3;
        layer.images.push_back(complete ? parts[0].toString() : CVxString());
        layer.imageStartFrames.push_back(complete ? parts[1].toInt(nullptr, 10) : 0);
        layer.imageLoopModes.push_back(complete ? loopModeOf(parts[2]) : std::int32_t(SLayer::DefaultLoop));
    }
}

void parseMasks(const CVxStringRef& text, SLayer& layer)
{
    for (const CVxStringRef& entry : text.split(CVxChar(','), CVxString::DropEmpty))
        layer.masks.push_back(entry.toString());
}

void readFill(const CAttributes& a, SLayer& layer)
{
    static const char* const kFillModes[] = { "color", "gradient", "image", "mask" };
    // A solid body-and-outline layer ignores the attribute and keeps the fill mode it was
    // constructed with.
    if (layer.component != SLayer::SolidBodyAndOutline)
        a.readWord("fillMode", kFillModes, layer.fillMode, SLayer::ColorFill);
    const std::int32_t fill = layer.fillMode;
    if (fill == SLayer::ColorFill || fill == SLayer::MaskFill)
        a.readColor("color", layer.color, true);
    CVxStringRef value;
    if (fill == SLayer::GradientFill) {
        // The result is not needed: an absent attribute leaves value empty, and parseGradient then
        // answers the default gradient.
        a.has("gradientColors", &value);
        layer.gradientStops = parseGradient(value);
        a.readFloat("gradientAngle", layer.gradientAngle);
    }
    if (fill == SLayer::ImageFill && a.has("images", &value))
        parseImages(value, layer);
    if (fill == SLayer::MaskFill && a.has("masks", &value))
        parseMasks(value, layer);
    if (fill != SLayer::ImageFill)
        a.readBool("fixedColor", layer.fixedColor);
}

void readBodyDetails(const CAttributes& a, SLayer& layer)
{
    if (layer.component == SLayer::Body) {
        a.readFloat("innerOutlineWidth", layer.innerOutlineWidth);
        // Clamped before the test below, so a width of -2 becomes 0 and still lets the body be
        // embossed.
        layer.innerOutlineWidth = std::max(0.0f, layer.innerOutlineWidth);
    }
    // An inner outline rules out embossing: with a width above 0 the emboss attributes are not
    // read at all.
    const bool mayEmboss = layer.component == SLayer::Body && layer.innerOutlineWidth == 0;
    if (mayEmboss) {
        a.readFloat("embossX", layer.embossX);
        a.readFloat("embossY", layer.embossY);
    }
    // One offset other than 0 is enough. Without it the blur radius and, for a plain body, the
    // secondary colour are ignored.
    const bool embossed = mayEmboss && (layer.embossX != 0 || layer.embossY != 0);
    if (embossed)
        a.readFloat("embossBlurRadius", layer.embossBlurRadius);
    if (layer.component == SLayer::SolidBodyAndOutline || embossed) {
        a.readColor("secondaryColor", layer.secondaryColor, true);
        a.readBool("fixedSecondaryColor", layer.fixedSecondaryColor);
    }
}

SLayer parseLayer(const CAttributes& a)
{
    static const char* const kComponents[] = { "body", "outline", "bodyAndOutline", "solidBodyAndOutline" };
    SLayer layer;
    // Must come first, since the steps below and both helpers branch on the component.
    a.readWord("component", kComponents, layer.component, SLayer::Body);
    const bool solid = layer.component == SLayer::SolidBodyAndOutline;
    if (layer.component != SLayer::Body) {
        a.readFloat("outlineWidth", layer.outlineWidth);
        layer.outlineWidth = std::max(0.0f, layer.outlineWidth);
    }
    readFill(a, layer);
    // Solid layers take neither blur nor opacity from the XML and keep the initial values.
    if (!solid) {
        a.readFloat("blurRadius", layer.blurRadius);
        layer.blurRadius = std::max(0.0f, layer.blurRadius);
        a.readBool("useFastBlur", layer.useFastBlur);
    }
    readBodyDetails(a, layer);
    a.readFloat("transX", layer.transX);
    a.readFloat("transY", layer.transY);
    if (!solid) {
        a.readFloat("opacity", layer.opacity);
        layer.opacity = std::clamp(layer.opacity, 0.0f, 1.0f);
    }
    return layer;
}

} // namespace

CVxRefPtr<CVxStoryboardCaptionComplexRender> ParseComplexRenderElement(CVxXmlStreamReader& reader)
{
    CVxRefPtr<CVxStoryboardCaptionComplexRender> render(new CVxStoryboardCaptionComplexRender);
    // Taken before the loop, because readNext moves the reader off the start tag that holds them.
    const CAttributes attributes(reader.attributes());
    attributes.readColor("baseColor", render->baseColor, false);
    attributes.readBool("adjustColor", render->adjustColor);
    attributes.readFloat("refFontHeight", render->refFontHeight);
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType token = reader.readNext();
        // A complexRender nested in this one is skipped whole below, so the first end tag of that
        // name is this element's own. The end tags of layers pass through without effect, which is
        // what lets nested layers be found.
        if (token == CVxXmlStreamReader::EndElement && reader.name() == CVxLatin1String("complexRender"))
            break;
        if (token != CVxXmlStreamReader::StartElement)
            continue;
        // Layers nested in layers count too; anything else is skipped with what it holds.
        if (reader.name() == CVxLatin1String("layer"))
            render->layers.push_back(parseLayer(CAttributes(reader.attributes())));
        else
            reader.skipCurrentElement();
    }
    // Reached after an XML error too, so a partly read render also has its margins updated.
    render->updateMargins();
    return render;
}

CVxRefPtr<CVxStoryboardCaptionComplexRender> ParseComplexRenderDescription(const CVxString& xml)
{
    CVxXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement)
            continue;
        if (reader.name() == CVxLatin1String("complexRender"))
            return ParseComplexRenderElement(reader);
        reader.skipCurrentElement();
    }
    return nullptr;
}

CVxString ExtractComplexRenderXml(const CVxString& text)
{
    const int start = text.indexOf(CVxLatin1String("<complexRender"));
    if (start < 0)
        return CVxString();
    static const CVxLatin1String kClosing("</complexRender>");
    // Searched from the opening tag, so a closing tag before it can't match. With the opening tag
    // at 2 and the closing tag of 16 characters at 17, the length taken is 17 + 16 - 2 = 31.
    const int end = text.indexOf(kClosing, start);
    if (end < 0)
        return CVxString();
    return text.mid(start, end + kClosing.size() - start);
}
