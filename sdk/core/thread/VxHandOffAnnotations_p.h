#pragma once

// Hand-offs between threads through libraries that ThreadSanitizer does not see into (Qt's posted
// event queue): the sender announces the object it hands over, the receiver accepts it before
// touching it. Outside ThreadSanitizer builds both do nothing.
#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>

inline void VxAnnounceHandOff(const void* object)
{
    __tsan_release(const_cast<void*>(object));
}
inline void VxAcceptHandOff(const void* object)
{
    __tsan_acquire(const_cast<void*>(object));
}
#else
inline void VxAnnounceHandOff(const void*) { }
inline void VxAcceptHandOff(const void*) { }
#endif
