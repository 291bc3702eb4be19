#pragma once

#include "CVxString.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CVxARSceneDescription;
class CVxARSceneEffect3D;

struct SVxARSceneAnimationEntry {
    CVxString objectName;
    CVxString animationName;
    std::int32_t start = 0; // scene clock milliseconds
};

using VxARSceneAnimationList = std::vector<SVxARSceneAnimationEntry>;

// The animations each 3D sub-effect of a description plays: one list for the sub-effect, or one per
// tracked object for a sub-effect whose state is kept per target (made on first use from its
// "animation" pairs, and kept until the next build). Render thread only.
class CVxARSceneAnimationRecords {
public:
    void build(const CVxARSceneDescription* description);
    void clear() { m_records.clear(); }

    // Null for a sub-effect without record, or a per-target one asked for no object (id below 0).
    VxARSceneAnimationList* list(const CVxARSceneEffect3D* effect, std::int32_t objectId);
    // The object's entry takes the animation, from start; an entry already playing it keeps its
    // start, a missing one is appended. False when no 3D sub-effect has the name.
    bool change(const CVxString& effectName, const std::vector<std::int32_t>& objectIds, const CVxString& objectName,
        const CVxString& animationName, std::int32_t start);

private:
    struct SRecord {
        VxARSceneAnimationList shared;
        std::unordered_map<std::int32_t, VxARSceneAnimationList> perTarget;
    };

    static VxARSceneAnimationList& targetList(
        const CVxARSceneEffect3D& effect, SRecord& record, std::int32_t objectId);

    std::unordered_map<const CVxARSceneEffect3D*, SRecord> m_records;
};
