/*
 * Keeps a list of playing animations for each 3D sub-effect, keyed by the sub-effect's address in
 * the description. build() fills the shared lists, while per-target lists appear when list() or
 * change() first asks for an object. The keys are not owned, so the records must be cleared or
 * rebuilt before anything uses them after the description is gone.
 */
#include "CVxARSceneAnimationRecords.h"

#include "CVxARSceneDescription.h"
#include "CVxARSceneEffect3D.h"

#include <algorithm>

namespace {

VxARSceneAnimationList defaultList(const CVxARSceneEffect3D& effect)
{
    VxARSceneAnimationList list;
    for (const auto& [objectName, animationName] : effect.animations)
        list.push_back({ objectName, animationName, 0 });
    return list;
}

void changeIn(VxARSceneAnimationList& list, const CVxString& objectName, const CVxString& animationName,
    std::int32_t start)
{
    auto found = std::find_if(list.begin(), list.end(),
        [&objectName](const SVxARSceneAnimationEntry& entry) { return entry.objectName == objectName; });
    if (found == list.end()) {
        list.push_back({ objectName, animationName, start });
        return;
    }
    // Asking again for the animation already playing must not move its start, or repeated requests
    // would keep restarting it.
    if (found->animationName == animationName)
        return;
    found->animationName = animationName;
    found->start = start;
}

} // namespace

void CVxARSceneAnimationRecords::build(const CVxARSceneDescription* description)
{
    clear();
    if (!description)
        return;
    for (const auto& effect : description->effects()) {
        if (effect->kind != EVxARSceneEffectKind::Effect3D)
            continue;
        const auto& effect3D = static_cast<const CVxARSceneEffect3D&>(*effect);
        // The record is made for per-target sub-effects too, with an empty shared list, because
        // list() and change() take a missing record as an unknown sub-effect.
        SRecord& record = m_records[&effect3D];
        if (!effect3D.isPerTargetStateControl())
            record.shared = defaultList(effect3D);
    }
}

// The returned reference survives later insertions, since an unordered_map does not move its
// elements when it grows.
VxARSceneAnimationList& CVxARSceneAnimationRecords::targetList(
    const CVxARSceneEffect3D& effect, SRecord& record, std::int32_t objectId)
{
    auto found = record.perTarget.find(objectId);
    if (found != record.perTarget.end())
        return found->second;
    return record.perTarget.emplace(objectId, defaultList(effect)).first->second;
}

VxARSceneAnimationList* CVxARSceneAnimationRecords::list(const CVxARSceneEffect3D* effect, std::int32_t objectId)
{
    // The lookup comes before effect is dereferenced, so a null or unknown pointer ends here.
    auto found = m_records.find(effect);
    if (found == m_records.end())
        return nullptr;
    if (!effect->isPerTargetStateControl())
        return &found->second.shared;
    if (objectId < 0)
        return nullptr;
    return &targetList(*effect, found->second, objectId);
}

bool CVxARSceneAnimationRecords::change(const CVxString& effectName, const std::vector<std::int32_t>& objectIds,
    const CVxString& objectName, const CVxString& animationName, std::int32_t start)
{
    auto found = std::find_if(m_records.begin(), m_records.end(),
        [&effectName](const auto& record) { return record.first->name == effectName; });
    if (found == m_records.end())
        return false;
    const CVxARSceneEffect3D& effect = *found->first;
    if (!effect.isPerTargetStateControl()) {
        changeIn(found->second.shared, objectName, animationName, start);
        return true;
    }
    // With no ids nothing changes, yet the result is still true: it reports that the name was
    // found.
    for (std::int32_t id : objectIds)
        changeIn(targetList(effect, found->second, id), objectName, animationName, start);
    return true;
}
