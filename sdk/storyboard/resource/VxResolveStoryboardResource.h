#pragma once

#include "CVxString.h"
#include "SVxStoryboardResourceFolder.h"

// The path of a file a description names, the one join of a description's names with its folder
// (filters, glyph images and the storyboard effect all come here). '\' counts as '/', for packages
// made on Windows. A name with a zero character, and where the folder allows no absolute paths an
// absolute name or one with a ".." segment, is refused with an error and gives an empty path, which
// every loader takes for a missing file. A name that is not found as written is looked for without case,
// segment by segment inside the folder, and the match is logged; a name found neither way gives
// its joined path, for the loader to report missing. An empty name gives an empty path. Any thread.
CVxString VxResolveStoryboardResource(const SVxStoryboardResourceFolder& folder, const CVxString& name);
