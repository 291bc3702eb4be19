#pragma once

#include "CVxString.h"

// The folder of one kind that the SDK may write to, as Qt's standard locations give it (the XDG
// folders here): 0 documents, 1 temporary files, 2 this application's cache, 3 the cache shared
// by all applications, 4 this application's data. The null string for any other kind. The folder
// need not exist yet. May run on any thread.
CVxString VxStandardWritableLocation(int kind);
