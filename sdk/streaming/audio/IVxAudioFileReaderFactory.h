#pragma once

#include "CVxString.h"
#include "IVxAudioFileReader.h"

// {9B359547-5251-4676-9F6F-FCCD2C1D9420}
inline constexpr IID IID_IVxAudioFileReaderFactory
    = { 0x9B359547, 0x5251, 0x4676, { 0x9F, 0x6F, 0xFC, 0xCD, 0x2C, 0x1D, 0x94, 0x20 } };

// Makes the audio readers of one kind. fileInfo, when given, is what the caller already probed for
// the path; the reader copies it instead of probing again. Stream index -1 (or one out of range)
// chooses the first decodable audio stream; otherwise it counts audio streams only, from 0.
class IVxAudioFileReaderFactory : public IUnknown {
public:
    virtual VxResult createReader(
        const CVxString& path, const SVxAVFileInfo* fileInfo, int audioStreamIndex, IVxAudioFileReader** out)
        = 0;

protected:
    ~IVxAudioFileReaderFactory() = default;
};
