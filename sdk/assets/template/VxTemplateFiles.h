#pragma once

#include "CVxString.h"

// Files that template text names, resolved inside the folder that holds them. Templates made on
// Windows use '\' as a separator and may spell a name in another case than the file on disk.
// Nothing here keeps state; any thread.

// folder (with a trailing "/") joined to name: the exact path when it exists, else the one entry
// path whose names match name's without case (logged); when neither exists, the exact path. A name
// that leaves folder (absolute, "..", a zero character) gives the empty string, logged.
CVxString VxResolveTemplateFile(const CVxString& folder, const CVxString& name);

// Whether name is a web address that templates may use for footage: http:// or https://.
bool VxIsWebFootage(const CVxString& name);
