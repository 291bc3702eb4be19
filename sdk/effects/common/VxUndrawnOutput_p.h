#pragma once

class IVxVideoEffectResourceManager;
class IVxVideoFrame;

// What an effect that cannot draw its own pass leaves in its output, so that no stale pixels of an
// earlier frame show: a copy of the input, or transparent black where the host has no shared copy
// program to draw that copy with. Needs the thread's QELA context current.
void VxCopyInputOrClear(IVxVideoFrame* input, IVxVideoFrame* output, IVxVideoEffectResourceManager* manager);

// Whether the host has the shared draw programs every effect pass borrows its quads from.
bool VxHasDrawPrograms(IVxVideoEffectResourceManager* manager);
