#pragma once

#include "CVxBaseAudioSamples.h"
#include "CVxByteArray.h"

// Interleaved samples that are a view into a shared byte array, from a byte offset on: the PCM
// cache reader hands out parts of its read block without copying them. Asked for its planes, the
// buffer first takes a private copy of the bytes when the array is still shared, so that what the
// caller writes stays its own.
class CVxByteArrayAudioSamples : public CVxBaseAudioSamples {
public:
    CVxByteArrayAudioSamples(const SVxAudioSamplesFormat& format, const CVxByteArray& bytes, int offset);

    // VxResultNullPointer for a planar format, which a byte array does not lay out.
    VxResult GetDataPlanes(SVxAudioPlanes* out) override;

private:
    ~CVxByteArrayAudioSamples() override;

    CVxByteArray m_bytes;
    const int m_offset;
};
