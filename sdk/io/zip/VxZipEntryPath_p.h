#pragma once

#include "CVxByteArray.h"
#include "CVxString.h"

// The stored name of an entry as a relative path: UTF-8 whatever the flags say, '\' turned into
// '/', leading periods and slashes removed ("./a", "/a" and ".a" all give "a"), and trailing
// slashes removed. A zero byte stays, so that the path check can refuse it.
CVxString VxZipEntryPath(const CVxByteArray& storedName);
