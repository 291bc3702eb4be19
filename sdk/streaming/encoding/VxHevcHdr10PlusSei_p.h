#pragma once

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/hdr_dynamic_metadata.h>
}

#include <cstdint>
#include <vector>

// HDR10+ dynamic metadata in an HEVC stream, for encoders that do not write a frame's record
// themselves (FFmpeg 5.1's drop it): the record as the ITU-T T.35 payload of a
// user_data_registered_itu_t_t35 SEI message, and that message as a prefix SEI unit in an Annex B
// packet.

// The T.35 bytes: the SMPTE ST 2094-40 header (country 0xB5, provider 0x003C, oriented code 1,
// application 4) and the record's fields in their stream units.
std::vector<std::uint8_t> VxHdr10PlusT35Payload(const AVDynamicHDRPlus& record);

// Puts a prefix SEI unit with the payload in front of the packet's first slice. False, leaving the
// packet as it was, when the packet holds no slice or cannot grow.
bool VxInsertHevcT35Sei(AVPacket* packet, const std::vector<std::uint8_t>& payload);
