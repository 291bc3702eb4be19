#pragma once

#include "SVxARSceneTriggerEntry.h"

#include <cstdint>
#include <memory>
#include <vector>

class CVxARSceneDescription;
class CVxXmlStreamReader;

enum class EVxARSceneEventKind : std::int32_t {
    FaceAction = 0,
    FaceEmerging = 1,
    FaceVanishing = 2,
    Gesture = 3,
    Timer = 4,
};

// Something an AR scene watches for (a face action, a gesture, a face that comes or goes, a timer)
// and the triggers it then fires, with events watched only inside it. Owns its triggers,
// schedulers and nested events; built while its description is parsed, read-only afterwards.
class CVxARSceneEventDesc {
public:
    virtual ~CVxARSceneEventDesc();

    // Whether the event is tracked for each target object apart.
    virtual bool isPerTarget() const = 0;
    virtual std::int32_t targetObjectType() const = 0;
    // Reads the "event" element the reader stands on through its end tag.
    virtual void read(CVxXmlStreamReader& reader) = 0;
    // How many events enclose this one.
    int depth() const;

    const EVxARSceneEventKind kind;
    CVxARSceneDescription* const owner;
    std::int32_t minInterval = 0; // milliseconds between two firings, never negative
    std::vector<SVxARSceneTriggerEntry> triggers;
    std::vector<std::unique_ptr<CVxARSceneEventDesc>> children;
    CVxARSceneEventDesc* const parent; // null at the top of the table

protected:
    CVxARSceneEventDesc(EVxARSceneEventKind kind, CVxARSceneDescription* owner, CVxARSceneEventDesc* parent);

    // The triggers, schedulers and nested events, through the end tag.
    void readChildren(CVxXmlStreamReader& reader);
};
