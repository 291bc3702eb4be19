#pragma once

#include "CVxByteArray.h"
#include "CVxString.h"

#include "CVxStringHash.h"

#include <unordered_set>

// The stored name of an entry as a relative path: UTF-8 whatever the flags say, '\' turned into
// '/', leading periods and slashes removed ("./a", "/a" and ".a" all give "a"), and trailing
// slashes removed. A zero byte stays, so that the path check can refuse it.
CVxString VxZipEntryPath(const CVxByteArray& storedName);

// Whether extracting filePath below destination stays inside it: no ".." segment and no zero
// character, and no part of the path that already exists below destination is a symbolic link.
// safeFolders remembers folders found safe, so that many entries of one folder cost one look.
bool VxZipEntryPathStaysInside(
    const CVxString& destination, const CVxString& filePath, std::unordered_set<CVxString>& safeFolders);
