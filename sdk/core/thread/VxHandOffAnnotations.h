#pragma once

// Hand-offs between threads through libraries that ThreadSanitizer does not see into (Qt's posted
// event queue): the sender announces the object it hands over, the receiver accepts it before
// touching it. Outside ThreadSanitizer builds both do nothing.
// GCC names a ThreadSanitizer build by a macro, clang by a feature.
#if defined(__SANITIZE_THREAD__)
#define VX_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VX_THREAD_SANITIZER 1
#endif
#endif

#if defined(VX_THREAD_SANITIZER)
#include <sanitizer/tsan_interface.h>

extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();

inline void VxAnnounceHandOff(const void* object)
{
    __tsan_release(const_cast<void*>(object));
}
inline void VxAcceptHandOff(const void* object)
{
    __tsan_acquire(const_cast<void*>(object));
}

// While it lives, the memory accesses of this thread go unrecorded. For a call into a library that
// keeps its own shared state under a lock ThreadSanitizer cannot see (Qt's mutexes wait on futexes
// directly), so that the library's bookkeeping does not show as a race with the thread that owns it.
class CVxUnrecordedAccesses {
public:
    CVxUnrecordedAccesses() { __tsan_ignore_thread_begin(); }
    ~CVxUnrecordedAccesses() { __tsan_ignore_thread_end(); }
    CVxUnrecordedAccesses(const CVxUnrecordedAccesses&) = delete;
    CVxUnrecordedAccesses& operator=(const CVxUnrecordedAccesses&) = delete;
};
#else
inline void VxAnnounceHandOff(const void*) { }
inline void VxAcceptHandOff(const void*) { }

class CVxUnrecordedAccesses {
public:
    CVxUnrecordedAccesses() { }
};
#endif
