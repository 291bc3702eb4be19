#pragma once

#include "SVxHumanDetectionData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class CVxARSceneContext;
class CVxARSceneDescription;
class CVxARSceneEventDesc;
class CVxARSceneTriggerDesc;
struct SVxARSceneTriggerEntry;

// What one rendered frame tells the event manager.
struct SVxARSceneEventFrame {
    std::int32_t time = -1; // scene clock milliseconds; negative: no clock
    const SVxHumanDetectionData* detection = nullptr; // the faces and hands; null: none
    const std::vector<std::int32_t>* posedFaceIds = nullptr; // the faces the frame holds a pose for
};

// The run-time state of the event table of one AR scene context's description: per event and per
// tracked object the last value or presence, the firing times and counts, the triggers waiting for
// their timeout and, in nested events, where each object stands in its chain. Once per frame it
// evaluates every event and carries out the triggers of those that fire on the context, its
// particle sub-effects and the audio player. A frame allocates only when an event fires or an
// object is seen for the first time. Render thread only; not locked.
class CVxARSceneEventManager {
public:
    // An index in [0, count), count above 0; rand() % count unless the tests choose.
    using Picker = std::function<std::int32_t(std::int32_t count)>;

    explicit CVxARSceneEventManager(CVxARSceneContext* context);
    ~CVxARSceneEventManager();
    CVxARSceneEventManager(const CVxARSceneEventManager&) = delete;
    CVxARSceneEventManager& operator=(const CVxARSceneEventManager&) = delete;

    // Runs the events of the description from a blank state; the current one changes nothing.
    void setDescription(const CVxARSceneDescription* description);
    void clear();
    // Drops every count, time, state and waiting trigger of the current description.
    void restart();
    // Frames not later than the last evaluated one change nothing.
    void evaluateFrame(const SVxARSceneEventFrame& frame);
    void setPicker(Picker picker) { m_picker = std::move(picker); }

    const CVxARSceneDescription* description() const { return m_description; }

private:
    struct SPendingTrigger {
        const CVxARSceneTriggerDesc* trigger;
        std::vector<std::int32_t> objectIds;
    };
    // One event's state for one object (-1 for the event as a whole); shared within a nested
    // tree by the events of one kind (and action or gesture type).
    struct SEventData {
        explicit SEventData(std::int32_t id)
            : objectId(id)
        {
        }
        const std::int32_t objectId;
        std::int32_t lastFireTime = -1;
        std::int32_t fireCount = 0;
        std::vector<SPendingTrigger> pendingTriggers;
        float lastValue = 0; // face action
        bool present = false; // face emerging and vanishing
        bool on = false; // gesture
        std::int32_t startTime = 0; // timer
    };
    using DataRef = std::shared_ptr<SEventData>;
    struct SEvent;
    // Where one object stands in a nested tree, and the data its events share.
    struct SNestedData {
        explicit SNestedData(std::int32_t id)
            : objectId(id)
        {
        }
        const std::int32_t objectId;
        std::map<std::int32_t, DataRef> faceActions;
        std::map<std::int32_t, DataRef> gestures;
        DataRef emerging;
        DataRef vanishing;
        DataRef timer;
        SEvent* current = nullptr; // the level that fired last; null: the top is awaited
    };
    struct SNestedDataManager {
        SNestedData& dataFor(std::int32_t objectId);
        std::unordered_map<std::int32_t, std::unique_ptr<SNestedData>> objects;
    };
    struct SEvent {
        const CVxARSceneEventDesc* description;
        bool perTarget;
        std::int32_t objectType;
        DataRef eventData;
        std::unordered_map<std::int32_t, DataRef> objectData;
        std::vector<std::unique_ptr<SEvent>> children;
        std::shared_ptr<SNestedDataManager> dataManager; // null outside nested trees
    };

    static std::unique_ptr<SEvent> makeEvent(
        const CVxARSceneEventDesc& description, const std::shared_ptr<SNestedDataManager>& dataManager);
    static DataRef* sharedDataSlot(const SEvent& event, SNestedData& data, std::int32_t objectType);

    void addObjectData(SEvent& event, const SVxARSceneEventFrame& frame);
    void updateNestedData(SEvent& event, const SVxARSceneEventFrame& frame);
    void evaluateNested(SEvent& top, SNestedData& data, const SVxARSceneEventFrame& frame);
    // Whether the event fired.
    bool evaluate(SEvent& event, SEventData& data, const SVxARSceneEventFrame& frame);
    bool conditionHolds(const CVxARSceneEventDesc& description, SEventData& data, const SVxARSceneEventFrame& frame);
    void fire(SEvent& event, SEventData& data, const SVxARSceneEventFrame& frame);
    void runPendingTriggers(const SEvent& event, SEventData& data, const SVxARSceneEventFrame& frame);
    static std::int32_t occurrence(const SEvent& event, const SEventData& data, const CVxARSceneTriggerDesc& trigger);
    void expand(const SVxARSceneTriggerEntry& entry, std::int32_t objectId, const SVxARSceneEventFrame& frame,
        std::vector<SPendingTrigger>& immediate, std::vector<SPendingTrigger>& timed);
    void execute(
        const CVxARSceneTriggerDesc& trigger, const std::vector<std::int32_t>& ids, const SVxARSceneEventFrame& frame);
    void toggleEmitter(const CVxARSceneTriggerDesc& trigger, std::int32_t id);

    CVxARSceneContext* const m_context;
    const CVxARSceneDescription* m_description = nullptr;
    std::vector<std::unique_ptr<SEvent>> m_events; // in the order of the event table
    std::int32_t m_previousTime = -1;
    Picker m_picker;
};
