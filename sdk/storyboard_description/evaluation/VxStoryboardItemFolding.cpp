/*
 * Rewrites a render list in place, first by folding groups and then by pruning entries. Folding
 * pushes a group's transform, opacity and time scale down into its tracks and puts its children in
 * its place. Both passes handle a group's children before judging the group itself, and both keep
 * the order of the entries that remain.
 */
#include "CVxStoryboardGroupItem.h"
#include "CVxStoryboardTrackItem.h"
#include "VxMapRectF.h"
#include "VxStoryboardEvaluation.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

bool needsLayer(const CVxStoryboardGroupItem& group)
{
    return !group.filters.empty() || group.alphaPattern
        || !HasUniformAntiAliasing(group.children, group.disableAntiAliasing);
}

// The blending modes for which a transparent item changes nothing.
bool transparentIsInvisible(std::int32_t blendingMode)
{
    return blendingMode == 0 || (blendingMode >= 2 && blendingMode <= 5);
}

bool isOutsideScene(const CVxStoryboardTrackItem& item, const SVxRectF& scene)
{
    const SVxRectF& rect = item.rect;
    // A track with a caption constraint or a rect of no width or height is kept without testing
    // its place.
    if (item.captionConstraint || rect.right - rect.left == 0 || rect.top - rect.bottom == 0)
        return false;
    SVxRectF box;
    VxMapRectFCorners(rect, item.transform, box);
    // Tops are larger than bottoms here. Boxes that merely touch count as outside: with a scene
    // from 0 to 100, a box whose left is 100 is dropped.
    return scene.left >= box.right || box.left >= scene.right || scene.bottom >= box.top || box.bottom >= scene.top;
}

bool isInvisible(const CVxStoryboardTrackItem& item, bool captionTiming, const SVxRectF& scene)
{
    const bool text = item.sourceKind == VxStoryboardSourceText;
    // While a caption is timed, its transparent texts stay in the list.
    if (std::fabs(item.opacity) <= 0.001 && transparentIsInvisible(item.blendingMode) && !(text && captionTiming))
        return true;
    // A text is judged by its content alone, never by its rect.
    if (text)
        return item.source.isEmpty();
    return isOutsideScene(item, scene);
}

} // namespace

void FoldStoryboardGroups(std::vector<SVxStoryboardItemEntry>& items)
{
    for (std::size_t i = 0; i < items.size();) {
        if (!items[i].isGroup()) {
            ++i;
            continue;
        }
        CVxStoryboardGroupItem& group = *items[i].group;
        // Inner groups go first, so this group's children are already folded when they move up.
        FoldStoryboardGroups(group.children);
        if (needsLayer(group)) {
            ++i;
            continue;
        }
        if (group.transform.type() != CVxTransform::None || group.opacity != 1)
            ApplyStoryboardGroupTransform(group.children, group.transform, group.opacity);
        if (group.timeScale != 1)
            ScaleStoryboardItemTimes(group.children, group.timeScale);
        // An empty group stays in place for pruning, so the index has to move past it.
        if (group.children.empty()) {
            ++i;
            continue;
        }
        // The children are moved out before the erase, which destroys the group that owns them and
        // leaves the reference to it dangling.
        std::vector<SVxStoryboardItemEntry> children = std::move(group.children);
        items.erase(items.begin() + std::ptrdiff_t(i));
        items.insert(items.begin() + std::ptrdiff_t(i), std::make_move_iterator(children.begin()),
            std::make_move_iterator(children.end()));
        // Skips the inserted children, which are folded already. With A, G(B, C), D and i = 1, the
        // list becomes A, B, C, D and i becomes 3.
        i += children.size();
    }
}

void ApplyStoryboardGroupTransform(
    std::vector<SVxStoryboardItemEntry>& items, const CVxTransform& transform, double opacity)
{
    for (SVxStoryboardItemEntry& entry : items) {
        if (entry.isGroup()) {
            // A nested group keeps its own transform and opacity; only the tracks below it change.
            ApplyStoryboardGroupTransform(entry.group->children, transform, opacity);
            continue;
        }
        entry.track->transform *= transform;
        entry.track->opacity *= opacity;
    }
}

void ScaleStoryboardItemTimes(std::vector<SVxStoryboardItemEntry>& items, double scale)
{
    for (SVxStoryboardItemEntry& entry : items) {
        if (!entry.isGroup()) {
            entry.track->localTime *= scale;
            continue;
        }
        entry.group->time *= scale;
        entry.group->timeScale *= scale;
        ScaleStoryboardItemTimes(entry.group->children, scale);
    }
}

bool HasUniformAntiAliasing(const std::vector<SVxStoryboardItemEntry>& items, bool disableAntiAliasing)
{
    // True for an empty list, so a group without children, filters or alpha pattern needs no
    // layer.
    return std::all_of(items.begin(), items.end(), [disableAntiAliasing](const SVxStoryboardItemEntry& entry) {
        return entry.isGroup() ? HasUniformAntiAliasing(entry.group->children, disableAntiAliasing)
                               : entry.track->disableAntiAliasing == disableAntiAliasing;
    });
}

void PruneStoryboardItems(std::vector<SVxStoryboardItemEntry>& items, bool captionTiming, const SVxRectF& scene)
{
    const auto removed = std::remove_if(items.begin(), items.end(), [&](SVxStoryboardItemEntry& entry) {
        if (!entry.isGroup())
            return isInvisible(*entry.track, captionTiming, scene);
        // Children are pruned first, so a group that loses all of them is dropped too, even if it
        // has filters.
        PruneStoryboardItems(entry.group->children, captionTiming, scene);
        return entry.group->children.empty();
    });
    items.erase(removed, items.end());
}
