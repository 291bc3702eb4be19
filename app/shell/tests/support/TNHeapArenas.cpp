#include "TNHeapArenas.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool cLibraryServesTheHeap()
{
    constexpr std::size_t kBlock = 64 * 1024;
    const std::size_t before = mallinfo2().uordblks + mallinfo2().hblkhd;
    void* volatile block = std::malloc(kBlock);
    const std::size_t during = mallinfo2().uordblks + mallinfo2().hblkhd;
    std::free(block);
    return during >= before + kBlock;
}

int heapArenaCount()
{
    char* text = nullptr;
    std::size_t size = 0;
    FILE* stream = open_memstream(&text, &size);
    if (!stream)
        return -1;
    malloc_info(0, stream);
    std::fclose(stream);
    int arenas = 0;
    for (const char* at = text; (at = std::strstr(at, "<heap nr=")); ++at)
        ++arenas;
    std::free(text);
    return arenas;
}
