#pragma once

#include "CVxString.h"

// Paths that packages and their drivers name, checked by their text; only VxContainedPackageFile
// also follows the links of the file it keeps.

// source, relative to folder, resolved inside it into resolved: false for an empty or absolute
// source, a ".." step, or a join that leaves the folder. The folder may be the application's
// resources (":/...").
bool VxResolveInsideFolder(const CVxString& folder, const CVxString& source, CVxString* resolved);
// A whole path that stays inside the folder it names: absolute or a resource (":/..."), and
// without a ".." step.
bool VxIsContainedPath(const CVxString& path);
// A path that a package hands in, kept, cleaned, only when it is a whole path that stays inside its
// own folder: no ".." step, no zero character, and no symbolic link (followed hop by hop) leading
// out of that folder. Anything else reads as no path.
CVxString VxContainedPackageFile(const CVxString& path);
