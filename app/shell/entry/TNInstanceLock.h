#pragma once

#include "TNWriteFailure.h"

#include <QString>

class QLockFile;

// The single-instance lock: taken, held by a copy of the program that runs, or not made at all. A
// lock that cannot be made (a temporary folder that is full, read-only or gone) says nothing of
// another copy, and the user is told what keeps it from being made instead.
enum class ETNInstanceLock { Taken, HeldByAnotherCopy, NotMade };

struct STNInstanceLock {
    ETNInstanceLock state = ETNInstanceLock::NotMade;
    // For NotMade: what the lock's folder shows.
    STNWriteFailure failure;
};

// The folder the lock is made in: the one TMPDIR names, else /tmp. Qt's temporary path is empty for
// a folder that is not there, which would put the lock in whatever folder the program started in.
QString instanceLockFolder();

// Tries the lock file for a moment (a copy that has just ended may still be removing its own);
// folder is the one it is made in. GUI thread, before any window shows.
STNInstanceLock takeInstanceLock(QLockFile& lock, const QString& folder);
