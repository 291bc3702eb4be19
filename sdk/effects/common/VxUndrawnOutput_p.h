#pragma once

class IVxVideoEffectResourceManager;
class IVxVideoFrame;

// What an effect leaves in an output it cannot draw, so that no older picture shows there. Both work
// in the calling thread's current QELA context and do nothing without one.

// Clears the frame's texture to transparent black in a blit pass of its own.
void VxClearGpuFrame(IVxVideoFrame* frame);
// The same to a premultiplied colour.
void VxFillGpuFrame(IVxVideoFrame* frame, const float rgba[4]);
// Input 0 copied into the output with the shared copy program, or the output cleared where the
// manager has no programs to copy with.
void VxShowInputInstead(IVxVideoFrame* input, IVxVideoFrame* output, IVxVideoEffectResourceManager* manager);

// Whether the host has the shared draw programs every effect pass borrows its quads from.
bool VxHasDrawPrograms(IVxVideoEffectResourceManager* manager);
