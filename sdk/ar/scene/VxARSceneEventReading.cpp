#include "VxARSceneEventReading.h"

#include "CVxARSceneEventKinds.h"
#include "CVxARSceneTriggerDesc.h"
#include "CVxARSceneTriggerScheduler.h"
#include "CVxMessageLogger.h"
#include "VxARSceneXml_p.h"

namespace {

constexpr int kARSceneNestingLimit = 64;

std::unique_ptr<CVxARSceneEventDesc> arSceneEventOfType(
    const CVxStringRef& type, CVxARSceneDescription* owner, CVxARSceneEventDesc* parent)
{
    using EMode = EVxARSceneFaceActionMode;
    if (ARSceneIs(type, "actInc"))
        return std::make_unique<CVxARSceneFaceActionEventDesc>(owner, parent, EMode::ActInc);
    if (ARSceneIs(type, "actDec"))
        return std::make_unique<CVxARSceneFaceActionEventDesc>(owner, parent, EMode::ActDec);
    if (ARSceneIs(type, "actGreaterThan"))
        return std::make_unique<CVxARSceneFaceActionEventDesc>(owner, parent, EMode::ActGreaterThan);
    if (ARSceneIs(type, "actLessThan"))
        return std::make_unique<CVxARSceneFaceActionEventDesc>(owner, parent, EMode::ActLessThan);
    if (ARSceneIs(type, "gestureOn"))
        return std::make_unique<CVxARSceneGestureEventDesc>(owner, parent, true);
    if (ARSceneIs(type, "gestureOff"))
        return std::make_unique<CVxARSceneGestureEventDesc>(owner, parent, false);
    if (ARSceneIs(type, "faceEmerging"))
        return std::make_unique<CVxARSceneFaceEmergingEventDesc>(owner, parent);
    if (ARSceneIs(type, "faceVanishing"))
        return std::make_unique<CVxARSceneFaceVanishingEventDesc>(owner, parent);
    if (ARSceneIs(type, "timer"))
        return std::make_unique<CVxARSceneTimerEventDesc>(owner, parent);
    return nullptr;
}

std::unique_ptr<CVxARSceneTriggerDesc> arSceneTriggerOfType(const CVxStringRef& type, CVxARSceneDescription* owner)
{
    if (ARSceneIs(type, "fxOn") || ARSceneIs(type, "fxOff"))
        return std::make_unique<CVxARSceneToggleFxDesc>(owner, ARSceneIs(type, "fxOn"));
    if (ARSceneIs(type, "emitterOn") || ARSceneIs(type, "emitterOff"))
        return std::make_unique<CVxARSceneToggleEmitterDesc>(owner, ARSceneIs(type, "emitterOn"));
    if (ARSceneIs(type, "changeAnimation"))
        return std::make_unique<CVxARSceneChangeAnimationDesc>(owner);
    if (ARSceneIs(type, "playSound"))
        return std::make_unique<CVxARScenePlaySoundDesc>(owner);
    if (ARSceneIs(type, "playMusic") || ARSceneIs(type, "stopMusic"))
        return std::make_unique<CVxARSceneToggleMusicDesc>(owner, ARSceneIs(type, "playMusic"));
    return nullptr;
}

bool arSceneHasTypeOrNone(const std::unique_ptr<CVxARSceneEventDesc>& event)
{
    if (const auto* action = dynamic_cast<const CVxARSceneFaceActionEventDesc*>(event.get()))
        return action->actType != -1;
    if (const auto* gesture = dynamic_cast<const CVxARSceneGestureEventDesc*>(event.get()))
        return gesture->gestureType != -1;
    return true;
}

} // namespace

std::unique_ptr<CVxARSceneEventDesc> readARSceneEvent(
    CVxARSceneDescription* owner, CVxXmlStreamReader& reader, CVxARSceneEventDesc* parent)
{
    if (parent && parent->depth() + 1 >= kARSceneNestingLimit) {
        CVxMessageLogger().warning("AR scene: an event nested more than %d deep is dropped", kARSceneNestingLimit);
        reader.skipCurrentElement();
        return nullptr;
    }
    const CVxStringRef type = reader.attributes().value(CVxLatin1String("type"));
    std::unique_ptr<CVxARSceneEventDesc> event = arSceneEventOfType(type, owner, parent);
    if (!event) {
        CVxMessageLogger().warning() << "Invalid event type: " << type.toString();
        reader.skipCurrentElement();
        return nullptr;
    }
    event->read(reader);
    return arSceneHasTypeOrNone(event) ? std::move(event) : nullptr;
}

std::unique_ptr<CVxARSceneTriggerDesc> readARSceneTrigger(CVxARSceneDescription* owner, CVxXmlStreamReader& reader)
{
    const CVxStringRef type = reader.attributes().value(CVxLatin1String("type"));
    std::unique_ptr<CVxARSceneTriggerDesc> trigger = arSceneTriggerOfType(type, owner);
    if (!trigger) {
        CVxMessageLogger().warning() << "Invalid trigger type: " << type.toString();
        reader.skipCurrentElement();
        return nullptr;
    }
    if (!trigger->read(reader))
        return nullptr;
    if (trigger->target.isEmpty()) {
        CVxMessageLogger().warning("Trigger target is empty!");
        return nullptr;
    }
    return trigger;
}

std::optional<SVxARSceneTriggerEntry> readARSceneTriggerEntry(CVxARSceneDescription* owner, CVxXmlStreamReader& reader)
{
    std::unique_ptr<CVxARSceneTriggerDesc> trigger = readARSceneTrigger(owner, reader);
    if (!trigger)
        return std::nullopt;
    if (!trigger->multiTarget)
        return SVxARSceneTriggerEntry(std::move(trigger));
    auto scheduler = std::make_unique<CVxARSceneTriggerScheduler>(owner);
    expandMultiTargetTrigger(*scheduler, *trigger);
    return SVxARSceneTriggerEntry(std::move(scheduler));
}

std::optional<SVxARSceneTriggerEntry> readARSceneTriggerScheduler(
    CVxARSceneDescription* owner, CVxXmlStreamReader& reader, int depth)
{
    if (depth >= kARSceneNestingLimit) {
        CVxMessageLogger().warning(
            "AR scene: a trigger scheduler nested more than %d deep is dropped", kARSceneNestingLimit);
        reader.skipCurrentElement();
        return std::nullopt;
    }
    auto scheduler = std::make_unique<CVxARSceneTriggerScheduler>(owner);
    scheduler->read(reader, depth);
    if (scheduler->entries.empty())
        return std::nullopt;
    return SVxARSceneTriggerEntry(std::move(scheduler));
}
