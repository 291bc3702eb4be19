#pragma once

#include "CTNCmdBindingCaptionHelper.h"

// The add command's sub-command: after a clip came into the main row, every clip view of that row
// puts its bound captions where their views stand and the caption rows are repainted; its undo
// does the same.
class CTNCmdAddBindingCaptionHelper : public CTNCmdBindingCaptionHelper {
    Q_OBJECT

public:
    bool redo() override;
    void undo() override;

    // The row the clip went into, which the add command sets and reads.
    CTNTrackWidget* targetRow = nullptr;

private:
    void syncMainRow();
};
