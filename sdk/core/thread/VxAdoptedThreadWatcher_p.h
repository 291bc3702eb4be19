#pragma once

class CVxThread;

// Cleans up after adopted threads other than the main thread once they end. A watcher thread, started
// when the first such thread is watched and ending when none is left, runs the finish steps of each
// ended thread's object (its storage values are destroyed there) and releases the reference that the
// thread held on its data, so that the data and the thread object go once the thread's objects are
// gone too. Both functions may be called from any thread.

// Called by an adopted thread as it is adopted; the watcher thread itself is not watched.
void VxWatchAdoptedThread(CVxThread* adopted);
// Called on an adopted thread as it ends; nothing for a thread that is not watched.
void VxAdoptedThreadEnded(CVxThread* adopted);
