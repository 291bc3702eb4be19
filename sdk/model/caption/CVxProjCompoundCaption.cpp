// A compound caption's items: loading them from the package's files, their own properties and
// bounds, the group's frame and constraints, and following the timeline's shape and duration.
#include "CVxProjCompoundCaption.h"

#include "CVxAssetPackageManager.h"
#include "CVxCompoundCaptionAssetPackage.h"
#include "CVxExpressionVarCtx.h"
#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "CVxProjTimeline.h"
#include "IVxProjTimelineHost.h"
#include "SVxStoryboardCaptionTiming.h"
#include "VxCaptionDuration.h"
#include "VxCaptionTextLayout.h"
#include "VxCompoundCaptionPackageItems.h"
#include "VxResolveCaptionStyle.h"
#include "VxTextTrackDescReader.h"
#include "VxTextTrackStyle.h"
#include "VxTextTrackTransform.h"

#include <algorithm>

namespace {

// Any one of these bits keeps the whole outline on a reload, because setTextTrackOutline writes
// the switch, colour and width together.
constexpr std::uint32_t kOutlineChanges
    = VxCompoundItemChangedDrawOutline | VxCompoundItemChangedOutlineColor | VxCompoundItemChangedOutlineWidth;

bool readTextFile(const CVxString& path, CVxString& text)
{
    CVxFile file(path);
    if (!file.open(CVxIODevice::ReadOnly))
        return false;
    text = CVxString::fromUtf8(file.readAll());
    return true;
}

} // namespace

// Table order decides, not the position in the text: "9v16_1v1" gives 2, because "1v1" is tried
// before "9v16".
std::int32_t VxAspectRatioCodeFromName(const CVxString& text)
{
    static const struct {
        const char* name;
        std::int32_t code;
    } kNames[]
        = { { "16v9", 1 }, { "1v1", 2 }, { "3v4", 16 }, { "4v3", 8 }, { "18v9", 32 }, { "9v18", 64 }, { "9v16", 4 } };
    for (const auto& entry : kNames) {
        if (text.contains(CVxLatin1String(entry.name)))
            return entry.code;
    }
    return 0;
}

// Leaves the item list empty; items come from a later buildItems, or from reserveItems followed by
// loadItemAt. The effect pointer is kept without a reference, so the owner must outlive its use
// here.
CVxProjCompoundCaption::CVxProjCompoundCaption(CVxAppFxInstance* ownEffect, const CVxString& packageId,
    const CVxString& packageFolder, const std::vector<SVxFrameBoundingAlternative>& frameBoundings)
    : m_ownEffect(ownEffect)
    , m_frameBoundings(frameBoundings)
    , m_packageId(packageId)
    , m_packageFolder(packageFolder)
{
}

void CVxProjCompoundCaption::buildItems(
    const std::vector<SVxCompoundCaptionItemDesc>& descs, const CVxString& frameBounding)
{
    for (const SVxCompoundCaptionItemDesc& desc : descs) {
        SVxCompoundCaptionItem item;
        loadItem(desc, item);
        // Stopping instead of skipping keeps each item's index equal to its index in the package,
        // which reloadItems relies on.
        if (!item.effect)
            break;
        m_items.push_back(item);
    }
    // No aspect ratio code is passed in, so it is read from the first description's path; 0 when
    // there are no descriptions.
    selectFrameBounding(frameBounding, descs.empty() ? 0 : VxAspectRatioCodeFromName(descs.front().descriptionPath));
    // Comes after the loop because the constraints depend on the box around all items, not on one
    // item alone.
    updateFrameConstraints();
    updateScaleFactor();
}

void CVxProjCompoundCaption::reloadItems(CVxAssetPackageManager* manager, int aspectRatioCode)
{
    CVxCompoundCaptionAssetPackage* package = manager ? manager->getCompoundCaptionPackage(m_packageId) : nullptr;
    if (!package || !VxPackageUsable(*package))
        return;
    // Each item must already have its instance, since its id is read from there and handed back,
    // so that a reload keeps the ids.
    for (int i = 0; i < int(m_items.size()); ++i)
        loadItem(VxCompoundCaptionItemDescAt(*package, i, aspectRatioCode, m_items[i].effect->itemId()), m_items[i]);
    refreshFrame(aspectRatioCode);
    updateScaleFactor();
}

// A negative count gives no items. Until loadItemAt has given a reserved item its instance, item()
// returns null for it and the accessors treat it as out of range.
void CVxProjCompoundCaption::reserveItems(int count, const CVxString& frameBounding)
{
    m_items.resize(std::size_t(std::max(0, count)));
    m_frameBounding = frameBounding;
}

void CVxProjCompoundCaption::loadItemAt(const SVxCompoundCaptionItemDesc& desc, int index)
{
    loadItem(desc, m_items[std::size_t(index)]);
}

void CVxProjCompoundCaption::refreshFrame(int aspectRatioCode)
{
    selectFrameBounding(m_frameBounding, aspectRatioCode);
    updateFrameConstraints();
}

void CVxProjCompoundCaption::detachItems(IVxProjTimelineHost* context)
{
    for (SVxCompoundCaptionItem& item : m_items) {
        if (item.effect)
            item.effect->detachEffect(context);
    }
    m_items.clear();
}

void CVxProjCompoundCaption::loadItem(const SVxCompoundCaptionItemDesc& desc, SVxCompoundCaptionItem& item)
{
    item.renderOrder = desc.renderOrder;
    CVxString description;
    if (!readTextFile(desc.descriptionPath, description)) {
        CVxMessageLogger().error() << "Failed to open caption style file: " << desc.descriptionPath;
        return;
    }
    // Worked out once, because it decides both whether the user's outline goes into the new
    // description and whether the file's width may replace the item's width further down.
    const bool outlineKept = item.effect && (item.changeMask & kOutlineChanges);
    if (item.effect) {
        // The text is carried over without a change bit, since item.text holds the placeholder
        // until the user replaces it.
        description = setTextTrackSource(description, item.text);
        if (item.changeMask & VxCompoundItemChangedFont)
            description = setTextTrackFontFamily(description, item.styleInfo.fontFamily);
        // setItemTextColor writes the user's colour to the description alone, so it has to be
        // fetched from the old one before that string is overwritten below.
        if (item.changeMask & VxCompoundItemChangedTextColor)
            description
                = setTextTrackColor(description, getTextTrackColor(item.effect->getStringParam("Description String")));
        if (outlineKept)
            description = setTextTrackOutline(description, item.drawOutline, item.outlineColor, item.outlineWidth);
        if (item.changeMask & VxCompoundItemChangedBackgroundColor)
            description = setTextTrackBackgroundColor(description, item.backgroundColor);
    } else {
        description = setTextTrackSource(description, desc.placeholderText);
        item.text = desc.placeholderText;
        item.effect = createItemEffect();
        // The item stays without an instance, which is the sign for buildItems to stop.
        if (!item.effect)
            return;
        item.effect->setItemId(desc.itemId);
        item.effect->setBoolParam("Is Caption", true);
        item.effect->setStringParam("Resource Dir", m_packageFolder);
        if (m_ownEffect)
            m_ownEffect->addLinkedInstance(item.effect.get());
    }
    item.effect->setStringParam("Description String", description);
    // Reads the patched description, not the raw file, so styleInfo already contains a font the
    // user chose.
    readTextTrackDesc(description, item.styleInfo);
    // The outline width goes into the bounds, so the file's width is taken over when the user has
    // not touched the outline. A file that draws no outline leaves the item's width alone.
    if (!outlineKept) {
        bool draw = false;
        float width = 0;
        getTextTrackOutline(description, &draw, nullptr, &width);
        if (draw)
            item.outlineWidth = width;
    }
    // Items of a group without an effect of its own (a capture's) carry their own variables.
    CVxAppFxInstance* varsOwner = m_ownEffect ? m_ownEffect : item.effect.get();
    const CVxRefPtr<CVxExpressionVarCtx> vars = varsOwner->createExprVarContext();
    item.textTransform = getTextTrackTransform(description, SVxStoryboardCaptionTiming(), vars.get());
    // Comes last because the bounds depend on the text, style and outline width settled above.
    updateItemBounds(item);
}

// Works from the item's fields, not from the stored description, so callers update the fields
// first. A framed caption takes its text frame and frame from the style; a free one has no frame,
// and its text box stands in for both.
void CVxProjCompoundCaption::updateItemBounds(SVxCompoundCaptionItem& item) const
{
    const SVxTextTrackDesc& style = item.styleInfo;
    if (style.frameCaption) {
        item.bounds[VxCaptionBoundsUnmappedTextFrame] = getFrameCaptionRects(
            item.text, style, style.textFrame, item.outlineWidth, &item.bounds[VxCaptionBoundsText]);
        item.bounds[VxCaptionBoundsTextFrame] = style.textFrame;
        item.bounds[VxCaptionBoundsFrame] = style.frame;
        return;
    }
    item.bounds[VxCaptionBoundsUnmappedTextFrame]
        = getFreeCaptionRects(item.text, style, item.outlineWidth, &item.bounds[VxCaptionBoundsText]);
    item.bounds[VxCaptionBoundsTextFrame] = item.bounds[VxCaptionBoundsText];
    item.bounds[VxCaptionBoundsFrame] = item.bounds[VxCaptionBoundsText];
}

// Rewrites the descriptions of the constrained items against the box around the whole group. A
// change to one item can therefore alter the descriptions of others.
void CVxProjCompoundCaption::updateFrameConstraints()
{
    const bool constrained = std::any_of(m_items.begin(), m_items.end(),
        [](const SVxCompoundCaptionItem& item) { return item.styleInfo.hasConstraint; });
    if (!constrained)
        return;
    // Computed once before the loop. Rewriting a description leaves the bounds alone, so each item
    // is measured against the same group box.
    const SVxRectF group = getCompoundBoundingRect(VxCaptionBoundsText);
    for (SVxCompoundCaptionItem& item : m_items) {
        if (!item.styleInfo.hasConstraint)
            continue;
        // The item's own box is either the unmapped text frame or the text box, as its style asks.
        const SVxRectF& own = item.bounds[item.styleInfo.useTypographicConstraint ? VxCaptionBoundsUnmappedTextFrame
                                                                                  : VxCaptionBoundsText];
        rewriteItem(item, [&](const CVxString& text) { return applyCaptionConstraints(text, own, group); });
    }
}

// The scale from scene units to canvas units, using the first item's scene for the whole group.
void CVxProjCompoundCaption::updateScaleFactor()
{
    const CVxProjTimeline* timeline = compoundTimeline();
    if (m_items.empty() || !timeline)
        return;
    const SVxTextTrackDesc& scene = m_items.front().styleInfo;
    const SVxProjVideoSettings& video = timeline->videoSettings();
    // A scene or pixel shape without size gives no scale; the last one stays.
    if (scene.sceneWidth <= 0 || scene.sceneHeight <= 0 || video.pixelAspectRatio.den == 0)
        return;
    const float aspect = float(video.pixelAspectRatio.num) / float(video.pixelAspectRatio.den);
    // The larger ratio wins, so the scaled scene covers the picture in both directions. With
    // square pixels, a 1280x720 scene on 1080x1920 video gives max(1920 / 720, 1080 / 1280), about
    // 2.67; on 1920x1080 both ratios are 1.5.
    m_scaleFactor = std::max(
        float(video.height) / float(scene.sceneHeight), aspect * float(video.width) / float(scene.sceneWidth));
}

void CVxProjCompoundCaption::selectFrameBounding(const CVxString& text, int aspectRatioCode)
{
    // An empty text ends the selection at once, even if an alternative matches the code.
    if (text.isEmpty())
        return;
    const auto alternative = std::find_if(m_frameBoundings.begin(), m_frameBoundings.end(),
        [&](const SVxFrameBoundingAlternative& entry) { return entry.aspectRatioCode == aspectRatioCode; });
    const CVxString& candidate = alternative != m_frameBoundings.end() ? alternative->text : text;
    // Left, right, bottom and top; a text that does not parse leaves the one in force.
    VxConstraintExpressions parsed;
    if (!parseConstraintExpressions(candidate, 4, parsed))
        return;
    // The expressions and their text are replaced together, after the parse has succeeded, so a
    // bad candidate changes neither.
    m_frameExpressions = std::move(parsed);
    m_frameBounding = candidate;
}

// Passes the full description to writer and stores what it returns. The item must have its
// instance, and its cached style and bounds are not refreshed here; callers see to that.
template <typename Writer> void CVxProjCompoundCaption::rewriteItem(SVxCompoundCaptionItem& item, const Writer& writer)
{
    item.effect->setStringParam("Description String", writer(item.effect->getStringParam("Description String")));
}

// The single check behind the accessors: null for a negative or too large index and for a reserved
// item that has no instance yet.
SVxCompoundCaptionItem* CVxProjCompoundCaption::item(int index)
{
    return index >= 0 && index < int(m_items.size()) && m_items[index].effect ? &m_items[index] : nullptr;
}

const SVxCompoundCaptionItem* CVxProjCompoundCaption::item(int index) const
{
    // The cast is harmless because the other overload changes nothing; the result is const again.
    return const_cast<CVxProjCompoundCaption*>(this)->item(index);
}

CVxString CVxProjCompoundCaption::getItemText(int index) const
{
    const SVxCompoundCaptionItem* found = item(index);
    return found ? found->text : CVxString();
}

bool CVxProjCompoundCaption::setItemText(int index, const CVxString& text)
{
    SVxCompoundCaptionItem* found = item(index);
    if (!found)
        return false;
    // An unchanged text counts as success and skips the measuring and rewriting.
    if (text == found->text)
        return true;
    found->text = text;
    // The order matters: the new text gives new bounds, and these feed the group box that the
    // constraints are computed from.
    updateItemBounds(*found);
    updateFrameConstraints();
    rewriteItem(*found, [&](const CVxString& description) { return setTextTrackSource(description, text); });
    return true;
}

CVxString CVxProjCompoundCaption::getItemFontFamily(int index) const
{
    const SVxCompoundCaptionItem* found = item(index);
    return found ? found->styleInfo.fontFamily : CVxString();
}

bool CVxProjCompoundCaption::setItemFontFamily(int index, const CVxString& family)
{
    SVxCompoundCaptionItem* found = item(index);
    if (!found)
        return false;
    if (family == found->styleInfo.fontFamily)
        return true;
    found->styleInfo.fontFamily = family;
    // Without this bit the next loadItem would go back to the font in the package's file.
    found->changeMask |= VxCompoundItemChangedFont;
    // The font changes the measured text, so the item's box and then the group's constraints are
    // worked out again.
    updateItemBounds(*found);
    updateFrameConstraints();
    rewriteItem(*found, [&](const CVxString& description) { return setTextTrackFontFamily(description, family); });
    return true;
}

SVxColor CVxProjCompoundCaption::getItemTextColor(int index) const
{
    const SVxCompoundCaptionItem* found = item(index);
    // Read from the live description, because the setter keeps no copy of the colour in the item.
    return found ? getTextTrackColor(found->effect->getStringParam("Description String")) : SVxColor { 1, 1, 1, 1 };
}

bool CVxProjCompoundCaption::setItemTextColor(int index, const SVxColor& color)
{
    SVxCompoundCaptionItem* found = item(index);
    if (!found)
        return false;
    // Set even when the colour equals the current one, so from here on the colour outlasts a
    // reload. A colour does not affect the layout, so no bounds are updated.
    found->changeMask |= VxCompoundItemChangedTextColor;
    rewriteItem(*found, [&](const CVxString& description) { return setTextTrackColor(description, color); });
    return true;
}

bool CVxProjCompoundCaption::getItemDrawOutline(int index) const
{
    const SVxCompoundCaptionItem* found = item(index);
    return found && found->drawOutline;
}

// Expects the caller to have set the item's fields and change bit. Remeasures first, since the
// outline width counts in the bounds, then writes all three outline values at once.
void CVxProjCompoundCaption::writeItemOutline(SVxCompoundCaptionItem& item)
{
    updateItemBounds(item);
    updateFrameConstraints();
    rewriteItem(item, [&](const CVxString& description) {
        return setTextTrackOutline(description, item.drawOutline, item.outlineColor, item.outlineWidth);
    });
}

void CVxProjCompoundCaption::setItemDrawOutline(int index, bool draw)
{
    SVxCompoundCaptionItem* found = item(index);
    if (!found || draw == found->drawOutline)
        return;
    found->changeMask |= VxCompoundItemChangedDrawOutline;
    found->drawOutline = draw;
    writeItemOutline(*found);
}

SVxColor CVxProjCompoundCaption::getItemOutlineColor(int index) const
{
    const SVxCompoundCaptionItem* found = item(index);
    return found ? found->outlineColor : SVxColor { 0, 0, 0, 1 };
}

void CVxProjCompoundCaption::setItemOutlineColor(int index, const SVxColor& color)
{
    SVxCompoundCaptionItem* found = item(index);
    if (!found)
        return;
    found->changeMask |= VxCompoundItemChangedOutlineColor;
    found->outlineColor = color;
    writeItemOutline(*found);
}

float CVxProjCompoundCaption::getItemOutlineWidth(int index) const
{
    const SVxCompoundCaptionItem* found = item(index);
    // Stored in scene units and returned in canvas units: a stored 2 at a scale factor of 1.5
    // reads as 3.
    return found ? found->outlineWidth * m_scaleFactor : 0.0f;
}

void CVxProjCompoundCaption::setItemOutlineWidth(int index, float width)
{
    SVxCompoundCaptionItem* found = item(index);
    // Converted before the comparison, because the stored width is in scene units: 3 at a factor
    // of 1.5 is compared and stored as 2.
    const float scene = width / m_scaleFactor;
    if (!found || scene == found->outlineWidth)
        return;
    found->changeMask |= VxCompoundItemChangedOutlineWidth;
    found->outlineWidth = scene;
    writeItemOutline(*found);
}

SVxColor CVxProjCompoundCaption::getItemBackgroundColor(int index) const
{
    const SVxCompoundCaptionItem* found = item(index);
    return found ? found->backgroundColor : SVxColor { 0, 0, 0, 1 };
}

void CVxProjCompoundCaption::setItemBackgroundColor(int index, const SVxColor& color)
{
    SVxCompoundCaptionItem* found = item(index);
    if (!found)
        return;
    // Tells loadItem to write the stored colour over the one in the package's file.
    found->changeMask |= VxCompoundItemChangedBackgroundColor;
    found->backgroundColor = color;
    rewriteItem(*found, [&](const CVxString& description) { return setTextTrackBackgroundColor(description, color); });
}

void CVxProjCompoundCaption::setDuration(std::int64_t duration)
{
    // The descriptions take milliseconds, so the duration is converted once for all items.
    const std::int32_t milliseconds = VxCaptionDurationMs(duration);
    for (SVxCompoundCaptionItem& item : m_items) {
        // Reserved items without an instance have no description yet and are passed over.
        if (item.effect)
            rewriteItem(item, [&](const CVxString& description) {
                return changeCaptionDescriptionDuration(description, milliseconds);
            });
    }
}
