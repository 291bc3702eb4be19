#pragma once

#include "CVxThread.h"

class CVxThreadData;

// The thread object of a thread that CVxThread did not start (the application's GUI thread, a thread
// of another library), made the first time the thread needs thread data and owned by that data. It
// belongs to its own thread and is marked running until the thread ends. It has no event loop:
// events posted to objects of the thread are delivered only when the thread calls
// CVxObject::sendPostedEvents itself, and its objects cannot start timers. It is never moved to
// another thread.
class CVxAdoptedThread : public CVxThread {
public:
    // On the adopted thread, for its new data.
    explicit CVxAdoptedThread(CVxThreadData* data);

protected:
    void run() override;
};
