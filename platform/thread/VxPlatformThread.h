#pragma once

#include <memory>

// Operating-system threads for the SDK's thread runtime.
//
// A CVxPlatformThread is the handle of one thread it created. Its owner creates it, sets its priority
// and resumes it; wait() and id() may be called from any number of threads at once while the handle
// lives. Destroying the handle does not wait for the thread, which runs on unattached and frees its
// resources when it ends; the thread may destroy its own handle.
class CVxPlatformThread {
public:
    using Entry = void (*)(void* argument);

    // wait() without a time limit.
    static constexpr unsigned WaitForever = 0xFFFFFFFF;

    // Creates a thread that is held before calling entry(argument) until resume(); its id is known at
    // once. A stackSize of 0 is the system default; sizes below the system minimum are raised to it.
    // Null when the system refuses the thread. A handle destroyed before resume() lets its thread end
    // without calling entry.
    static std::unique_ptr<CVxPlatformThread> createSuspended(Entry entry, void* argument, unsigned stackSize);
    ~CVxPlatformThread();

    CVxPlatformThread(const CVxPlatformThread&) = delete;
    CVxPlatformThread& operator=(const CVxPlatformThread&) = delete;

    // Priorities 0 (idle) to 6 (time-critical), 3 being the process's normal priority; any other value
    // keeps the priority inherited from the creating thread. A priority the process is not permitted
    // to take is skipped (the first refusal in the process is logged) and counts as success; false
    // when the system failed otherwise.
    bool setPriority(int priority);
    void resume();

    // True once entry has returned (or the thread ended without calling it); waits at most msecs
    // milliseconds of the monotonic clock. The thread's thread-local destructors may still be running.
    // Never called from the thread itself, which would wait for its own end.
    bool wait(unsigned msecs);

    unsigned id() const;

private:
    struct State;
    explicit CVxPlatformThread(std::shared_ptr<State> state);
    static void* runThread(void* startArgument);

    // Shared with the thread itself, which signals its end through it after the handle may be gone.
    std::shared_ptr<State> m_state;
};

// The operating-system id of the calling thread.
unsigned VxPlatformCurrentThreadId();

// Names the calling thread for debuggers. The system keeps at most 15 bytes; a longer UTF-8 name is cut
// before the character that does not fit whole.
void VxPlatformSetCurrentThreadName(const char* name);

// Per-thread COM set-up of the SDK's threads. There is no COM here: initialisation always succeeds and
// both calls do nothing.
bool VxPlatformInitializeCom();
void VxPlatformUninitializeCom();
