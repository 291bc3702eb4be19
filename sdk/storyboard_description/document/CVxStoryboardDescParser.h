#pragma once

#include "CVxStoryboardParamRegistry.h"
#include "CVxStoryboardSharedDescTable.h"
#include "CVxString.h"

#include <map>
#include <memory>
#include <mutex>

class CVxStoryboardDescription;
class CVxXmlStreamReader;

// The parse flags of storyboard descriptions, passed down to every track.
enum EVxStoryboardParseFlag : int {
    // Read for the storyboard wipe transition: only image and CAF tracks, plus the wipe tracks.
    VxStoryboardParseWipe = 1,
    // Set by a stretching track group for everything inside it.
    VxStoryboardParseStretchInherited = 2,
};

// What reading storyboard descriptions shares: the registry the "effect" elements are read
// against, the blending-mode names and the table of descriptions shared by path. Each storyboard
// effect instance and wipe transition instance owns one; a caption layout call makes its own. It
// must outlive every description it made and every description in its shared table.
//
// Threads: the effect contexts of one parser may read descriptions on several threads at once: the
// registry is only read while parsing, the blending table is filled once under a once-flag, and
// the shared table locks itself.
class CVxStoryboardDescParser {
public:
    CVxStoryboardDescParser();
    ~CVxStoryboardDescParser();
    CVxStoryboardDescParser(const CVxStoryboardDescParser&) = delete;
    CVxStoryboardDescParser& operator=(const CVxStoryboardDescParser&) = delete;

    CVxStoryboardParamRegistry& registry() { return m_registry; }
    CVxStoryboardSharedDescTable& sharedDescriptions() { return *m_sharedDescriptions; }

    // With the reader on a "storyboard" start element: the whole element read into a new
    // description, never null (possibly empty). flags are EVxStoryboardParseFlag bits.
    std::unique_ptr<CVxStoryboardDescription> CreateDescription(CVxXmlStreamReader& reader, int flags);

    // The code 0-18 of a blending-mode name, compared exactly; an unknown name logs "Invalid
    // blending mode " + name and gives 0 (normal).
    int ParseStoryboardBlendingMode(const CVxString& name);

private:
    CVxStoryboardParamRegistry m_registry { false };
    std::once_flag m_blendTableFilled;
    std::map<CVxString, int> m_blendTable;
    // Destroyed before the registry that its descriptions' effects point into.
    std::unique_ptr<CVxStoryboardSharedDescTable> m_sharedDescriptions;
};
