#include "VxPlatformHeap.h"

#include <malloc.h>

void VxPlatformBoundHeapArenas()
{
    mallopt(M_ARENA_MAX, kVxPlatformHeapArenas);
}

void VxPlatformReturnFreeHeapPages()
{
    malloc_trim(0);
}
