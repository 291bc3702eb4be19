#include "CVxARSceneEffectStates.h"

#include "CVxARSceneDescription.h"

namespace {

void apply(SVxARSceneEffectState& state, bool disabled, std::int32_t time)
{
    if (state.disabled == disabled)
        return;
    state.disabled = disabled;
    if (!disabled)
        state.enableTime = time;
}

} // namespace

void CVxARSceneEffectStates::build(const CVxARSceneDescription* description)
{
    clear();
    if (!description)
        return;
    for (const auto& effect : description->effects()) {
        if (effect->name.isEmpty() || m_records.count(effect->name))
            continue;
        SRecord& record = m_records[effect->name];
        record.effect = effect.get();
        record.shared.disabled = effect->disable;
    }
}

SVxARSceneEffectState& CVxARSceneEffectStates::targetState(SRecord& record, std::int32_t objectId)
{
    auto found = record.perTarget.find(objectId);
    if (found != record.perTarget.end())
        return found->second;
    return record.perTarget.emplace(objectId, SVxARSceneEffectState { record.effect->disable, 0 }).first->second;
}

SVxARSceneEffectState* CVxARSceneEffectStates::state(const CVxString& name, std::int32_t objectId)
{
    auto found = m_records.find(name);
    if (found == m_records.end())
        return nullptr;
    SRecord& record = found->second;
    if (!record.effect->isPerTargetStateControl())
        return &record.shared;
    if (objectId < 0)
        return nullptr;
    return &targetState(record, objectId);
}

void CVxARSceneEffectStates::setDisabled(
    const CVxString& name, const std::vector<std::int32_t>& objectIds, bool disabled, std::int32_t time)
{
    auto found = m_records.find(name);
    if (found == m_records.end())
        return;
    SRecord& record = found->second;
    if (!record.effect->isPerTargetStateControl()) {
        apply(record.shared, disabled, time);
        return;
    }
    for (std::int32_t id : objectIds)
        apply(targetState(record, id), disabled, time);
}
