/*
 * Keeps a caption's text and style fields in step with the description string held by its effect
 * instance. A typical setter converts the incoming value to scene units, leaves early when nothing
 * differs, updates the field, sets a change bit, rewrites one attribute of the description and
 * marks the layout stale. Getters answer from the fields and convert back with the same scale
 * factor, so that factor has to be recomputed after the video settings, the fill mode or the
 * style's scene size change. The change bits tell later style applications which values to keep.
 */
#include "CVxProjCaption.h"

#include "CVxFontFileReader.h"
#include "CVxMessageLogger.h"
#include "VxCaptionDuration.h"
#include "VxFillModeScale.h"
#include "VxFontWeight.h"
#include "VxTextTrackDescReader.h"
#include "VxTextTrackStyle.h"
#include "VxTextTrackTag.h"

#include <algorithm>
#include <cmath>

namespace {

// Yields the text form in which the boolean attributes set below are written into the description.
CVxString boolWord(bool value)
{
    return CVxString::fromLatin1(value ? "1" : "0");
}

} // namespace

CVxProjCaption::CVxProjCaption(CVxAppFxInstance* effect, const CVxString& text, bool isModular, bool isPanoramic)
    : m_isModular(isModular)
    , m_isPanoramic(isPanoramic)
    , m_text(text)
{
    // A 1280 by 720 canvas stands in until the owner supplies its settings.
    m_video.width = 1280;
    m_video.height = 720;
    if (!effect)
        return;
    // reset takes over a reference without adding one, so the caption's own is added first.
    effect->addRef();
    m_effect.reset(effect);
    if (isModular)
        effect->setBoolParam("Is Modular Caption", true);
    if (isPanoramic)
        effect->setBoolParam("Is Panoramic Caption", true);
}

CVxProjCaption::~CVxProjCaption()
{
    // The cache is reference counted and may outlive the caption, so what it holds for this
    // caption is dropped here.
    if (m_renderCache)
        m_renderCache->clearCaption();
}

void CVxProjCaption::setVideoResolution(const SVxProjVideoSettings& video)
{
    // Only stores the settings; m_scaleFactor keeps its old value until recomputeScaleFactor runs.
    if (!VxSameVideoShape(video, m_video))
        m_video = video;
}

void CVxProjCaption::setRenderCache(IVxCaptionRenderCache* cache)
{
    if (m_renderCache)
        m_renderCache->clearCaption();
    // Adding the reference before reset keeps the object alive even when the same cache is passed
    // again.
    if (cache)
        cache->addRef();
    m_renderCache.reset(cache);
}

void CVxProjCaption::markChanged(std::uint32_t bit)
{
    // Bits only accumulate here; while recording is off, a setter still changes the value but
    // leaves no trace in the mask.
    if (m_recordStyleChanges)
        m_styleChangeMask |= bit;
}

CVxString CVxProjCaption::description() const
{
    // m_effect is not tested here or in storeDescription, so callers have to do it first.
    return m_effect->getStringParam("Description String");
}

void CVxProjCaption::storeDescription(const CVxString& description)
{
    m_effect->setStringParam("Description String", description);
}

void CVxProjCaption::onDurationChanged()
{
    if (!m_effect)
        return;
    if (m_isModular) {
        // Has to live through the rebuild, which would otherwise keep only the properties whose
        // bits are already set.
        CVxCaptionStyleChangeGuard guard(*this);
        rebuildModularDescription(m_packages);
        return;
    }
    storeDescription(changeCaptionDescriptionDuration(description(), getDurationMs()));
}

void CVxProjCaption::recomputeScaleFactor()
{
    // With the factor at 1, canvas and scene units coincide whenever the sizes or ratios below
    // cannot be used, and no zero denominator reaches the calculation.
    m_scaleFactor = 1.0f;
    if (!m_effect || m_video.width == 0 || m_video.height == 0 || m_video.pixelAspectRatio.den == 0
        || m_video.secondRatio.den == 0 || m_styleInfo.sceneWidth <= 0 || m_styleInfo.sceneHeight <= 0)
        return;
    m_scaleFactor = VxFillModeScale(
        m_effect->getMenuParam("Fill Mode"), m_styleInfo.sceneWidth, m_styleInfo.sceneHeight, m_video);
}

void CVxProjCaption::setText(const CVxString& text)
{
    if (!m_effect || text == m_text)
        return;
    // Text has no change bit: it is content, not style.
    m_text = text;
    storeDescription(setTextTrackSource(description(), text));
    invalidateLayout();
}

void CVxProjCaption::setFontFilePath(const CVxString& path)
{
    if (!m_effect || path == m_fontFilePath)
        return;
    notifyChanged();
    m_fontFilePath = path;
    // An empty path clears the family as well, so the description then names no font of its own.
    m_styleInfo.fontFamily = path.isEmpty() ? CVxString() : getFontFamilyOfFile(path);
    markChanged(0x800000);
    storeDescription(setTextTrackFontFamily(description(), m_styleInfo.fontFamily));
    invalidateLayout();
}

CVxString CVxProjCaption::getFontDisplayName() const
{
    if (m_fontFilePath.isEmpty())
        return CVxString();
    CVxFontFileReader reader(m_fontFilePath, false);
    reader.open();
    if (reader.faces().empty())
        return CVxString();
    const SVxFontFaceInfo& face = reader.faces().front();
    return face.familyName + CVxString::fromLatin1(" [") + face.styleName + CVxString::fromLatin1("]");
}

void CVxProjCaption::setFontFamily(const CVxString& family)
{
    if (!m_effect || family == m_styleInfo.fontFamily)
        return;
    m_styleInfo.fontFamily = family;
    markChanged(0x800000);
    storeDescription(setTextTrackFontFamily(description(), family));
    invalidateLayout();
}

float CVxProjCaption::getFontSize() const
{
    if (!m_effect || m_isPanoramic)
        return 0;
    // A scene height of 40 with a factor of 1.5 reads as 60 on the canvas.
    return m_styleInfo.height * m_scaleFactor;
}

void CVxProjCaption::setFontSize(float size)
{
    if (!m_effect || m_styleInfo.frameCaption || m_isPanoramic)
        return;
    // The floor of 1 applies in scene units: size 1 with a factor of 2 gives 0.5, is stored as 1
    // and reads back as 2. A NaN also ends as 1, because std::max returns its first argument when
    // the comparison is false.
    m_styleInfo.height = std::max(1.0f, size / m_scaleFactor);
    markChanged(0x100000);
    storeDescription(setTextTrackHeight(description(), m_styleInfo.height));
    invalidateLayout();
}

int CVxProjCaption::getWeight() const
{
    return VxQtWeightToCssWeight(m_styleInfo.weight);
}

void CVxProjCaption::setWeight(int cssWeight)
{
    const int weight = VxCssWeightToQtWeight(cssWeight);
    // Compared after conversion, so two CSS weights that map to the same Qt weight count as no
    // change.
    if (!m_effect || weight == m_styleInfo.weight)
        return;
    m_styleInfo.weight = weight;
    markChanged(0x4);
    storeDescription(setTextTrackWeight(description(), weight));
    invalidateLayout();
}

void CVxProjCaption::setBold(bool bold)
{
    // 75 and 50 are Qt's bold and normal weights, either side of the limit of 57 in isBold;
    // setWeight expects CSS weights, hence the conversion.
    setWeight(VxQtWeightToCssWeight(bold ? 75 : 50));
}

void CVxProjCaption::setItalic(bool italic)
{
    if (!m_effect || italic == m_styleInfo.italic)
        return;
    m_styleInfo.italic = italic;
    markChanged(0x8);
    storeDescription(setTextTrackItalic(description(), italic));
    invalidateLayout();
}

void CVxProjCaption::setUnderline(bool underline)
{
    if (!m_effect || underline == m_styleInfo.underline)
        return;
    m_styleInfo.underline = underline;
    markChanged(0x10);
    storeDescription(setTextTrackAttribute(description(), CVxString::fromLatin1("underline"), boolWord(underline)));
    invalidateLayout();
}

void CVxProjCaption::setVerticalLayout(bool vertical)
{
    if (!m_effect || vertical == m_styleInfo.verticalLayout)
        return;
    m_styleInfo.verticalLayout = vertical;
    markChanged(0x1);
    storeDescription(
        setTextTrackAttribute(description(), CVxString::fromLatin1("verticalLayout"), boolWord(vertical)));
    invalidateLayout();
}

void CVxProjCaption::setLetterSpacingType(bool absolute)
{
    if (!m_effect || absolute == isLetterSpacingAbsolute())
        return;
    const CVxString rewritten = setTextTrackLetterSpacingType(description(), absolute);
    storeDescription(rewritten);
    m_styleInfo.letterSpacingAbsolute = absolute ? 1 : 0;
    // Read back from the rewritten description so that the field and the attribute agree under the
    // new type.
    m_styleInfo.letterSpacing = getTextTrackLetterSpacing(rewritten);
    markChanged(0x20);
    invalidateLayout();
}

float CVxProjCaption::getLetterSpacing() const
{
    // Only absolute spacing is a length: 6 scene units with a factor of 1.5 give 9, while a
    // relative value passes through unscaled.
    return isLetterSpacingAbsolute() ? m_styleInfo.letterSpacing * m_scaleFactor : m_styleInfo.letterSpacing;
}

void CVxProjCaption::setLetterSpacing(float spacing)
{
    // Converted before the test, because the field holds scene units and a canvas value would not
    // compare with it.
    const float stored = isLetterSpacingAbsolute() ? spacing / m_scaleFactor : spacing;
    if (!m_effect || stored == m_styleInfo.letterSpacing)
        return;
    m_styleInfo.letterSpacing = stored;
    markChanged(0x40);
    storeDescription(setTextTrackLetterSpacing(description(), stored));
    invalidateLayout();
}

void CVxProjCaption::setLineSpacing(float spacing)
{
    const float stored = spacing / m_scaleFactor;
    if (!m_effect || stored == m_styleInfo.lineSpacing)
        return;
    m_styleInfo.lineSpacing = stored;
    markChanged(0x80);
    storeDescription(setTextTrackLineSpacing(description(), stored));
    invalidateLayout();
}

int CVxProjCaption::getTextAlignment() const
{
    // A frame caption with locked alignment uses its inner alignment instead; the setter makes the
    // same choice, so both work on one field.
    return alignmentLocked() ? m_styleInfo.innerTextAlign : m_styleInfo.textAlign;
}

void CVxProjCaption::setTextAlignment(int alignment)
{
    if (!m_effect || alignment == getTextAlignment())
        return;
    // Bit 0x2 is shared with the vertical alignment, so changing either one marks both as the
    // user's.
    markChanged(0x2);
    if (alignmentLocked()) {
        m_styleInfo.innerTextAlign = alignment;
        storeDescription(setTextTrackInnerTextAlign(description(), alignment));
    } else {
        m_styleInfo.textAlign = alignment;
        storeDescription(setTextTrackTextAlign(description(), alignment));
    }
    invalidateLayout();
}

int CVxProjCaption::getTextVerticalAlignment() const
{
    // A locked frame caption has no vertical alignment of its own to report, so the answer is
    // fixed at centre and logged.
    if (alignmentLocked()) {
        CVxMessageLogger().error() << "text vertical alignment is invalid";
        return VxTextAlignVCenter;
    }
    return m_styleInfo.textVertAlign;
}

void CVxProjCaption::setTextVerticalAlignment(int alignment)
{
    if (!m_effect)
        return;
    if (alignmentLocked()) {
        invalidateLayout();
        CVxMessageLogger().error() << "Failed to set text vertical alignment";
        return;
    }
    if (alignment == m_styleInfo.textVertAlign)
        return;
    m_styleInfo.textVertAlign = alignment;
    markChanged(0x2);
    invalidateLayout();
    storeDescription(setTextTrackTextVertAlign(description(), alignment));
}

float CVxProjCaption::getPaddingFontSizeRatio() const
{
    if (!m_effect || m_isPanoramic)
        return 0;
    return m_styleInfo.paddingFontSizeRatio;
}

void CVxProjCaption::setPaddingFontSizeRatio(float ratio)
{
    if (!m_effect || m_isPanoramic)
        return;
    // NaN is tested first because std::clamp would let it through, all its comparisons being
    // false. Otherwise 12 becomes 10 and -1 becomes 0.
    m_styleInfo.paddingFontSizeRatio = std::isnan(ratio) ? 0.0f : std::clamp(ratio, 0.0f, 10.0f);
    markChanged(0x2000000);
    storeDescription(setTextTrackPaddingFontSizeRatio(description(), m_styleInfo.paddingFontSizeRatio));
    invalidateLayout();
}
