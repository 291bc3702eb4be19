#pragma once

#include "CTNSubCmdDelBindingCaptionHelper.h"

#include <cstdint>

// The trim command's sub-command: the bound caption views a trimmed media view no longer covers
// (the owner gives them as the bound views) leave as the delete sub-command's do; its undo is the
// delete sub-command's. The two flags and the clip index are the trim command's to set and read.
class CTNSubCmdTrimBindingCaptionHelper : public CTNSubCmdDelBindingCaptionHelper {
    Q_OBJECT

public:
    // Nothing for a view other than a media view.
    bool redo() override;
    // A bound caption's view trimmed at its start: its pair in its clip's list takes the start
    // (microseconds) and keeps its z value.
    void updateInBoundClip(std::int64_t from, std::int64_t to);

    bool reapply = false;
    bool inSide = false;
};
