#pragma once

#include "CVxARSceneEffect.h"

// A 2D animation ("storyboard" description) shown over the frame or over each target.
class CVxARSceneEffect2D : public CVxARSceneEffect {
public:
    explicit CVxARSceneEffect2D(CVxARSceneDescription* owner);

    std::int32_t targetObjectType() const override { return targetObjectTypeValue; }
    bool isPerTargetStateControl() const override { return perTargetStateControl; }
    void read(CVxXmlStreamReader& reader) override;
    bool isKept() const override { return !source.isEmpty(); }

    std::int32_t targetObjectTypeValue = -1;
    bool perTargetStateControl = false; // only with a target
    CVxString source;
    bool noBackground = false;
};
