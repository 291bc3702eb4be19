/*
 * Builds the choices among triggers, either from a "triggerScheduler" element or from one trigger
 * with several targets. Reading sets the modes from the attributes first and then collects child
 * triggers and nested schedulers as entries, in document order. Expansion produces the same
 * structure without any XML, by cloning the trigger once for each name.
 */
#include "CVxARSceneTriggerScheduler.h"

#include "CVxARSceneDescription.h"
#include "CVxARSceneRegistry.h"
#include "CVxARSceneTriggerDesc.h"
#include "VxARSceneEventReading.h"
#include "VxARSceneXml_p.h"

#include <optional>

CVxARSceneTriggerScheduler::CVxARSceneTriggerScheduler(CVxARSceneDescription* owner)
    : owner(owner)
{
}

CVxARSceneTriggerScheduler::~CVxARSceneTriggerScheduler() = default;

void CVxARSceneTriggerScheduler::read(CVxXmlStreamReader& reader, int depth)
{
    const CARSceneAttributes values(reader.attributes());
    const CVxStringRef triggers = values.text("triggerScheduleMode");
    // A missing or unknown mode keeps the member's present value, which is All in a new scheduler.
    if (ARSceneIs(triggers, "randomOne"))
        triggerScheduleMode = EVxARSceneTriggerScheduleMode::RandomOne;
    else if (ARSceneIs(triggers, "randomOneForEachObject"))
        triggerScheduleMode = EVxARSceneTriggerScheduleMode::RandomOneForEachObject;
    const CVxStringRef objects = values.text("targetObjectScheduleMode");
    if (ARSceneIs(objects, "all"))
        targetObjectScheduleMode = EVxARSceneTargetObjectScheduleMode::All;
    else if (ARSceneIs(objects, "randomOne"))
        targetObjectScheduleMode = EVxARSceneTargetObjectScheduleMode::RandomOne;
    targetObjectType = owner->registry()->objectType(values.text("targetObjectType"));
    ARSceneChildren(reader, [&] {
        if (ARSceneIs(reader.name(), "trigger")) {
            // An entry that comes back empty is dropped without ending the loop over its siblings.
            if (std::optional<SVxARSceneTriggerEntry> entry = readARSceneTriggerEntry(owner, reader))
                entries.push_back(std::move(*entry));
        } else if (ARSceneIs(reader.name(), "triggerScheduler")) {
            // The depth grows by one for each level, so the callee can tell how deeply it is
            // nested.
            if (std::optional<SVxARSceneTriggerEntry> entry = readARSceneTriggerScheduler(owner, reader, depth + 1))
                entries.push_back(std::move(*entry));
        } else {
            reader.skipCurrentElement();
        }
    });
}

void expandMultiTargetTrigger(CVxARSceneTriggerScheduler& scheduler, const CVxARSceneTriggerDesc& trigger)
{
    for (const CVxStringRef& name : ARSceneList(CVxStringRef(&trigger.target, 0, trigger.target.size()), '|')) {
        std::unique_ptr<CVxARSceneTriggerDesc> clone = trigger.clone();
        // Only the target changes: "a|b" gives two clones, for "a" and "b", both with the
        // trigger's index, timeout and multiTarget flag.
        clone->target = name.toString();
        scheduler.entries.emplace_back(std::move(clone));
    }
    // Without a name the modes and the type stay as they were.
    if (scheduler.entries.empty())
        return;
    scheduler.triggerScheduleMode = EVxARSceneTriggerScheduleMode::RandomOneForEachObject;
    scheduler.targetObjectScheduleMode = EVxARSceneTargetObjectScheduleMode::All;
    // The clones share the trigger's resolution of the whole list: one type, or -1 for a mix.
    scheduler.targetObjectType = trigger.targetObjectType;
}
