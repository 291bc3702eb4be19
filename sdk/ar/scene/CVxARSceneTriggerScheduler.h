#pragma once

#include "SVxARSceneTriggerEntry.h"

#include <cstdint>
#include <vector>

class CVxARSceneDescription;
class CVxARSceneTriggerDesc;
class CVxXmlStreamReader;

enum class EVxARSceneTriggerScheduleMode : std::int32_t { All = 0, RandomOne = 1, RandomOneForEachObject = 2 };
enum class EVxARSceneTargetObjectScheduleMode : std::int32_t { Inherit = 0, All = 1, RandomOne = 2 };

// A choice among triggers: all of them, one at random, or one at random for each target object,
// and for which of the target objects. Owns its entries; read-only once parsed.
class CVxARSceneTriggerScheduler {
public:
    explicit CVxARSceneTriggerScheduler(CVxARSceneDescription* owner);
    ~CVxARSceneTriggerScheduler();

    // Reads the "triggerScheduler" element the reader stands on through its end tag. depth counts
    // the schedulers around it.
    void read(CVxXmlStreamReader& reader, int depth);

    CVxARSceneDescription* const owner;
    std::vector<SVxARSceneTriggerEntry> entries;
    EVxARSceneTriggerScheduleMode triggerScheduleMode = EVxARSceneTriggerScheduleMode::All;
    EVxARSceneTargetObjectScheduleMode targetObjectScheduleMode = EVxARSceneTargetObjectScheduleMode::Inherit;
    std::int32_t targetObjectType = -1;
};

// Fills the scheduler with one clone of the trigger for each name of its target list, to pick one
// of them for each target object.
void expandMultiTargetTrigger(CVxARSceneTriggerScheduler& scheduler, const CVxARSceneTriggerDesc& trigger);
