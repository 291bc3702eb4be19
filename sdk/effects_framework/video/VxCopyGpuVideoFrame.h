#pragma once

class IVxVideoEffectResourceManager;
class IVxVideoFrame;

// Draws the source GPU frame's texture over the whole destination GPU frame with the shared copy
// program, in the current QELA context: the pass-through of GPU effects. Where a texture copy
// leaves the same texels (VxCanCopyTextureExactly, destination texture of the frame's size) it
// copies instead. Frames without a texture are left alone.
void CopyGpuVideoFrame(IVxVideoFrame* source, IVxVideoFrame* destination, IVxVideoEffectResourceManager* manager);
// The same, mirrored horizontally and/or flipped vertically.
void CopyGpuVideoFrameWithFlip(
    IVxVideoFrame* source, IVxVideoFrame* destination, IVxVideoEffectResourceManager* manager, bool mirror, bool flip);
