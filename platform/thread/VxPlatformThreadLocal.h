#pragma once

// One thread-local slot of the process: each thread sees its own value, null until it sets one.
//
// The slot object is shared by all threads; get() and set() act on the calling thread's value. When a
// thread ends with a non-null value, the slot's exit function (when given) is called on that thread
// with the value. Destroy the slot only when no thread uses it any more: the exit function is then no
// longer called for values that remain.
class CVxPlatformThreadLocalSlot {
public:
    using ExitFunction = void (*)(void* value);

    explicit CVxPlatformThreadLocalSlot(ExitFunction atThreadExit = nullptr);
    ~CVxPlatformThreadLocalSlot();

    CVxPlatformThreadLocalSlot(const CVxPlatformThreadLocalSlot&) = delete;
    CVxPlatformThreadLocalSlot& operator=(const CVxPlatformThreadLocalSlot&) = delete;

    void* get() const;
    void set(void* value);

private:
    unsigned m_key;
};
