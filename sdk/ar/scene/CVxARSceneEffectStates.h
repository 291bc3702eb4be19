#pragma once

#include "CVxString.h"
#include "VxStringHash.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CVxARSceneDescription;
class CVxARSceneEffect;

struct SVxARSceneEffectState {
    bool disabled = false;
    std::int32_t enableTime = 0; // scene clock milliseconds of the last switch on
};

// The on/off state of every named sub-effect of a description: one for the sub-effect, or one per
// tracked object for a sub-effect whose state is kept per target (made on first use, from its
// "disable" value, and kept until the next build). Render thread only.
class CVxARSceneEffectStates {
public:
    // Replaces the states by those of the description's named sub-effects; the first of a name
    // counts. Null leaves none.
    void build(const CVxARSceneDescription* description);
    void clear() { m_records.clear(); }

    // The state that governs the named sub-effect for the object; null for an unknown name, or a
    // per-target sub-effect asked for no object (id below 0).
    SVxARSceneEffectState* state(const CVxString& name, std::int32_t objectId);
    // The states of the objects (one shared state once) take the value; one switched on records the
    // time, one that already has the value keeps its time.
    void setDisabled(
        const CVxString& name, const std::vector<std::int32_t>& objectIds, bool disabled, std::int32_t time);

private:
    struct SRecord {
        const CVxARSceneEffect* effect = nullptr;
        SVxARSceneEffectState shared;
        std::unordered_map<std::int32_t, SVxARSceneEffectState> perTarget;
    };

    static SVxARSceneEffectState& targetState(SRecord& record, std::int32_t objectId);

    std::unordered_map<CVxString, SRecord> m_records;
};
