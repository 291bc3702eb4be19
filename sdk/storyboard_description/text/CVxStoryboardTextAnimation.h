#pragma once

#include "CVxStoryboardParamSet.h"
#include "CVxStoryboardTextAnimatorDesc.h"

#include <cstdint>
#include <memory>
#include <vector>

// The character animations of a storyboard text track, as the description reader parsed them
// (VxStoryboardTextReader.h), beside its text animators (CVxStoryboardTextAnimatorDesc.h). Built once
// and only read afterwards; each owns what it holds.

using VxStoryboardTextEffectList = std::vector<std::unique_ptr<CVxStoryboardParamSet>>;

// One "charAnimation" of a "charAnimationDesc": which characters it moves and how.
class CVxStoryboardCharAnimation {
public:
    enum EMatchRule : std::int32_t {
        PeriodicIndex = 0,
        LeftRegion = 1,
        RightRegion = 2,
        CenterLine = 3,
        TopLines = 4,
        BottomLines = 5
    };

    std::int32_t matchRule = PeriodicIndex;
    std::int32_t firstIndex = 0; // periodic rule only, below period
    std::int32_t period = 1; // periodic rule only, at least 1
    VxStoryboardTextEffectList transforms; // "transform" effects with their extra values
    VxStoryboardTextEffectList blurs; // "textBlur" effects
};

// One "charAnimationDesc" element: how the characters' animations are phased.
class CVxStoryboardCharAnimationDesc {
public:
    // "none", "leftToRight", ..., "globalRandom" in this order.
    static constexpr int kPhaseModeCount = 13;

    std::int32_t phaseMode = 0;
    std::int32_t phaseTime = 0; // milliseconds
    std::int32_t maxPhaseDiff = 0;
    std::int32_t animationRefDuration = 0; // milliseconds
    std::int32_t paddingTime = 1; // milliseconds
    std::int32_t applyMode = 0; // 1 "single"
    std::vector<std::unique_ptr<CVxStoryboardCharAnimation>> charAnimations;
    std::int32_t captionRole = 0; // 0 none, 1 in, 2 out
};

// One animation child of a text track, in document order: one of the two kinds.
struct SVxStoryboardTextAnimationEntry {
    std::unique_ptr<CVxStoryboardCharAnimationDesc> charAnimation;
    std::unique_ptr<CVxStoryboardTextAnimatorDesc> textAnimator;

    bool isTextAnimator() const { return textAnimator != nullptr; }
};
