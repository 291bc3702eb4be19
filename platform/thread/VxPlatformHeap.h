#pragma once

// The C library's heap, which every thread of the process shares. Each thread that allocates takes
// an arena of its own, up to eight for each core, and an arena keeps the top it grew to after its
// threads freed what lay there, which no trim gives back: the renderer's, the decoders' and the
// engine's hundred threads left most of what an editing session freed in a hundred arenas. A few
// arenas, shared, hold what one session needs and are used again by the next.

// The most arenas the heap makes once bounded.
constexpr int kVxPlatformHeapArenas = 4;

// Bounds the heap to kVxPlatformHeapArenas arenas. On the main thread before the program starts
// its threads: an arena taken earlier stays.
void VxPlatformBoundHeapArenas();

// Gives the pages that lie free inside the heap's arenas back to the system, once work that freed
// much (an editor's session, a streaming context) has ended. Safe beside threads that allocate:
// each arena is trimmed under its own lock.
void VxPlatformReturnFreeHeapPages();
