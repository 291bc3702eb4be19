/*
 * Serialises an HDR10+ record bit by bit into a T.35 payload, then wraps such a payload as an SEI
 * unit and splices it into an encoded packet. The two public functions are separate steps: the
 * first one's result is the second one's input. The put functions each write one group of fields,
 * and the order of their calls is the layout of the stream, so moving one changes the meaning of
 * the bits after it.
 */
#include "VxHevcHdr10PlusSei_p.h"

#include "VxNalUnitScanning_p.h"

extern "C" {
#include <libavutil/mathematics.h>
}

#include <algorithm>
#include <cstring>

namespace {

// The type sits in bits 1 to 6 of the first byte: 39 << 1 = 0x4E. The second byte holds the
// temporal id plus one, hence 0x01 for id 0.
constexpr std::uint8_t kPrefixSeiHeader[] = { 0x4E, 0x01 }; // type 39, layer 0, temporal id 0
constexpr std::uint8_t kT35PayloadType = 4;
constexpr std::uint8_t kT35Header[] = { 0xB5, 0x00, 0x3C, 0x00, 0x01, 0x04 };
// HEVC unit types below 32 carry slice data; parameter sets, delimiters and SEI start from here.
constexpr int kFirstNonVclType = 32;

// The stream's units of each field.
constexpr int kRgbUnits = 100000;
constexpr int kFractionUnits = 1000;
constexpr int kKneeUnits = 4095;
constexpr int kAnchorUnits = 1023;
constexpr int kSaturationUnits = 8;
constexpr int kPeakLuminanceUnits = 15;

// Packs values most significant bit first. m_used counts the bits taken in the last byte, and 0
// means that the next bit opens a new one, so unused bits at the end stay zero.
class CBitWriter {
public:
    // put(5, 3) on an empty writer gives 0xA0; put(1, 2) after it makes that byte 0xA8.
    void put(std::uint32_t value, int bits)
    {
        for (int bit = bits - 1; bit >= 0; --bit) {
            if (m_used == 0)
                m_bytes.push_back(0);
            if ((value >> bit) & 1u)
                m_bytes.back() |= std::uint8_t(0x80u >> m_used);
            m_used = (m_used + 1) % 8;
        }
    }
    // A field in its units, clamped to what its bits hold.
    void put(const AVRational& value, int units, int bits)
    {
        // A zero denominator, as in an unset field, counts as 0 instead of reaching the division.
        // 1/3 in units of 100000 becomes 33333; 3/2 in units of 1000 becomes 1500 and is clamped
        // to 1023 in 10 bits.
        const std::int64_t inUnits = value.den == 0 ? 0 : av_rescale(value.num, units, value.den);
        put(std::uint32_t(std::clamp<std::int64_t>(inUnits, 0, (std::int64_t(1) << bits) - 1)), bits);
    }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
    int m_used = 0;
};

void putPeakLuminance(CBitWriter* out, std::uint8_t rows, std::uint8_t columns, const AVRational (*values)[25])
{
    out->put(rows, 5);
    out->put(columns, 5);
    // The record's table is 25 by 25, while a 5-bit count can reach 31, so the loops stop at the
    // table's edge.
    for (int row = 0; row < std::min<int>(rows, 25); ++row) {
        for (int column = 0; column < std::min<int>(columns, 25); ++column)
            out->put(values[row][column], kPeakLuminanceUnits, 4);
    }
}

void putWindowGeometry(CBitWriter* out, const AVHDRPlusColorTransformParams& window)
{
    for (const AVRational& corner : { window.window_upper_left_corner_x, window.window_upper_left_corner_y,
             window.window_lower_right_corner_x, window.window_lower_right_corner_y })
        out->put(corner, 1, 16);
    out->put(window.center_of_ellipse_x, 16);
    out->put(window.center_of_ellipse_y, 16);
    out->put(window.rotation_angle, 8);
    out->put(window.semimajor_axis_internal_ellipse, 16);
    out->put(window.semimajor_axis_external_ellipse, 16);
    out->put(window.semiminor_axis_external_ellipse, 16);
    out->put(window.overlap_process_option, 1);
}

void putColourVolume(CBitWriter* out, const AVHDRPlusColorTransformParams& window)
{
    for (const AVRational& maxscl : window.maxscl)
        out->put(maxscl, kRgbUnits, 17);
    out->put(window.average_maxrgb, kRgbUnits, 17);
    // Fifteen is both the size of the record's array and the largest count that 4 bits hold. The
    // capped count is the one written, so it matches the entries that follow.
    const int percentiles = std::min<int>(window.num_distribution_maxrgb_percentiles, 15);
    out->put(std::uint32_t(percentiles), 4);
    for (int i = 0; i < percentiles; ++i) {
        out->put(window.distribution_maxrgb[i].percentage, 7);
        out->put(window.distribution_maxrgb[i].percentile, kRgbUnits, 17);
    }
    out->put(window.fraction_bright_pixels, kFractionUnits, 10);
}

void putToneMapping(CBitWriter* out, const AVHDRPlusColorTransformParams& window)
{
    out->put(window.tone_mapping_flag, 1);
    if (window.tone_mapping_flag) {
        out->put(window.knee_point_x, kKneeUnits, 12);
        out->put(window.knee_point_y, kKneeUnits, 12);
        // Capped for the same two reasons as the percentiles: array size and a 4-bit count.
        const int anchors = std::min<int>(window.num_bezier_curve_anchors, 15);
        out->put(std::uint32_t(anchors), 4);
        for (int i = 0; i < anchors; ++i)
            out->put(window.bezier_curve_anchors[i], kAnchorUnits, 10);
    }
    out->put(window.color_saturation_mapping_flag, 1);
    if (window.color_saturation_mapping_flag)
        out->put(window.color_saturation_weight, kSaturationUnits, 6);
}

// Emulation prevention: no 00 00 followed by a byte up to 03 inside a unit.
void appendEscaped(std::vector<std::uint8_t>* unit, const std::vector<std::uint8_t>& payload)
{
    // Starting at 0 is right because the unit header before the payload ends in a nonzero byte.
    int zeros = 0;
    for (const std::uint8_t byte : payload) {
        // 00 00 01 goes out as 00 00 03 01. The count restarts after the inserted byte, so it
        // never passes 2 and a long run of zeros is broken after every second one.
        if (zeros == 2 && byte <= 3) {
            unit->push_back(3);
            zeros = 0;
        }
        unit->push_back(byte);
        zeros = byte == 0 ? zeros + 1 : 0;
    }
}

std::vector<std::uint8_t> seiUnitOf(const std::vector<std::uint8_t>& payload)
{
    std::vector<std::uint8_t> message { kT35PayloadType };
    std::size_t size = payload.size();
    // The size is a run of 0xFF bytes, each worth 255, closed by a byte below 255: 300 becomes FF
    // 2D, and 255 becomes FF 00. It counts the payload before escaping.
    for (; size >= 255; size -= 255)
        message.push_back(0xFF);
    message.push_back(std::uint8_t(size));
    message.insert(message.end(), payload.begin(), payload.end());
    message.push_back(0x80); // rbsp_trailing_bits
    std::vector<std::uint8_t> unit { 0, 0, 0, 1, kPrefixSeiHeader[0], kPrefixSeiHeader[1] };
    appendEscaped(&unit, message);
    return unit;
}

// Where the start code of the packet's first slice begins; -1 when it has none.
int firstSliceAt(const std::uint8_t* data, int size)
{
    const std::uint8_t* const end = data + size;
    for (const std::uint8_t* at = data; at < end;) {
        const int found = VxFindStartCode(at, end);
        // Covers both a missing start code and one that ends the data with no header byte behind
        // it.
        if (found >= end - at)
            return -1;
        const std::uint8_t* header = at + found;
        // 0x26 gives type 19, a slice; 0x40 gives 32, a parameter set, and the search goes on from
        // there.
        if (((header[0] >> 1) & 0x3F) < kFirstNonVclType) {
            const int startCode = int(header - data) - 3;
            // A zero before the three-byte start code belongs to its four-byte form, so the
            // insertion point moves ahead of it and the slice keeps its whole start code.
            return startCode > 0 && data[startCode - 1] == 0 ? startCode - 1 : startCode;
        }
        at = header;
    }
    return -1;
}

} // namespace

std::vector<std::uint8_t> VxHdr10PlusT35Payload(const AVDynamicHDRPlus& record)
{
    // The record has room for three windows and the field is 2 bits wide; a count of 0 is written
    // as 1.
    const int windows = std::clamp<int>(record.num_windows, 1, 3);
    CBitWriter out;
    out.put(record.application_version, 8);
    out.put(std::uint32_t(windows), 2);
    // Window 0 is the whole picture and has no geometry in the stream, so this loop starts at 1
    // while the later ones start at 0.
    for (int w = 1; w < windows; ++w)
        putWindowGeometry(&out, record.params[w]);
    out.put(record.targeted_system_display_maximum_luminance, 1, 27);
    out.put(record.targeted_system_display_actual_peak_luminance_flag, 1);
    if (record.targeted_system_display_actual_peak_luminance_flag) {
        putPeakLuminance(&out, record.num_rows_targeted_system_display_actual_peak_luminance,
            record.num_cols_targeted_system_display_actual_peak_luminance,
            record.targeted_system_display_actual_peak_luminance);
    }
    for (int w = 0; w < windows; ++w)
        putColourVolume(&out, record.params[w]);
    out.put(record.mastering_display_actual_peak_luminance_flag, 1);
    if (record.mastering_display_actual_peak_luminance_flag) {
        putPeakLuminance(&out, record.num_rows_mastering_display_actual_peak_luminance,
            record.num_cols_mastering_display_actual_peak_luminance, record.mastering_display_actual_peak_luminance);
    }
    for (int w = 0; w < windows; ++w)
        putToneMapping(&out, record.params[w]);
    // The header is whole bytes, so the packed fields can simply follow it.
    std::vector<std::uint8_t> payload(std::begin(kT35Header), std::end(kT35Header));
    const std::vector<std::uint8_t> fields = out.take();
    payload.insert(payload.end(), fields.begin(), fields.end());
    return payload;
}

bool VxInsertHevcT35Sei(AVPacket* packet, const std::vector<std::uint8_t>& payload)
{
    const int at = packet->data ? firstSliceAt(packet->data, packet->size) : -1;
    if (at < 0)
        return false;
    const std::vector<std::uint8_t> unit = seiUnitOf(payload);
    // Taken before the packet grows, because av_grow_packet raises packet->size.
    const int tail = packet->size - at;
    if (av_grow_packet(packet, int(unit.size())) < 0)
        return false;
    // Growing may move the buffer, so packet->data is read afresh and the position is kept as an
    // offset. With 1000 bytes, a slice at 40 and a 60-byte unit, 960 bytes move to offset 100; the
    // ranges overlap, hence memmove.
    std::memmove(packet->data + at + unit.size(), packet->data + at, std::size_t(tail));
    std::memcpy(packet->data + at, unit.data(), unit.size());
    return true;
}
