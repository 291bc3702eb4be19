#pragma once

#include "CVxString.h"
#include "CVxUuid.h"

// How packages are named on disk: a container file and an installed package folder both carry the
// package's id, its UUID in upper case without braces, as their name before the first '.'.
// Nothing here keeps state; any thread.

// The id text of a UUID: 36 upper-case characters.
CVxString uuidToPackageId(const CVxUuid& uuid);

// The id of the package file or folder at path: its name after the last '/' (or, without one, the
// last '\'), cut at the first '.', read as a UUID of 36 characters or 38 with braces. Empty when the
// path has no separator, the stem is empty or no UUID, or the UUID is the null one: such a name
// would key every such file to the same package.
CVxString getPackageIdFromFilePath(const CVxString& path);
