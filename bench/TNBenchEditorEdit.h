#pragma once

#include "VxBenchMixedEdit.h"

class CTNTimeline;

// The edit of VxBenchMixedEdit as the editor's timeline rows build it on the bridge's main
// timeline: the clips with their default colour effects, the fade, the music and the caption.
// False when the model refuses a part of it.
bool buildEditorEdit(CTNTimeline& timeline, const SMixedEditMedia& media);
