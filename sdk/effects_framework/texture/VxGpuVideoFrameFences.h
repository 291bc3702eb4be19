#pragma once

#include <cstddef>
#include <vector>

class IVxVideoFrame;

// The one tool that lets GPU frames cross threads: the producer fences the frames it rendered, and a
// consumer on another thread waits before it reads a texture.

// One fence after the work issued so far, attached to the texture of every GPU frame of the set:
// made on the current context, or without one on the OpenGL context of the first GPU frame's
// texture. Host frames and null entries are skipped.
void FenceGpuVideoFrames(IVxVideoFrame* const* frames, std::size_t count);
void FenceGpuVideoFrames(IVxVideoFrame* frame);
void FenceGpuVideoFrames(IVxVideoFrame* first, IVxVideoFrame* second);
void FenceGpuVideoFrames(const std::vector<IVxVideoFrame*>& frames);

// Waits without limit for the fence on the frame's texture; nothing for host frames.
void WaitGpuVideoFrame(IVxVideoFrame* frame);
