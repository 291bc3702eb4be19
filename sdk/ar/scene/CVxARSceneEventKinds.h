#pragma once

#include "CVxARSceneEventDesc.h"

enum class EVxARSceneFaceActionMode : std::int32_t {
    ActInc = 0, // rises to the threshold or above
    ActDec = 1, // falls below the threshold
    ActGreaterThan = 2, // at or above the threshold
    ActLessThan = 3, // below the threshold
};

// A face action of the detector measured against a threshold.
class CVxARSceneFaceActionEventDesc : public CVxARSceneEventDesc {
public:
    CVxARSceneFaceActionEventDesc(
        CVxARSceneDescription* owner, CVxARSceneEventDesc* parent, EVxARSceneFaceActionMode mode);

    bool isPerTarget() const override { return true; }
    std::int32_t targetObjectType() const override { return 0; }
    void read(CVxXmlStreamReader& reader) override;
    // Where the detector reports the action; -1 for one it does not.
    std::int32_t detectorIndex() const;

    std::int32_t actType = -1; // -1 until read
    EVxARSceneFaceActionMode mode;
    float threshold = 0.5f; // 0 to 1
};

// A face that appears or goes.
class CVxARSceneFaceEventDesc : public CVxARSceneEventDesc {
public:
    bool isPerTarget() const override { return true; }
    std::int32_t targetObjectType() const override { return 0; }
    void read(CVxXmlStreamReader& reader) override;

protected:
    using CVxARSceneEventDesc::CVxARSceneEventDesc;
};

class CVxARSceneFaceEmergingEventDesc : public CVxARSceneFaceEventDesc {
public:
    CVxARSceneFaceEmergingEventDesc(CVxARSceneDescription* owner, CVxARSceneEventDesc* parent)
        : CVxARSceneFaceEventDesc(EVxARSceneEventKind::FaceEmerging, owner, parent)
    {
    }
};

class CVxARSceneFaceVanishingEventDesc : public CVxARSceneFaceEventDesc {
public:
    CVxARSceneFaceVanishingEventDesc(CVxARSceneDescription* owner, CVxARSceneEventDesc* parent)
        : CVxARSceneFaceEventDesc(EVxARSceneEventKind::FaceVanishing, owner, parent)
    {
    }
};

// A hand gesture that the detector starts or stops seeing.
class CVxARSceneGestureEventDesc : public CVxARSceneEventDesc {
public:
    CVxARSceneGestureEventDesc(CVxARSceneDescription* owner, CVxARSceneEventDesc* parent, bool on);

    bool isPerTarget() const override { return true; }
    std::int32_t targetObjectType() const override { return 1; }
    void read(CVxXmlStreamReader& reader) override;
    std::int32_t detectorIndex() const;

    std::int32_t gestureType = -1; // -1 until read
    bool on;
};

// Fires after a time, then periodically; inside another event, for each of its targets.
class CVxARSceneTimerEventDesc : public CVxARSceneEventDesc {
public:
    CVxARSceneTimerEventDesc(CVxARSceneDescription* owner, CVxARSceneEventDesc* parent);

    bool isPerTarget() const override { return perTarget; }
    std::int32_t targetObjectType() const override { return objectType; }
    void read(CVxXmlStreamReader& reader) override;

    std::int32_t time = 0; // milliseconds to the first firing
    std::int32_t period = 0; // milliseconds between later firings; 0 fires once
    std::int32_t count = 0; // firings when periodic; 0 without limit
    bool perTarget = false;
    std::int32_t objectType = -1;
};
