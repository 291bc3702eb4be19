#pragma once

#include "CVxString.h"
#include "CVxXmlStreamAttributes.h"

#include <cstdint>
#include <memory>

class CVxARSceneDescription;
class CVxXmlStreamReader;

enum class EVxARSceneTriggerKind : std::int32_t {
    ToggleFx = 0,
    ToggleEmitter = 1,
    ChangeAnimation = 2,
    PlaySound = 3,
    ToggleMusic = 4,
};

// What an event does when it fires: acts on the sub-effect, sound or music its target names, at
// once or after a timeout, on the occurrences its index selects. Built while its description is
// parsed, read-only afterwards.
class CVxARSceneTriggerDesc {
public:
    virtual ~CVxARSceneTriggerDesc();

    // The common attributes, then the kind's; consumes the element. False when the kind's own
    // attributes leave nothing to do.
    bool read(CVxXmlStreamReader& reader);
    // A new trigger of the same kind with every field copied.
    virtual std::unique_ptr<CVxARSceneTriggerDesc> clone() const = 0;

    void readCommon(const CVxXmlStreamAttributes& attributes);
    // Whether the trigger fires on the n-th occurrence of its event.
    bool matchesIndex(std::int32_t n) const;

    const EVxARSceneTriggerKind kind;
    CVxARSceneDescription* const owner;
    CVxString target; // a name, or names separated by '|'
    std::int32_t indexFirst = -1; // -1: every occurrence
    std::int32_t indexStep = 0;
    std::int32_t timeout = 0; // milliseconds after the event; 0 at once
    bool targetPerTarget = false; // from the target sub-effects
    std::int32_t targetObjectType = -1;
    bool multiTarget = false;

protected:
    CVxARSceneTriggerDesc(EVxARSceneTriggerKind kind, CVxARSceneDescription* owner);
    CVxARSceneTriggerDesc(const CVxARSceneTriggerDesc&) = default;

    virtual bool readKind(const CVxXmlStreamAttributes& attributes) = 0;
};

// The kinds copy themselves through this.
template <typename Kind> class CVxARSceneTriggerKind : public CVxARSceneTriggerDesc {
public:
    std::unique_ptr<CVxARSceneTriggerDesc> clone() const override
    {
        return std::make_unique<Kind>(static_cast<const Kind&>(*this));
    }

protected:
    using CVxARSceneTriggerDesc::CVxARSceneTriggerDesc;
};

class CVxARSceneToggleFxDesc : public CVxARSceneTriggerKind<CVxARSceneToggleFxDesc> {
public:
    CVxARSceneToggleFxDesc(CVxARSceneDescription* owner, bool on)
        : CVxARSceneTriggerKind(EVxARSceneTriggerKind::ToggleFx, owner)
        , on(on)
    {
    }

    bool on;

protected:
    bool readKind(const CVxXmlStreamAttributes&) override { return true; }
};

class CVxARSceneToggleEmitterDesc : public CVxARSceneTriggerKind<CVxARSceneToggleEmitterDesc> {
public:
    CVxARSceneToggleEmitterDesc(CVxARSceneDescription* owner, bool on)
        : CVxARSceneTriggerKind(EVxARSceneTriggerKind::ToggleEmitter, owner)
        , on(on)
    {
    }

    CVxString emitter;
    bool on;

protected:
    bool readKind(const CVxXmlStreamAttributes& attributes) override;
};

class CVxARSceneChangeAnimationDesc : public CVxARSceneTriggerKind<CVxARSceneChangeAnimationDesc> {
public:
    explicit CVxARSceneChangeAnimationDesc(CVxARSceneDescription* owner)
        : CVxARSceneTriggerKind(EVxARSceneTriggerKind::ChangeAnimation, owner)
    {
    }

    CVxString objectName;
    CVxString animationName;

protected:
    bool readKind(const CVxXmlStreamAttributes& attributes) override;
};

class CVxARScenePlaySoundDesc : public CVxARSceneTriggerKind<CVxARScenePlaySoundDesc> {
public:
    explicit CVxARScenePlaySoundDesc(CVxARSceneDescription* owner)
        : CVxARSceneTriggerKind(EVxARSceneTriggerKind::PlaySound, owner)
    {
    }

    std::int32_t numLoops = 0; // as given, unbounded

protected:
    bool readKind(const CVxXmlStreamAttributes& attributes) override;
};

class CVxARSceneToggleMusicDesc : public CVxARSceneTriggerKind<CVxARSceneToggleMusicDesc> {
public:
    CVxARSceneToggleMusicDesc(CVxARSceneDescription* owner, bool on)
        : CVxARSceneTriggerKind(EVxARSceneTriggerKind::ToggleMusic, owner)
        , on(on)
    {
    }

    bool on;
    std::int32_t numLoops = 0;

protected:
    bool readKind(const CVxXmlStreamAttributes& attributes) override;
};
