#pragma once

#include "CVxSettingsMap.h"
#include "CVxString.h"
#include "IVxVideoFileReader.h"

// {0203B673-0398-4599-A19E-ED0E1B2B849F}
inline constexpr IID IID_IVxVideoFileReaderFactory
    = { 0x0203B673, 0x0398, 0x4599, { 0xA1, 0x9E, 0xED, 0x0E, 0x1B, 0x2B, 0x84, 0x9F } };

// Makes the readers of one kind. fileInfo, when given, is what the caller already probed for the
// path; the reader copies it instead of probing again.
class IVxVideoFileReaderFactory : public IUnknown {
public:
    virtual VxResult createReader(const CVxString& path, const CVxSettingsMap& settings, int reserved,
        const SVxAVFileInfo* fileInfo, IVxVideoFileReader** out)
        = 0;

protected:
    ~IVxVideoFileReaderFactory() = default;
};
