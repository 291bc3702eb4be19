#pragma once

#include "VxParseHevcColorInfo.h"

class CVxHevcBitReader;

// Parameter-set syntax of H.265, each from the byte after the two-byte NAL header. 0 or -1; on
// failure the record keeps what it had before the colour description.
int VxParseHevcSps(CVxHevcBitReader& reader, SVxHevcParameterSets* record);
int VxParseHevcVps(CVxHevcBitReader& reader, SVxHevcVps* vps);

// Walks the NAL units of one buffer: length-prefixed units (prefixSize bytes, big-endian) or an
// Annex B byte stream. baseOffset is the buffer's offset in the whole input.
int walkHevcNalUnits(const std::uint8_t* bytes, std::size_t length, bool lengthPrefixed, int prefixSize,
    std::size_t baseOffset, unsigned selection, SVxHevcParameterSets* record);
