// Applying a caption style while keeping what the user changed, and re-applying the current one.
#include "CVxProjCaption.h"

#include "CVxMessageLogger.h"
#include "EVxCaptionStyleChange.h"
#include "VxCaptionDuration.h"
#include "VxDescriptionValues.h"
#include "VxFontWeight.h"
#include "VxTextTrackDescReader.h"
#include "VxTextTrackStyle.h"
#include "VxTextTrackTag.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// The outline is written as a unit, so any one of these bits brings back all of the user's outline
// fields. The shadow group below works the same way.
constexpr std::uint32_t kOutlineBits
    = VxCaptionChangedDrawOutline | VxCaptionChangedOutlineColor | VxCaptionChangedOutlineWidth;
constexpr std::uint32_t kShadowBits = VxCaptionChangedDrawShadow | VxCaptionChangedShadowColor
    | VxCaptionChangedShadowOffset | VxCaptionChangedShadowFeather;
// Every property but the text colour, which the guard treats on its own.
constexpr std::uint32_t kAllButTextColor = 0x7FFFFFF & ~std::uint32_t(VxCaptionChangedTextColor);

CVxString latin1(const char* text)
{
    return CVxString::fromLatin1(text);
}

CVxString flagText(bool value)
{
    return latin1(value ? "1" : "0");
}

// Six significant digits hide the float's conversion noise: 0.1f is written as 0.1, not
// 0.10000000149.
CVxString numberText(float value)
{
    return CVxString::number(double(value), 'g', 6);
}

CVxString colorText(const SVxColor& color)
{
    const float components[4] = { color.red, color.green, color.blue, color.alpha };
    return FormatFloat4String(components);
}

} // namespace

// Saves the change mask, then marks everything as changed by the user so that re-applying a style
// keeps all present values. A text colour the user did not set stays unmarked if the render
// adjusts colours: the render may then recolour the text, and the present colour is saved for the
// destructor.
CVxCaptionStyleChangeGuard::CVxCaptionStyleChangeGuard(CVxProjCaption& caption)
    : m_caption(caption)
{
    std::uint32_t& mask = caption.m_styleChangeMask;
    caption.m_maskStack.push_back(mask);
    const bool colorKept = (mask & VxCaptionChangedTextColor) != 0;
    mask |= kAllButTextColor;
    if (colorKept)
        return;
    const auto& render = caption.m_styleInfo.complexRender;
    if (render && render->adjustColor)
        m_savedTextColor = caption.m_textColor;
    else
        mask |= VxCaptionChangedTextColor;
}

// Puts the saved mask back, discarding marks made in between. The stack lets guards nest, provided
// they end in reverse order, as scoped objects do.
CVxCaptionStyleChangeGuard::~CVxCaptionStyleChangeGuard()
{
    m_caption.m_styleChangeMask = m_caption.m_maskStack.back();
    m_caption.m_maskStack.pop_back();
    if (m_savedTextColor)
        m_caption.m_textColor = *m_savedTextColor;
}

bool CVxProjCaption::applyCaptionStyle(const CVxString& packageId, bool keepChanges)
{
    if (m_isModular) {
        CVxMessageLogger().warning() << "You can't apply caption style to a modular caption!";
        return false;
    }
    return applyCaptionStylePackage(packageId, keepChanges);
}

bool CVxProjCaption::applyCaptionStylePackage(const CVxString& packageId, bool keepChanges)
{
    if (!m_effect)
        return false;
    CVxString styleDescription;
    CVxString resourceFolder;
    std::int32_t styleKind = 1;
    if (!resolveCaptionStyle(packageId, &styleDescription, &resourceFolder, &styleKind)) {
        CVxMessageLogger().error() << "Invalid caption style package id " << packageId;
        return false;
    }
    // The package id is passed on only for style kind 1; for other kinds the caption records an
    // empty id.
    return applyCaptionStyleDescription(
        styleKind, styleKind == 1 ? packageId : CVxString(), styleDescription, resourceFolder, keepChanges);
}

void CVxProjCaption::reapplyCaptionStyle()
{
    if (!m_effect)
        return;
    // Must be a named local: it has to live until the style has been applied, and its destructor
    // then restores the mask.
    CVxCaptionStyleChangeGuard guard(*this);
    if (m_isModular)
        rebuildModularDescription(m_packages);
    else
        applyCaptionStylePackage(m_captionStylePackageId, true);
}

void CVxProjCaption::changeTextColor(const std::optional<SVxColor>& color, bool markOnly)
{
    if (!m_effect)
        return;
    if (color) {
        setTextColor(*color);
        return;
    }
    // Without a colour the user's claim is withdrawn. markOnly keeps the visible colour and clears
    // the flag; otherwise the style is applied again below, which sets m_textColor from the
    // description or the render.
    m_styleChangeMask &= ~std::uint32_t(VxCaptionChangedTextColor);
    if (markOnly) {
        storeDescription(setTextTrackColorExplicitlySet(description(), false));
        return;
    }
    m_textColor = SVxColor { 0, 0, 0, 0 };
    if (m_isModular)
        rebuildModularDescription(m_packages);
    else
        applyCaptionStylePackage(m_captionStylePackageId, true);
}

// Lists attributes for the properties the user changed, with the caption's present values. It
// reads m_styleInfo, so it must run before the new style is read into it; newDescription serves
// only to choose the alignment attribute.
std::vector<std::pair<CVxString, CVxString>> CVxProjCaption::styleOverrides(const CVxString& newDescription) const
{
    const std::uint32_t mask = m_styleChangeMask;
    std::vector<std::pair<CVxString, CVxString>> overrides;
    const auto add = [&](std::uint32_t bit, const char* name, const CVxString& value) {
        if (mask & bit)
            overrides.emplace_back(latin1(name), value);
    };
    add(VxCaptionChangedVerticalLayout, "verticalLayout", flagText(m_styleInfo.verticalLayout));
    if (mask & VxCaptionChangedAlignment) {
        SVxTextTrackDesc incoming;
        readTextTrackDesc(newDescription, incoming);
        // The attribute's name depends on the incoming style and its value on the present one. A
        // user's alignment therefore carries over between styles that lock the outer alignment and
        // styles that do not.
        const bool incomingLocked = incoming.lockTextAlign && incoming.frameCaption;
        overrides.emplace_back(latin1(incomingLocked ? "innerTextAlign" : "textAlign"),
            alignmentWord(alignmentLocked() ? m_styleInfo.innerTextAlign : m_styleInfo.textAlign));
    }
    add(VxCaptionChangedWeight, "weight", CVxString::number(VxQtWeightToCssWeight(m_styleInfo.weight)));
    add(VxCaptionChangedItalic, "italic", flagText(m_styleInfo.italic));
    add(VxCaptionChangedUnderline, "underline", flagText(m_styleInfo.underline));
    add(VxCaptionChangedLetterSpacingType, "letterSpacingType", letterSpacingTypeWord(isLetterSpacingAbsolute()));
    add(VxCaptionChangedLetterSpacing, "letterSpacing", numberText(m_styleInfo.letterSpacing));
    add(VxCaptionChangedLineSpacing, "lineSpacing", numberText(m_styleInfo.lineSpacing));
    add(VxCaptionChangedTextColor, "color", colorText(m_textColor));
    add(VxCaptionChangedBackgroundColor, "backgroundColor", colorText(m_backgroundColor));
    add(VxCaptionChangedBackgroundRadius, "backgroundRadius", numberText(m_backgroundRadius));
    add(VxCaptionChangedFont, "fontFamily", m_styleInfo.fontFamily);
    add(VxCaptionChangedElegantTextHeight, "disableElegantTextHeight", flagText(m_styleInfo.disableElegantTextHeight));
    add(VxCaptionChangedSecondaryColor, "secondaryColor", colorText(m_secondaryColor));
    add(VxCaptionChangedFontSize, "height", numberText(m_styleInfo.height));
    return overrides;
}

// Measures the old state, stores the new description, lays the user's changes over it, reads the
// fields back and finally corrects size and position. The order matters throughout, since the
// fields describe the old style until they are read again.
bool CVxProjCaption::applyCaptionStyleDescription(std::int32_t styleKind, const CVxString& packageId,
    const CVxString& styleDescription, const CVxString& resourceFolder, bool keepChanges)
{
    if (!m_effect)
        return false;
    const std::uint32_t mask = m_styleChangeMask;
    const bool keepCenter = !m_isPanoramic && (mask & VxCaptionChangedTranslation);
    // Measured now, with the old scale factor saved next to it, because both are replaced below.
    const SVxRectF oldBox = keepCenter ? staticBoundingBox(VxCaptionBoundsFrame) : SVxRectF {};
    const float oldScaleFactor = m_scaleFactor;
    // The apparent font height is the scale's magnitude times the height: a ScaleY of -1.5 at
    // height 40 gives 60. keepApparentSize() compares the new style with it.
    if (!m_styleInfo.frameCaption && m_styleInfo.height != 0)
        m_styleFontHeight = std::fabs(float(m_effect->getFloatParam("Caption ScaleY"))) * m_styleInfo.height;

    CVxString text = changeCaptionDescriptionDuration(setTextTrackSource(styleDescription, m_text), getDurationMs());
    storeDescription(text);
    m_effect->setStringParam("Resource Dir", resourceFolder);
    // Must precede keptSpans() and writeSpanList(), which look up internal renders in this map.
    VxCollectComplexRenders(text, m_complexRenders);

    const bool keepSpans = keepChanges && (mask & VxCaptionChangedComplexRender);
    const std::vector<SVxCaptionTextSpan> kept = keepSpans ? keptSpans() : std::vector<SVxCaptionTextSpan>();
    if (keepChanges) {
        const auto overrides = styleOverrides(text);
        if (!overrides.empty())
            storeDescription(setTextTrackAttributeList(text, overrides));
        // Outline and shadow are written from the fields, so this has to happen before
        // readBackStyle() fills those with the stored values. Each writer starts from
        // description(), which already includes the overrides stored above.
        if (mask & kOutlineBits)
            writeOutline();
        if (mask & VxCaptionChangedSecondaryOutlineColor)
            storeDescription(setTextTrackSecondaryOutlineColor(description(), m_secondaryOutlineColor));
        if (mask & kShadowBits)
            writeShadow();
    }
    // A modular description already contains its renderer; an ordinary one gets it here.
    if (!m_isModular && !m_packages.renderer.isEmpty())
        storeDescription(applyRendererToDescription(description(), resourceFolder, m_packages.renderer));
    text = setTextTrackColorExplicitlySet(description(), isTextColorChanged());
    if (keepChanges && (mask & VxCaptionChangedFontSize))
        text = setTextTrackHeight(text, m_styleInfo.height);
    if (keepChanges && (mask & VxCaptionChangedPadding))
        text = setTextTrackPaddingFontSizeRatio(text, m_styleInfo.paddingFontSizeRatio);
    storeDescription(text);

    // From here on m_styleInfo describes the new style, so whatever had to be kept from the old
    // one has been taken by now.
    readTextTrackDesc(text, m_styleInfo);
    const auto& render = m_styleInfo.complexRender;
    // The description's colour counts when the user set it or the render does not adjust colours.
    // Otherwise the render's base colour is taken and written back, so the field and the
    // description agree.
    if ((keepChanges && (mask & VxCaptionChangedTextColor)) || !render || !render->adjustColor) {
        m_textColor = getTextTrackColor(text);
    } else {
        m_textColor = render->baseColor;
        storeDescription(setTextTrackColor(text, m_textColor));
    }
    keepApparentSize();
    parseFrameBounding();
    // The kept spans go into both the field and the description, since the layout uses one and
    // later reads start from the other.
    if (keepSpans) {
        m_styleInfo.spans = kept;
        storeDescription(writeSpanList(description(), resourceFolder, kept));
    }
    readBackStyle();
    recomputeScaleFactor();
    // After the fields are read back, because the layout measures with the outline's width and may
    // run at once.
    invalidateLayout();
    if (!m_isPanoramic) {
        // A position-sensitive style starts from a neutral transform. Otherwise a caption the user
        // has moved keeps its centre, one axis at a time; this needs the new size and scale
        // factor, so it comes after them.
        if (m_styleInfo.posSensitive) {
            resetTransform();
        } else if (keepCenter) {
            keepBoxCenter(0, oldBox, oldScaleFactor);
            keepBoxCenter(1, oldBox, oldScaleFactor);
        }
    }
    updateCaptionScaleFactor();
    m_styleKind = styleKind;
    m_captionStylePackageId = packageId;
    return true;
}

// Keeps the text as large as it looked before the style changed, for free, non-panoramic captions
// whose font size or scale the user changed. A recorded height of 0 means there is nothing to
// compare with.
void CVxProjCaption::keepApparentSize()
{
    if (!(m_styleChangeMask & (VxCaptionChangedFontSize | VxCaptionChangedScale)) || m_styleInfo.frameCaption
        || m_styleFontHeight == 0 || m_isPanoramic)
        return;
    const float height = std::fabs(float(m_effect->getFloatParam("Caption ScaleY"))) * m_styleInfo.height;
    // A zero scale has no apparent size to keep.
    if (height > 0 && std::fabs(height - m_styleFontHeight) > 0.5f) {
        // With 60 before and 1.5 times 30, or 45, now, both axes are multiplied by 1.333, so
        // ScaleY becomes 2 and the height 60 again. Differences up to half a unit are left alone.
        multiplyScaleParam(0, m_styleFontHeight / height);
        multiplyScaleParam(1, m_styleFontHeight / height);
    }
}

// Brings the colour, outline and shadow fields in line with the stored description, whether a
// value came from the style or from the user.
void CVxProjCaption::readBackStyle()
{
    const CVxString text = description();
    m_secondaryColor = getTextTrackSecondaryColor(text);
    m_backgroundColor = getTextTrackBackgroundColor(text);
    m_backgroundRadius = getTextTrackBackgroundRadius(text);
    getTextTrackOutline(text, &m_drawOutline, &m_outlineColor, &m_outlineWidth);
    getTextTrackSecondaryOutlineColor(text, &m_secondaryOutlineColor);
    getTextTrackShadow(text, &m_drawShadow, &m_shadowColor, &m_shadowOffsetX, &m_shadowOffsetY, &m_shadowFeather);
}

// Keyframes are removed before the neutral values are set, so no animated scale, rotation or
// position remains. The effect must exist.
void CVxProjCaption::resetTransform()
{
    for (const char* name : { "Enable Caption Scale Factor", "Caption Scale Factor", "Caption ScaleX",
             "Caption ScaleY", "Caption RotZ", "Caption TransX", "Caption TransY" })
        m_effect->removeAllKeyframes(CVxByteArray(name));
    m_effect->setFloatParam("Caption ScaleX", 1);
    m_effect->setFloatParam("Caption ScaleY", 1);
    m_effect->setFloatParam("Caption RotZ", 0);
    m_effect->setFloatParam("Caption TransX", 0);
    m_effect->setFloatParam("Caption TransY", 0);
}

// Applies the change to the static value when there are no keyframes, and otherwise to each
// keyframe at its own time, so an animation keeps its timing. The loop runs over a local map while
// the effect is written to.
void CVxProjCaption::changeEveryValue(const char* name, const std::function<double(double)>& change)
{
    VxFxKeyframeMap keyframes;
    m_effect->getParamKeyframes(CVxByteArray(name), &keyframes);
    if (keyframes.empty()) {
        m_effect->setFloatParam(name, change(m_effect->getFloatParam(name)));
        return;
    }
    for (const auto& keyframe : keyframes)
        m_effect->setFloatParamAtTime(name, change(m_effect->getFloatParamAtTime(name, keyframe.first)), keyframe.first);
}

// Multiplying keeps the sign, so a mirrored axis stays mirrored, and animated values keep their
// proportions: 1 and 1.5 by a factor of 2 become 2 and 3.
void CVxProjCaption::multiplyScaleParam(int axis, float factor)
{
    changeEveryValue(axis == 0 ? "Caption ScaleX" : "Caption ScaleY", [factor](double value) { return value * factor; });
}

// The box must not depend on the keyframe time in use, so that time is set to -1 while
// getBoundingBox() reads it, then restored.
SVxRectF CVxProjCaption::staticBoundingBox(int kind)
{
    const std::int64_t time = m_keyFrameTime;
    m_keyFrameTime = -1;
    const SVxRectF box = getBoundingBox(kind);
    m_keyFrameTime = time;
    return box;
}

// Moves the caption so that its centre on one axis stays at the same canvas position. It needs a
// non-zero scale factor and a layout that already reflects the new style.
void CVxProjCaption::keepBoxCenter(int axis, const SVxRectF& oldBox, float oldScaleFactor)
{
    const SVxRectF box = staticBoundingBox(VxCaptionBoundsFrame);
    const auto center = [axis](const SVxRectF& rect) {
        return axis == 0 ? (rect.left + rect.right) / 2 : (rect.top + rect.bottom) / 2;
    };
    const float s = m_scaleFactor;
    // Compared in canvas units, then turned back into scene units. An old centre of 100 at factor
    // 2 is 200 and a new one of 30 at factor 4 is 120, so the shift is 80 / 4 = 20, and (30 + 20)
    // * 4 is 200 again.
    const double shift = (center(oldBox) * oldScaleFactor - center(box) * s) / s;
    changeEveryValue(axis == 0 ? "Caption TransX" : "Caption TransY", [shift](double value) { return value + shift; });
}
