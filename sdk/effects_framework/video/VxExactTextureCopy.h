#pragma once

class CQelCommandBuffer;
class CQelTexture;

// Whether a texture copy of the whole source into the destination leaves the very texels that a
// full-frame draw of the source with a nearest sampler leaves: same size, format and sample count,
// and a source already stored bottom-up, as a drawn target is (a copy keeps the source's row order,
// and a later pass over a top-down destination would reread its rows upside down). The copy is a
// memory copy where a draw shades every pixel.
bool VxCanCopyTextureExactly(CQelTexture* source, CQelTexture* destination);

// Records that copy in a blit pass of its own; the command buffer must be outside any pass.
void VxRecordExactTextureCopy(CQelCommandBuffer* commands, CQelTexture* source, CQelTexture* destination);
