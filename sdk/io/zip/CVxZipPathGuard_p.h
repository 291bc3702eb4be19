#pragma once

#include "CVxString.h"
#include "VxStringHash.h"

#include <unordered_map>

// Decides, before extraction writes anything, whether entry paths stay inside one destination:
// no ".." segment and no zero character, and no part of the path that already exists below the
// destination is a symbolic link (or cannot be looked at). Remembers the folders it has looked at,
// so that the entries of one folder cost one look. Used by one thread, for one extraction.
class CVxZipPathGuard {
public:
    explicit CVxZipPathGuard(const CVxString& destination);

    // existed, when given, tells whether the path named anything before extraction.
    bool staysInside(const CVxString& filePath, bool* existed = nullptr);

private:
    CVxString m_destination;
    // Folders below the destination found safe, each with whether it is missing (so that nothing
    // below it exists either).
    std::unordered_map<CVxString, bool> m_folderMissing;
};
