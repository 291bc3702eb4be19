#pragma once

#include "CVxStoryboardDescription.h"
#include "CVxStoryboardParamSet.h"
#include "CVxStoryboardTrack.h"
#include "CVxStoryboardTrackGroup.h"
#include "CVxXmlStreamReader.h"

#include <cstdint>
#include <memory>
#include <vector>

// The readers of a storyboard description's elements. Each starts with the reader on its start
// element and returns with the reader on the matching end element (or at the end of the input).
// Nothing fails as a whole: a bad element or value is logged as an error record and skipped with
// its content, and what was read before an XML error is kept. flags are EVxStoryboardParseFlag
// bits. Texts and numbers read the same in every locale.

// Track groups deeper than this are skipped with an error, which bounds every walk of the tree.
inline constexpr int kVxStoryboardMaxGroupDepth = 32;

void ParseStoryboardDescription(CVxStoryboardDescription& description, CVxXmlStreamReader& reader, int flags);
// elementName is the track's own tag, "track" or "textTrack".
void ParseStoryboardTrack(
    CVxStoryboardTrack& track, CVxXmlStreamReader& reader, const CVxString& elementName, int flags);
// depth counts the groups around this one, 0 at the root.
void ParseStoryboardTrackGroup(CVxStoryboardTrackGroup& group, CVxXmlStreamReader& reader, int flags, int depth = 0);
void ParseStoryboardWipeSrcTrack(CVxStoryboardDescription& description, CVxXmlStreamReader& reader);
void ParseStoryboardWipeDstTrack(CVxStoryboardDescription& description, CVxXmlStreamReader& reader);

// Place a parsed effect by its definition's category and index; false (logged) when refused, and
// the effect is then destroyed.
bool AttachTrackEffect(CVxStoryboardTrack& track, std::unique_ptr<CVxStoryboardParamSet> effect);
bool AttachGroupEffect(CVxStoryboardTrackGroup& group, std::unique_ptr<CVxStoryboardParamSet> effect);

// The value of "startROI" and "endROI": left, right, bottom, top, comma-separated; a missing or
// malformed part keeps its default, and right is at least left.
SVxStoryboardROI ParseStoryboardROI(const CVxStringRef& value);

// A CAF file the storyboard effect preloads: its name as written and its track's loop mode. The
// object slot is the effect's own, null here.
struct SVxStoryboardCafSource {
    CVxString fileName;
    void* object = nullptr;
    std::int32_t cafLoopMode = 0;
};
// Appends the ".caf" sources (any case) of every showable track, in document order through groups.
void CollectStoryboardCafSources(const CVxStoryboardDescription& description, std::vector<SVxStoryboardCafSource>& out);
