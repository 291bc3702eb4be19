#pragma once

#include "CTNCmdBindingCaptionHelper.h"

#include <cstdint>

// The split and freeze commands' sub-command: the auto caption list of a clip cut in two is shared
// out between the pieces (behind a freeze the second piece's captions move 4000 ms later and the
// still gets none); undo gives the whole list back to the first piece.
class CTNSubCmdSpliteBindingCaption : public CTNCmdBindingCaptionHelper {
    Q_OBJECT

public:
    bool redo() override;
    void undo() override;

    int clipIndex = 0;
    int listRow = 0;
    std::int64_t cutTime = 0;
    bool freeze = false;
    TNAutoCaptionList savedList;
    // The first piece's view.
    TNClipViewPtr clipView;
};
