/*
 * Tests whether a blit can stand in for a draw, and records that blit. The test comes first, as
 * the recorder uses both textures unchecked; committing is left to the caller.
 */
#include "VxExactTextureCopy.h"

#include "CQelCommandBuffer.h"
#include "CQelContext.h"
#include "CQelTexture.h"

bool VxCanCopyTextureExactly(CQelTexture* source, CQelTexture* destination)
{
    // A texture is never copied onto itself, and the destination must belong to the context that
    // will record the copy.
    if (!source || !destination || source == destination || source->IsFlipped() != 1
        || destination->GetContext() != CQelContext::GetCurrent())
        return false;
    const SQelSize from = source->GetSize();
    const SQelSize to = destination->GetSize();
    // IsPositive turns away empty textures, whose sizes could otherwise match.
    return from.width == to.width && from.height == to.height && from.IsPositive()
        && source->GetFormat() == destination->GetFormat() && source->GetSampleCount() == destination->GetSampleCount();
}

void VxRecordExactTextureCopy(CQelCommandBuffer* commands, CQelTexture* source, CQelTexture* destination)
{
    const SQelSize size = source->GetSize();
    commands->BeginBlitPass(0);
    commands->CopyTexture(
        source, 0, 0, 0, 0, std::uint32_t(size.width), std::uint32_t(size.height), destination, 0, 0, 0, 0);
    commands->EndBlitPass();
}
