/*
 * Ties an aligned memory block to the plane pointers that lead into it and hands out copies of
 * those pointers.
 */
#include "CVxHostAudioSamples.h"

#include <utility>

// The planes must already point into the given buffer; they are stored as they are and not laid
// out again after the move.
CVxHostAudioSamples::CVxHostAudioSamples(
    const SVxAudioSamplesFormat& format, CVxAlignedBuffer buffer, const SVxAudioPlanes& planes)
    : CVxBaseAudioSamples(format)
    , m_buffer(std::move(buffer))
    , m_planes(planes)
{
}

CVxHostAudioSamples::~CVxHostAudioSamples() = default;

VxResult CVxHostAudioSamples::GetDataPlanes(SVxAudioPlanes* out)
{
    if (!out)
        return VxResultNullPointer;
    *out = m_planes;
    return VxResultSuccess;
}
