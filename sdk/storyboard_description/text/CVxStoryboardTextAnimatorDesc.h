#pragma once

#include "CVxStoryboardParamSet.h"
#include "CVxXmlStreamReader.h"

#include <memory>
#include <vector>

class CVxStoryboardParamRegistry;

// One "charAnimation" of a text animator description: the glyph properties it changes (group
// "textAnimProperty") and the range selectors that weigh them per glyph (group
// "textAnimRangeSelector"), in document order. Owns its parameter sets.
class CVxStoryboardTextAnimator {
public:
    std::unique_ptr<CVxStoryboardParamSet> property; // null without an "effect" child
    std::vector<std::unique_ptr<CVxStoryboardParamSet>> selectors;
};

// A "textAnimatorDesc" element of a text track: its options (group "textAnimOption") and its
// animators, each with at least one selector. Read once with its description, then only read; its
// parameter sets are read by the thread that draws the track.
class CVxStoryboardTextAnimatorDesc {
public:
    bool enablePerChar3D = false;
    std::unique_ptr<CVxStoryboardParamSet> globalOption; // null without "textGlobalOption"
    std::vector<std::unique_ptr<CVxStoryboardTextAnimator>> animators;
};

// The readers of a text animator description and its children. Each is called with the reader on
// its element's start tag and returns with the element read, the reader on its end tag; parameter
// sets are read against the registry with the track's clip duration as owner duration. Refused
// effects are logged as errors and dropped.

// Null when no animator with a selector is left.
std::unique_ptr<CVxStoryboardTextAnimatorDesc> ParseStoryboardTextAnimatorDesc(
    CVxStoryboardParamRegistry& registry, CVxXmlStreamReader& reader, double ownerDuration);
// The "charAnimation" child: its first property effect and its selectors.
std::unique_ptr<CVxStoryboardTextAnimator> ParseStoryboardTextAnimator(
    CVxStoryboardParamRegistry& registry, CVxXmlStreamReader& reader, double ownerDuration);
// The "textGlobalOption" child, whatever its "name" says; null, with an error and nothing read, on
// an element of another name.
std::unique_ptr<CVxStoryboardParamSet> ParseStoryboardTextGlobalOption(
    CVxStoryboardParamRegistry& registry, CVxXmlStreamReader& reader, double ownerDuration);
