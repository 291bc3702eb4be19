#pragma once

struct STNWriteFailure;

// The message boxes of a copy of the program that may not run; each returns when the user has
// closed it.

// Another copy runs and holds the lock.
void showSecondInstanceRefusal();
// The lock file could not be made in its folder, for the reason the failure gives: no other copy
// runs, but none could be told from this one either.
void showLockNotMadeRefusal(const STNWriteFailure& failure);
