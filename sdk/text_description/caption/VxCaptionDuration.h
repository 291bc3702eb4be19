#pragma once

#include "CVxString.h"

// A caption description following a change of the caption's duration: the first text track's
// clip ends at the new duration, and every "track" and "trackGroup" follows as its
// "timeAmendmentMode" says: "changeDuration" stretches it by the change, "translation" moves a
// track's start by it, anything else ("noChange", none) leaves it. Times are whole milliseconds.
// Pure; any thread.

// The description rewritten for a caption of newDuration milliseconds; the description itself when
// nothing changes, when the duration is refused ("Invalid duration!" for one not above 0, "Duration
// is too small!" for one not beyond the text track's clip start, both logged as errors) or when the
// description is not well formed.
CVxString changeCaptionDescriptionDuration(const CVxString& description, int newDuration);
