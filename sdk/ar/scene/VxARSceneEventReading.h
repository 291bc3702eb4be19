#pragma once

#include "SVxARSceneTriggerEntry.h"

#include <memory>
#include <optional>

class CVxARSceneDescription;
class CVxARSceneEventDesc;
class CVxARSceneTriggerDesc;
class CVxXmlStreamReader;

// The readers of an "arscene" event table. Each is called with the reader on its element's start
// tag and leaves it after the element's end tag; what it drops is consumed whole. Events and
// schedulers nest at most 64 deep: deeper ones are dropped with a warning, so that no document can
// exhaust the stack.

// The event of an "event" element, or null for an unknown type or an action or gesture that the
// tables do not hold.
std::unique_ptr<CVxARSceneEventDesc> readARSceneEvent(
    CVxARSceneDescription* owner, CVxXmlStreamReader& reader, CVxARSceneEventDesc* parent);
// The trigger of a "trigger" element, or null for an unknown type, a missing target or an emitter
// or animation trigger without its emitter or animation.
std::unique_ptr<CVxARSceneTriggerDesc> readARSceneTrigger(CVxARSceneDescription* owner, CVxXmlStreamReader& reader);
// A "trigger" element as an entry: its trigger, or for a target list a scheduler of one clone per
// name.
std::optional<SVxARSceneTriggerEntry> readARSceneTriggerEntry(CVxARSceneDescription* owner, CVxXmlStreamReader& reader);
// A "triggerScheduler" element as an entry; nothing when it holds no entry. depth counts the
// schedulers around it.
std::optional<SVxARSceneTriggerEntry> readARSceneTriggerScheduler(
    CVxARSceneDescription* owner, CVxXmlStreamReader& reader, int depth = 0);
