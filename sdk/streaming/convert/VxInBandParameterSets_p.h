#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The parameter sets that the codec extradata of an H.264 or HEVC stream holds, written as the
// stream's packets carry NAL units, so that they can go in front of a key frame: a decoder then
// takes them up there, where the stream continues with packets of another encoder. An avcC or
// hvcC record gives its units each behind its length in the record's length size; Annex B
// extradata is taken as it is. Empty for other codecs and for extradata that cannot be read
// whole, which never makes it read outside the bytes given.
//
// codecId is FFmpeg's AVCodecID.
std::vector<std::uint8_t> VxInBandParameterSets(int codecId, const std::uint8_t* extradata, std::size_t size);
