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
