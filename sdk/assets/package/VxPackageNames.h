#pragma once

#include "CVxString.h"

// Checks of names that come from packages before they become paths. Any thread.

// Whether a name read from a package's meta data stays inside the package folder when joined to
// it: no absolute path, no ".." segment, no zero character; '\' counts as a separator. The empty
// name names the folder itself.
bool VxStaysInsidePackage(const CVxString& name);

// Whether a name is one entry of a folder: not empty, "." or "..", and without '/', '\' or a zero
// character.
bool VxIsSingleName(const CVxString& name);
