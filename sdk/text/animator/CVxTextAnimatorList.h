#pragma once

#include "CVxRefCountedObjBase.h"
#include "CVxTextAnimator.h"

#include <cstdint>
#include <memory>
#include <vector>

// Who built a list: the character animation or a text animator description.
enum EVxTextAnimatorListKind : std::int32_t { VxCharAnimationList = 0, VxAnimatorDescList = 1 };

// Where a glyph's rotation, skew and scale turn: around the glyph itself, its word, its line or
// the whole text.
enum EVxAnchorPointGrouping : std::int32_t {
    VxAnchorCharacter = 0,
    VxAnchorWord = 1,
    VxAnchorLine = 2,
    VxAnchorAll = 3,
};

// The animators of one text track for one frame, as plain numbers. Built for a frame and never
// changed afterwards; shared by reference count between the track's state and the evaluation.
class CVxTextAnimatorList : public CVxRefCountedObjBase {
public:
    explicit CVxTextAnimatorList(std::int32_t kind);

    std::int32_t kind() const { return m_kind; }
    std::int32_t anchorPointGrouping = VxAnchorCharacter;
    float groupingAlignmentWidthRatio = 0;
    float groupingAlignmentHeightRatio = 0;

    const std::vector<std::unique_ptr<CVxTextAnimator>>& animators() const { return m_animators; }
    // Takes ownership; null is ignored.
    void append(CVxTextAnimator* animator);

private:
    ~CVxTextAnimatorList() override = default;

    std::int32_t m_kind;
    std::vector<std::unique_ptr<CVxTextAnimator>> m_animators;
};
