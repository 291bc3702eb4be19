#pragma once

// Test-only: the C library's heap, as the program's threads share it.

// Whether the C library's allocator serves this process (a sanitizer's allocator stands in for it
// in the sanitizer builds, where the heap's arenas say nothing of the program).
bool cLibraryServesTheHeap();

// The arenas of the C library's heap, as the library lists them.
int heapArenaCount();
