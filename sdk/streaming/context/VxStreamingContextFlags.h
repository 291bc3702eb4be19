#pragma once

// The creation flags of the streaming context and what they turn into.

enum EVxStreamingContextFlag : int {
    VxContextFlagTimeline8K4 = 0x1, // timelines up to 8294400 pixels
    VxContextFlagTimeline33M = 0x4, // up to 33177600 pixels
    VxContextFlagCreateEngineAtOnce = 0x40,
    VxContextFlagTimeline132M = 0x80, // up to 132710400 pixels
    VxContextFlagGifAsVideo = 0x2000, // ".gif" files probe as video
};

// The flags a context keeps: 0x80 adds 0x4 and 0x1, then 0x4 adds 0x1.
int VxApplyContextFlagImplications(int flags);

// The engine's creation flags for a context's flags. Bits 0x100, 0x2000, 0x20000 and every bit
// above 0x100000 are not passed on.
int VxEngineFlagsFromContextFlags(int flags);

// Flags of a compile request that the context reads itself.
enum EVxContextCompileFlag : int {
    VxContextCompileAlign2 = 0x100, // sizes aligned to 2 instead of 16
    VxContextCompileUpscale = 0x800, // the grade's size even when above the timeline's
};

// The engine's compile flags for the flags of a context's compile. Bits 0x100, 0x200, 0x800 and
// every bit above 0x4000 are not passed on.
int VxEngineCompileFlagsFromContextFlags(int flags);

// The flags of a timeline's engine copy for the timeline's creation flags: 0x4 gives 1 (downscale
// quality), 0x8 gives 2 (variant size mode), 0x20 gives 4 (float audio); nothing else passes.
int VxEngineTimelineFlagsFromTimelineFlags(int flags);
