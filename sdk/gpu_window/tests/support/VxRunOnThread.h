#pragma once

#include <functional>

class CVxThread;

// Test-only: runs the work inside the event loop of the SDK thread and waits for it; false when it
// did not finish within the bounded wait.
bool VxRunOnThread(CVxThread* thread, std::function<void()> work);
