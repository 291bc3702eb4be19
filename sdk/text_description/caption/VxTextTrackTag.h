#pragma once

#include "CVxString.h"

#include <map>
#include <utility>
#include <vector>

// Editing the start tag of the first "textTrack" element of a caption description in place: the
// tag is cut out, parsed alone and written again with the changed attributes at its end; every
// other character of the description stays as it was. Pure functions; any thread.

// before + tag + after is the description; tag is the first textTrack start tag, found as
// VxExtractStartTag finds it (a ">" in a quoted value does not end it). Without one, before is the
// whole description and the others are empty.
void splitTextTrackTag(const CVxString& description, CVxString& before, CVxString& tag, CVxString& after);

// The description with the attributes set on its textTrack start tag, in the order given (a name
// given twice keeps its last value, at its first place). Attributes not named keep their order;
// the writer escapes every value again. A description without a readable tag comes back unchanged.
CVxString setTextTrackAttributeList(
    const CVxString& description, const std::vector<std::pair<CVxString, CVxString>>& attributes);
CVxString setTextTrackAttribute(const CVxString& description, const CVxString& name, const CVxString& value);
// In the map's order; an empty map returns the description unchanged.
CVxString setTextTrackAttributes(const CVxString& description, const std::map<CVxString, CVxString>& attributes);

// 1 "center", 2 "right", 3 "top", 4 "bottom", 5 "vcenter", anything else "left".
CVxString alignmentWord(int alignment);
// "absolute" or "percentage".
CVxString letterSpacingTypeWord(bool absolute);
