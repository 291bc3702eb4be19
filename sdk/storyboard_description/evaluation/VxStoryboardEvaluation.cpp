/*
 * Turns a description's tracks and groups into the list of items to draw at one time. The
 * description stores the caller's opacity where its tracks read it, evaluates its entries in
 * order, folds the groups that need no layer, prunes what would not show and appends the rest to
 * the caller's list. Items hold raw pointers to effects and text descriptions, so the description
 * has to outlive them. Wipe items take a separate path that runs transforms and opacity alone,
 * without folding or pruning.
 */
#include "VxStoryboardEvaluation.h"

#include "CVxStoryboardDescription.h"
#include "CVxStoryboardGroupItem.h"
#include "CVxStoryboardTextDesc.h"
#include "CVxStoryboardTrackGroup.h"
#include "CVxStoryboardTrackItem.h"

#include <cmath>

namespace {

const CVxString& opacityName()
{
    static const CVxString name("opacity");
    return name;
}

const CVxString& scaleName()
{
    static const CVxString name("scale");
    return name;
}

bool isCaf(const CVxString& file)
{
    return file.endsWith(CVxLatin1String(".caf"), Vx::IgnoreCase);
}

// Whether an effect's caption role lets it apply at the (stretched) effect time.
bool roleApplies(const CVxStoryboardParamSet& effect, double time, const SVxStoryboardCaptionTiming* timing)
{
    // Without caption timing an effect applies whatever its role.
    if (!timing)
        return true;
    switch (effect.captionRole()) {
    case CVxStoryboardParamSet::CaptionIn:
        // With a duration of 1000, an inDuration of 200 and an outDuration of 300, "in" effects
        // apply before 200 and "out" effects from 700 on. If the two spans overlap, both kinds
        // apply in the overlap.
        return time < timing->inDuration;
    case CVxStoryboardParamSet::CaptionOut:
        return time >= timing->duration - timing->outDuration;
    default:
        return true;
    }
}

// The alpha pattern's two sources with their CAF flags, into a track or group item.
template <typename Item> void takeAlphaPattern(Item& item, CVxStoryboardParamSet* pattern, CVxExpressionVarCtx* vars)
{
    static const CVxString sourceName("source"), channelName("alphaChannelSource");
    item.alphaPattern = pattern;
    // Both sources are read at time 0, not at the time being evaluated.
    item.alphaSource = pattern->GetString(sourceName, 0, vars);
    item.alphaChannelSource = pattern->GetString(channelName, 0, vars);
    item.alphaSourceIsCaf = isCaf(item.alphaSource);
    item.alphaChannelIsCaf = isCaf(item.alphaChannelSource);
}

// Keeps the order of the effects and leaves their ownership with the track or group.
std::vector<CVxStoryboardParamSet*> borrow(const VxStoryboardEffectList& effects)
{
    std::vector<CVxStoryboardParamSet*> borrowed;
    borrowed.reserve(effects.size());
    for (const auto& effect : effects)
        borrowed.push_back(effect.get());
    return borrowed;
}

// The product of the transform effects at time, for a wipe track.
std::unique_ptr<CVxStoryboardTrackItem> evaluateWipe(
    const std::vector<std::unique_ptr<CVxStoryboardParamSet>>& transforms, double time, CVxExpressionVarCtx* vars)
{
    // Starts from a default item, so a wipe without transform effects still gives an item with
    // opacity 1. The description's global opacity is not applied here.
    auto item = std::make_unique<CVxStoryboardTrackItem>();
    for (const auto& effect : transforms) {
        item->transform *= EvaluateStoryboardTransform(*effect, time, vars);
        item->opacity *= effect->GetFloat(opacityName(), time, vars);
    }
    return item;
}

} // namespace

SVxStoryboardItemEntry::SVxStoryboardItemEntry(std::unique_ptr<CVxStoryboardTrackItem> entryTrack)
    : track(std::move(entryTrack))
{
}

SVxStoryboardItemEntry::SVxStoryboardItemEntry(std::unique_ptr<CVxStoryboardGroupItem> entryGroup)
    : group(std::move(entryGroup))
{
}

// The moves and the destructor are defined here because the header only forward-declares the item
// classes, and unique_ptr needs the complete types to delete them.
SVxStoryboardItemEntry::SVxStoryboardItemEntry(SVxStoryboardItemEntry&&) noexcept = default;
SVxStoryboardItemEntry& SVxStoryboardItemEntry::operator=(SVxStoryboardItemEntry&&) noexcept = default;
SVxStoryboardItemEntry::~SVxStoryboardItemEntry() = default;

// Leaves the transform, opacity, local time and alpha pattern at their defaults;
// CVxStoryboardTrack::Evaluate fills them in afterwards.
CVxStoryboardTrackItem::CVxStoryboardTrackItem(const CVxStoryboardTrack& track)
    : source(track.source)
    , sourceGroupName(track.sourceGroupName)
    , sourceKind(track.sourceKind)
    , externalIndex(track.externalIndex)
    , cafLoopMode(track.cafLoopMode)
    , rect(track.rect)
    , roi(track.roi)
    , blendingMode(track.blendingMode)
    , disableAntiAliasing(track.disableAntiAliasing)
    , textDesc(track.textDesc.get())
    , captionConstraint(track.captionConstraint)
    , glyphMotion(track.glyphMotion)
    , filters(borrow(track.filters))
{
}

// Returns null when the track does not show at time. Three times are in play: the effect time,
// which may get stretched, decides visibility and caption roles; the local time samples the
// effects; the remapped local time goes to the item alone.
std::unique_ptr<CVxStoryboardTrackItem> CVxStoryboardTrack::Evaluate(
    double time, double stretchFactor, CVxExpressionVarCtx* vars, const SVxStoryboardCaptionTiming* timing)
{
    if (!IsShowable())
        return nullptr;
    // A text without a font size has no layout to draw (its reading logged why).
    if (textDesc && textDesc->fontSize <= 0)
        return nullptr;
    const double length = double(clipEnd) - double(clipStart);
    double local;
    if (repeat) {
        if (time < clipStart)
            return nullptr;
        // One period is the clip followed by the interval. For a clip from 1000 to 1500 with an
        // interval of 200, time 2600 gives fmod(1600, 700) = 200 and shows, while 2300 gives 600
        // and falls into the gap. The negated test below also rejects the NaN that a period of
        // zero yields.
        local = std::fmod(time - clipStart, double(repeatInterval) + length);
        if (!(local < length))
            return nullptr;
    } else {
        // With a factor of 2, time 600 becomes 1200, which is 200 into a clip starting at 1000.
        // The stretched value is also what the role tests below see. Repeating tracks are not
        // stretched.
        if (stretch)
            time *= stretchFactor;
        if (!(time >= clipStart && time < clipEnd))
            return nullptr;
        local = time - clipStart;
    }
    auto item = std::make_unique<CVxStoryboardTrackItem>(*this);
    item->localTime = local;
    // Only tracks start from the global opacity. Groups start from 1, so folding a group into its
    // tracks does not apply it twice.
    item->opacity = description->globalOpacity;
    // Only the first remap counts, and a negative scale is ignored. The effects below keep using
    // the local time before the remap.
    if (!timeRemaps.empty()) {
        const double scale = timeRemaps.front()->GetFloat(scaleName(), local, vars);
        if (scale >= 0)
            item->localTime = scale * local;
    }
    for (const auto& effect : transforms) {
        if (!roleApplies(*effect, time, timing))
            continue;
        item->transform *= EvaluateStoryboardTransform(*effect, local, vars);
        item->opacity *= effect->GetFloat(opacityName(), local, vars);
    }
    // The first pattern whose role applies wins; later ones are not looked at.
    for (const auto& pattern : alphaPatterns) {
        if (roleApplies(*pattern, time, timing)) {
            takeAlphaPattern(*item, pattern.get(), vars);
            break;
        }
    }
    return item;
}

// Never returns null: a group with nothing to show comes back without children. Its own effects
// are applied without a role test; the timing is only handed down to the tracks.
std::unique_ptr<CVxStoryboardGroupItem> CVxStoryboardTrackGroup::Evaluate(
    double time, double stretchFactor, CVxExpressionVarCtx* vars, const SVxStoryboardCaptionTiming* timing)
{
    auto item = std::make_unique<CVxStoryboardGroupItem>();
    item->disableAntiAliasing = disableAntiAliasing;
    item->filters = borrow(filters);
    for (SVxStoryboardTrackEntry& entry : entries) {
        if (!entry.isGroup()) {
            // Children get the unstretched time, since each track applies the stretch itself.
            if (std::unique_ptr<CVxStoryboardTrackItem> child
                = entry.track->Evaluate(time, stretchFactor, vars, timing))
                item->children.emplace_back(std::move(child));
            continue;
        }
        std::unique_ptr<CVxStoryboardGroupItem> child = entry.group->Evaluate(time, stretchFactor, vars, timing);
        if (!child->children.empty())
            item->children.emplace_back(std::move(child));
    }
    // Time 400 with a stretch factor of 1.5 and a remap scale of 0.5 gives 600, then 300. The
    // remap and the transforms are sampled at the unstretched 400. timeScale keeps the 0.5 so that
    // folding can pass it on to the children.
    item->time = stretch ? time * stretchFactor : time;
    if (timeRemap) {
        const double scale = timeRemap->GetFloat(scaleName(), time, vars);
        if (scale >= 0) {
            item->time *= scale;
            item->timeScale *= scale;
        }
    }
    for (const auto& effect : transforms) {
        item->transform *= EvaluateStoryboardTransform(*effect, time, vars);
        item->opacity *= effect->GetFloat(opacityName(), time, vars);
    }
    if (alphaPattern)
        takeAlphaPattern(*item, alphaPattern.get(), vars);
    return item;
}

void CVxStoryboardDescription::Evaluate(double time, const SVxStoryboardCaptionTiming* timing, float opacity,
    double stretchFactor, CVxExpressionVarCtx* vars, std::vector<SVxStoryboardItemEntry>& out)
{
    if (IsEmpty())
        return;
    // Has to be set before the tracks run, as each shown track takes its starting opacity from
    // here.
    globalOpacity = opacity;
    // A list of its own keeps folding and pruning away from entries the caller already has in out.
    std::vector<SVxStoryboardItemEntry> items;
    for (SVxStoryboardTrackEntry& entry : entries) {
        if (!entry.isGroup()) {
            if (std::unique_ptr<CVxStoryboardTrackItem> item = entry.track->Evaluate(time, stretchFactor, vars, timing))
                items.emplace_back(std::move(item));
            continue;
        }
        items.emplace_back(entry.group->Evaluate(time, stretchFactor, vars, timing));
    }
    // Folding comes first because pruning judges a track by its own transform and opacity, which
    // include those of a folded group only afterwards.
    FoldStoryboardGroups(items);
    PruneStoryboardItems(items, timing != nullptr, sceneRect);
    for (SVxStoryboardItemEntry& item : items)
        out.push_back(std::move(item));
}

std::unique_ptr<CVxStoryboardTrackItem> CVxStoryboardDescription::EvaluateWipeSource(
    double time, CVxExpressionVarCtx* vars)
{
    // The flag decides, not the list: a wipe source without transforms still gives an item.
    return hasWipeSource ? evaluateWipe(wipeSourceTransforms, time, vars) : nullptr;
}

std::unique_ptr<CVxStoryboardTrackItem> CVxStoryboardDescription::EvaluateWipeDestination(
    double time, CVxExpressionVarCtx* vars)
{
    return hasWipeDestination ? evaluateWipe(wipeDestinationTransforms, time, vars) : nullptr;
}
