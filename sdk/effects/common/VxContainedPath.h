#pragma once

#include "CVxString.h"

// Paths that packages and their drivers name, checked by their text: links are not followed.

// source, relative to folder, resolved inside it into resolved: false for an empty or absolute
// source, a ".." step, or a join that leaves the folder. The folder may be the application's
// resources (":/...").
bool VxResolveInsideFolder(const CVxString& folder, const CVxString& source, CVxString* resolved);
// A whole path that stays inside the folder it names: absolute or a resource (":/..."), and
// without a ".." step.
bool VxIsContainedPath(const CVxString& path);
