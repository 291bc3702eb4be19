#include "CVxARSceneEventManager.h"

#include "CVxARSceneAudioPlayer.h"
#include "CVxARSceneContext_p.h"
#include "CVxARSceneDescription.h"
#include "CVxARSceneEventKinds.h"
#include "CVxARSceneTriggerDesc.h"
#include "CVxARSceneTriggerScheduler.h"
#include "CVxMessageLogger.h"
#include "IVxParticleSystemEffectContext.h"

#include <algorithm>
#include <cstdlib>

namespace {

using EKind = EVxARSceneEventKind;

// The face or hand of the id in the frame's detections, or null.
template <typename Record>
const Record* recordOf(std::vector<Record> SVxHumanDetectionData::*records, const SVxARSceneEventFrame& frame,
    std::int32_t id)
{
    if (!frame.detection)
        return nullptr;
    for (const Record& record : frame.detection->*records) {
        if (record.id == id)
            return &record;
    }
    return nullptr;
}

bool hasPose(const SVxARSceneEventFrame& frame, std::int32_t id)
{
    return frame.posedFaceIds
        && std::find(frame.posedFaceIds->begin(), frame.posedFaceIds->end(), id) != frame.posedFaceIds->end();
}

// The ids an object type selects: -1 the single id -1, 0 the frame's faces, 1 its hands, 2 none.
std::vector<std::int32_t> idsOfType(std::int32_t type, const SVxARSceneEventFrame& frame)
{
    std::vector<std::int32_t> ids;
    if (type == -1)
        ids.push_back(-1);
    else if (type == 0 && frame.detection)
        for (const SVxFaceDetection& face : frame.detection->faces)
            ids.push_back(face.id);
    else if (type == 1 && frame.detection)
        for (const SVxHandDetection& hand : frame.detection->hands)
            ids.push_back(hand.id);
    return ids;
}

template <std::size_t count> float valueAt(const std::array<float, count>& values, std::int32_t index)
{
    return index >= 0 && std::size_t(index) < count ? values[std::size_t(index)] : 0.0f;
}

bool faceActionHolds(const CVxARSceneFaceActionEventDesc& description, float lastValue, float value)
{
    const float threshold = description.threshold;
    switch (description.mode) {
    case EVxARSceneFaceActionMode::ActInc:
        return threshold > lastValue && value >= threshold;
    case EVxARSceneFaceActionMode::ActDec:
        return lastValue >= threshold && value < threshold;
    case EVxARSceneFaceActionMode::ActGreaterThan:
        return value >= threshold;
    case EVxARSceneFaceActionMode::ActLessThan:
        return value < threshold;
    }
    return false;
}

bool timerHolds(const CVxARSceneTimerEventDesc& description, std::int32_t startTime, std::int32_t t,
    std::int32_t previousTime)
{
    const std::int64_t start = std::int64_t(description.time) + startTime;
    if (t <= previousTime || t < start)
        return false;
    if (description.period <= 0)
        return previousTime < start;
    const std::int64_t elapsed = t - start;
    const std::int64_t tick = elapsed / description.period;
    const std::int64_t lastTick = t - elapsed % description.period;
    return previousTime < lastTick && (description.count <= 0 || tick < description.count);
}

std::int32_t defaultPick(std::int32_t count)
{
    return std::rand() % count;
}

} // namespace

CVxARSceneEventManager::SNestedData& CVxARSceneEventManager::SNestedDataManager::dataFor(std::int32_t objectId)
{
    std::unique_ptr<SNestedData>& data = objects[objectId];
    if (!data)
        data = std::make_unique<SNestedData>(objectId);
    return *data;
}

CVxARSceneEventManager::CVxARSceneEventManager(CVxARSceneContext* context)
    : m_context(context)
    , m_picker(defaultPick)
{
}

CVxARSceneEventManager::~CVxARSceneEventManager()
{
    clear();
}

std::unique_ptr<CVxARSceneEventManager::SEvent> CVxARSceneEventManager::makeEvent(
    const CVxARSceneEventDesc& description, const std::shared_ptr<SNestedDataManager>& dataManager)
{
    auto event = std::make_unique<SEvent>();
    event->description = &description;
    event->perTarget = description.isPerTarget();
    event->objectType = description.targetObjectType();
    event->eventData = std::make_shared<SEventData>(-1);
    event->dataManager = dataManager;
    for (const auto& child : description.children)
        event->children.push_back(makeEvent(*child, dataManager));
    return event;
}

void CVxARSceneEventManager::setDescription(const CVxARSceneDescription* description)
{
    if (description == m_description)
        return;
    clear();
    m_description = description;
    if (!description)
        return;
    for (const auto& event : description->events()) {
        const auto dataManager
            = event->children.empty() ? std::shared_ptr<SNestedDataManager>() : std::make_shared<SNestedDataManager>();
        m_events.push_back(makeEvent(*event, dataManager));
    }
}

void CVxARSceneEventManager::clear()
{
    m_events.clear();
    m_description = nullptr;
    m_previousTime = -1;
}

void CVxARSceneEventManager::restart()
{
    const CVxARSceneDescription* description = m_description;
    if (!description)
        return;
    clear();
    setDescription(description);
}

void CVxARSceneEventManager::evaluateFrame(const SVxARSceneEventFrame& frame)
{
    if (!m_description || frame.time < 0 || frame.time <= m_previousTime)
        return;
    for (const auto& event : m_events) {
        if (event->dataManager) {
            updateNestedData(*event, frame);
            for (auto& object : event->dataManager->objects)
                evaluateNested(*event, *object.second, frame);
        } else if (event->perTarget) {
            addObjectData(*event, frame);
            for (auto& object : event->objectData)
                evaluate(*event, *object.second, frame);
        } else {
            evaluate(*event, *event->eventData, frame);
        }
    }
    m_previousTime = frame.time;
}

void CVxARSceneEventManager::addObjectData(SEvent& event, const SVxARSceneEventFrame& frame)
{
    if (!frame.detection)
        return;
    const EKind kind = event.description->kind;
    const auto add = [&event](std::int32_t id) {
        if (!event.objectData.count(id))
            event.objectData.emplace(id, std::make_shared<SEventData>(id));
    };
    if (kind == EKind::FaceAction || kind == EKind::FaceEmerging || kind == EKind::FaceVanishing)
        for (const SVxFaceDetection& face : frame.detection->faces)
            add(face.id);
    else if (kind == EKind::Gesture)
        for (const SVxHandDetection& hand : frame.detection->hands)
            add(hand.id);
}

CVxARSceneEventManager::DataRef* CVxARSceneEventManager::sharedDataSlot(
    const SEvent& event, SNestedData& data, std::int32_t objectType)
{
    const CVxARSceneEventDesc& description = *event.description;
    switch (description.kind) {
    case EKind::FaceAction:
        return objectType == 0
            ? &data.faceActions[static_cast<const CVxARSceneFaceActionEventDesc&>(description).actType]
            : nullptr;
    case EKind::FaceEmerging:
        return objectType == 0 ? &data.emerging : nullptr;
    case EKind::FaceVanishing:
        return objectType == 0 ? &data.vanishing : nullptr;
    case EKind::Gesture:
        return objectType == 1
            ? &data.gestures[static_cast<const CVxARSceneGestureEventDesc&>(description).gestureType]
            : nullptr;
    case EKind::Timer:
        return &data.timer;
    }
    return nullptr;
}

void CVxARSceneEventManager::updateNestedData(SEvent& event, const SVxARSceneEventFrame& frame)
{
    const auto enter = [&event](SNestedData& data) {
        DataRef* slot = sharedDataSlot(event, data, event.objectType);
        if (!slot)
            return;
        if (!*slot)
            *slot = std::make_shared<SEventData>(data.objectId);
        event.objectData.emplace(data.objectId, *slot);
    };
    if (event.objectType == -1) {
        SNestedData& data = event.dataManager->dataFor(-1);
        if (event.description->kind == EKind::Timer) {
            if (!data.timer)
                data.timer = std::make_shared<SEventData>(-1);
            event.eventData = data.timer;
        } else {
            event.eventData.reset();
        }
    } else if ((event.objectType == 0 || event.objectType == 1) && frame.detection) {
        for (std::int32_t id : idsOfType(event.objectType, frame))
            if (!event.objectData.count(id))
                enter(event.dataManager->dataFor(id));
    }
    for (const auto& child : event.children)
        updateNestedData(*child, frame);
}

void CVxARSceneEventManager::evaluateNested(SEvent& top, SNestedData& data, const SVxARSceneEventFrame& frame)
{
    const bool perTarget = top.perTarget;
    const auto tryLevel = [&](SEvent& candidate) {
        SEventData* state = nullptr;
        if (perTarget) {
            auto found = candidate.objectData.find(data.objectId);
            state = found == candidate.objectData.end() ? nullptr : found->second.get();
        } else {
            state = candidate.eventData.get();
        }
        if (!state || !evaluate(candidate, *state, frame))
            return false;
        data.current = &candidate;
        return true;
    };
    SEvent* const awaited = data.current;
    if (!awaited) {
        tryLevel(top);
        return;
    }
    for (const auto& child : awaited->children) {
        if (tryLevel(*child))
            break;
    }
    if (awaited->children.empty())
        data.current = nullptr;
}

bool CVxARSceneEventManager::conditionHolds(
    const CVxARSceneEventDesc& description, SEventData& data, const SVxARSceneEventFrame& frame)
{
    switch (description.kind) {
    case EKind::FaceAction: {
        const auto& action = static_cast<const CVxARSceneFaceActionEventDesc&>(description);
        const SVxFaceDetection* face = recordOf(&SVxHumanDetectionData::faces, frame, data.objectId);
        const float value = face ? valueAt(face->faceActions, action.detectorIndex()) : 0.0f;
        const bool holds = faceActionHolds(action, data.lastValue, value);
        data.lastValue = value;
        return holds;
    }
    case EKind::FaceEmerging:
    case EKind::FaceVanishing: {
        const bool present = hasPose(frame, data.objectId);
        const bool holds = description.kind == EKind::FaceEmerging ? present && !data.present : data.present && !present;
        data.present = present;
        return holds;
    }
    case EKind::Gesture: {
        const auto& gesture = static_cast<const CVxARSceneGestureEventDesc&>(description);
        const SVxHandDetection* hand = recordOf(&SVxHumanDetectionData::hands, frame, data.objectId);
        const bool on = hand && valueAt(hand->gestures, gesture.detectorIndex()) > 0.5f;
        const bool holds = gesture.on ? on && !data.on : !on && data.on;
        data.on = on;
        return holds;
    }
    case EKind::Timer:
        return timerHolds(
            static_cast<const CVxARSceneTimerEventDesc&>(description), data.startTime, frame.time, m_previousTime);
    }
    return false;
}

bool CVxARSceneEventManager::evaluate(SEvent& event, SEventData& data, const SVxARSceneEventFrame& frame)
{
    const CVxARSceneEventDesc& description = *event.description;
    if (description.isPerTarget() && data.objectId < 0) {
        CVxMessageLogger().error(
            "Invalid object id: %d for event type: %d", int(data.objectId), int(description.kind));
        return false;
    }
    const bool holds = conditionHolds(description, data, frame);
    if (holds
        && (description.minInterval <= 0 || data.lastFireTime < 0
            || std::int64_t(frame.time) - data.lastFireTime >= description.minInterval)) {
        fire(event, data, frame);
        return true;
    }
    runPendingTriggers(event, data, frame);
    return false;
}

void CVxARSceneEventManager::runPendingTriggers(const SEvent& event, SEventData& data, const SVxARSceneEventFrame& frame)
{
    std::vector<SPendingTrigger>& pending = data.pendingTriggers;
    for (std::size_t i = 0; i < pending.size();) {
        const CVxARSceneTriggerDesc& trigger = *pending[i].trigger;
        std::int32_t n = occurrence(event, data, trigger);
        bool due = true;
        if (trigger.timeout > 0) {
            due = data.lastFireTime >= 0 && std::int64_t(m_previousTime) - data.lastFireTime < trigger.timeout
                && std::int64_t(frame.time) - data.lastFireTime >= trigger.timeout;
            n -= 1;
        }
        if (!due || !trigger.matchesIndex(n)) {
            ++i;
            continue;
        }
        const SPendingTrigger taken = std::move(pending[i]);
        pending.erase(pending.begin() + std::ptrdiff_t(i));
        execute(*taken.trigger, taken.objectIds, frame);
    }
}

void CVxARSceneEventManager::fire(SEvent& event, SEventData& data, const SVxARSceneEventFrame& frame)
{
    std::vector<SPendingTrigger> immediate;
    std::vector<SPendingTrigger> timed;
    for (const SVxARSceneTriggerEntry& entry : event.description->triggers)
        expand(entry, data.objectId, frame, immediate, timed);
    for (const SPendingTrigger& pair : immediate) {
        if (pair.trigger->matchesIndex(occurrence(event, data, *pair.trigger)))
            execute(*pair.trigger, pair.objectIds, frame);
    }
    data.pendingTriggers = std::move(timed);
    data.lastFireTime = frame.time;
    data.fireCount += 1;
    if (event.perTarget && event.eventData && event.eventData.get() != &data) {
        event.eventData->lastFireTime = frame.time;
        event.eventData->fireCount += 1;
    }
    // A timer nested in an event counts from the firing of its parent.
    for (const auto& child : event.children) {
        if (child->description->kind != EKind::Timer)
            continue;
        auto found = child->objectData.find(data.objectId);
        if (found != child->objectData.end())
            found->second->startTime = data.lastFireTime;
    }
}

std::int32_t CVxARSceneEventManager::occurrence(
    const SEvent& event, const SEventData& data, const CVxARSceneTriggerDesc& trigger)
{
    if ((trigger.targetPerTarget && event.description->targetObjectType() == trigger.targetObjectType)
        || !event.eventData)
        return data.fireCount;
    return event.eventData->fireCount;
}

void CVxARSceneEventManager::expand(const SVxARSceneTriggerEntry& entry, std::int32_t objectId,
    const SVxARSceneEventFrame& frame, std::vector<SPendingTrigger>& immediate, std::vector<SPendingTrigger>& timed)
{
    if (!entry.isScheduler) {
        const CVxARSceneTriggerDesc& trigger = *entry.trigger;
        std::vector<std::int32_t> ids
            = objectId >= 0 ? std::vector<std::int32_t> { objectId } : idsOfType(trigger.targetObjectType, frame);
        (trigger.timeout > 0 ? timed : immediate).push_back({ &trigger, std::move(ids) });
        return;
    }
    const CVxARSceneTriggerScheduler& scheduler = *entry.scheduler;
    const std::int32_t count = std::int32_t(scheduler.entries.size());
    if (count == 0)
        return;
    std::vector<std::int32_t> objects;
    switch (scheduler.targetObjectScheduleMode) {
    case EVxARSceneTargetObjectScheduleMode::Inherit:
        objects.push_back(objectId);
        break;
    case EVxARSceneTargetObjectScheduleMode::All:
        objects = idsOfType(scheduler.targetObjectType, frame);
        break;
    case EVxARSceneTargetObjectScheduleMode::RandomOne: {
        const std::vector<std::int32_t> all = idsOfType(scheduler.targetObjectType, frame);
        if (!all.empty())
            objects.push_back(all[std::size_t(m_picker(std::int32_t(all.size())))]);
        break;
    }
    }
    const auto pick = [&]() -> const SVxARSceneTriggerEntry& { return scheduler.entries[std::size_t(m_picker(count))]; };
    switch (scheduler.triggerScheduleMode) {
    case EVxARSceneTriggerScheduleMode::All:
        for (std::int32_t object : objects)
            for (const SVxARSceneTriggerEntry& inner : scheduler.entries)
                expand(inner, object, frame, immediate, timed);
        break;
    case EVxARSceneTriggerScheduleMode::RandomOne: {
        const SVxARSceneTriggerEntry& chosen = pick();
        for (std::int32_t object : objects)
            expand(chosen, object, frame, immediate, timed);
        break;
    }
    case EVxARSceneTriggerScheduleMode::RandomOneForEachObject:
        for (std::int32_t object : objects)
            expand(pick(), object, frame, immediate, timed);
        break;
    }
}

void CVxARSceneEventManager::execute(
    const CVxARSceneTriggerDesc& trigger, const std::vector<std::int32_t>& ids, const SVxARSceneEventFrame& frame)
{
    if (ids.empty())
        return;
    CVxARSceneAudioPlayer* player = m_context->audioPlayer();
    switch (trigger.kind) {
    case EVxARSceneTriggerKind::ToggleFx:
        if (const CVxARSceneEffect* effect = m_description->findEffect(trigger.target))
            m_context->setEffectDisabled(
                effect->name, ids, !static_cast<const CVxARSceneToggleFxDesc&>(trigger).on, frame.time);
        break;
    case EVxARSceneTriggerKind::ToggleEmitter:
        toggleEmitter(trigger, ids.front());
        break;
    case EVxARSceneTriggerKind::ChangeAnimation: {
        const CVxARSceneEffect* effect = m_description->findEffect(trigger.target);
        if (!effect)
            break;
        std::int32_t start = frame.time;
        for (std::int32_t id : ids) {
            const SVxARSceneEffectState* state = m_context->effectState(effect->name, id);
            if (state && !state->disabled)
                start = frame.time - state->enableTime;
        }
        const auto& change = static_cast<const CVxARSceneChangeAnimationDesc&>(trigger);
        m_context->changeAnimation(trigger.target, ids, change.objectName, change.animationName, start);
        break;
    }
    case EVxARSceneTriggerKind::PlaySound:
        if (player)
            player->play(trigger.target, static_cast<const CVxARScenePlaySoundDesc&>(trigger).numLoops);
        break;
    case EVxARSceneTriggerKind::ToggleMusic: {
        const auto& music = static_cast<const CVxARSceneToggleMusicDesc&>(trigger);
        if (!player)
            break;
        if (music.on)
            player->play(trigger.target, music.numLoops);
        else
            player->stopMusic(trigger.target);
        break;
    }
    }
}

namespace {

CVxComPtr<IVxParticleSystemEffectContext> particleSystemOf(IVxEffectContext* context)
{
    IVxParticleSystemEffectContext* system = nullptr;
    if (!context
        || context->QueryInterface(IID_IVxParticleSystemEffectContext, reinterpret_cast<void**>(&system)) < 0)
        system = nullptr;
    return CVxComPtr<IVxParticleSystemEffectContext>(system);
}

// The particle system that follows the object: the context's own, a child's, or, when the context
// follows none yet, the context's; else a new child's.
CVxComPtr<IVxParticleSystemEffectContext> systemFollowing(IVxParticleSystemEffectContext& context, std::int32_t id)
{
    if (context.GetId() == id)
        return VxComRetain(&context);
    IVxParticleSystemEffectContext* found = nullptr;
    if (context.FindChild(id, &found) && found)
        return CVxComPtr<IVxParticleSystemEffectContext>(found);
    if (context.GetId() < 0) {
        context.SetId(id);
        return VxComRetain(&context);
    }
    IVxParticleSystemEffectContext* child = nullptr;
    if (!context.CreateChild(&child) || !child)
        return nullptr;
    CVxComPtr<IVxParticleSystemEffectContext> made(child);
    made->SetId(id);
    return made;
}

} // namespace

void CVxARSceneEventManager::toggleEmitter(const CVxARSceneTriggerDesc& trigger, std::int32_t id)
{
    const auto& toggle = static_cast<const CVxARSceneToggleEmitterDesc&>(trigger);
    const auto& effects = m_description->effects();
    auto effect = std::find_if(effects.begin(), effects.end(),
        [&trigger](const std::unique_ptr<CVxARSceneEffect>& candidate) { return candidate->name == trigger.target; });
    if (effect == effects.end())
        return;
    const auto* contexts = m_context->subEffectContexts(effect->get());
    if (!contexts)
        return;
    for (const CVxComPtr<IVxEffectContext>& context : *contexts) {
        const CVxComPtr<IVxParticleSystemEffectContext> system = particleSystemOf(context.get());
        if (!system)
            continue;
        if (id != -1) {
            if (const auto following = systemFollowing(*system, id))
                following->SetEmitterEnabled(toggle.emitter, toggle.on);
            continue;
        }
        system->SetEmitterEnabled(toggle.emitter, toggle.on);
        const std::int32_t children = system->GetChildCount();
        for (std::int32_t i = 0; i < children; ++i) {
            IVxParticleSystemEffectContext* child = nullptr;
            if (system->GetChild(i, &child) && child)
                CVxComPtr<IVxParticleSystemEffectContext>(child)->SetEmitterEnabled(toggle.emitter, toggle.on);
        }
    }
}
