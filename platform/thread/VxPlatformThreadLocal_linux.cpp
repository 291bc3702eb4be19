#include "VxPlatformThreadLocal.h"

#include "VxDebugOutput.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>

static_assert(std::is_same_v<pthread_key_t, unsigned>, "the slot keeps its key as unsigned");

CVxPlatformThreadLocalSlot::CVxPlatformThreadLocalSlot(ExitFunction atThreadExit)
{
    pthread_key_t key;
    const int result = pthread_key_create(&key, atThreadExit);
    if (result != 0) {
        // The thread runtime finds each thread's data through its slot and has no way on without it.
        char message[160];
        std::snprintf(message, sizeof message, "CVxPlatformThreadLocalSlot: Cannot allocate a thread-local slot (%s)",
            std::strerror(result));
        VxPlatformDebugOutput(message);
        std::abort();
    }
    m_key = key;
}

CVxPlatformThreadLocalSlot::~CVxPlatformThreadLocalSlot()
{
    pthread_key_delete(m_key);
}

void* CVxPlatformThreadLocalSlot::get() const
{
    return pthread_getspecific(m_key);
}

void CVxPlatformThreadLocalSlot::set(void* value)
{
    pthread_setspecific(m_key, value);
}
