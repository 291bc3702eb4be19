#include "VxInBandParameterSets_p.h"

extern "C" {
#include <libavcodec/codec_id.h>
}

namespace {

// Reads the bytes of the record one field at a time; a read past the end fails every later one.
class CRecordReader {
public:
    CRecordReader(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    bool failed() const { return m_failed; }
    void skip(std::size_t count) { take(count); }
    unsigned byte()
    {
        const std::uint8_t* at = take(1);
        return at ? at[0] : 0;
    }
    unsigned twoBytes()
    {
        const std::uint8_t* at = take(2);
        return at ? unsigned(at[0]) << 8 | at[1] : 0;
    }
    const std::uint8_t* take(std::size_t count)
    {
        if (m_failed || count > m_size - m_position) {
            m_failed = true;
            return nullptr;
        }
        const std::uint8_t* at = m_data + m_position;
        m_position += count;
        return at;
    }

private:
    const std::uint8_t* const m_data;
    const std::size_t m_size;
    std::size_t m_position = 0;
    bool m_failed = false;
};

// Copies the unit of the next two-byte length behind its length in lengthSize bytes.
void appendUnit(CRecordReader* record, unsigned lengthSize, std::vector<std::uint8_t>* out)
{
    const unsigned length = record->twoBytes();
    const std::uint8_t* unit = record->take(length);
    if (!unit)
        return;
    for (unsigned i = lengthSize; i > 0; --i)
        out->push_back(std::uint8_t(length >> (8 * (i - 1))));
    out->insert(out->end(), unit, unit + length);
}

std::vector<std::uint8_t> fromAvcRecord(const std::uint8_t* data, std::size_t size)
{
    CRecordReader record(data, size);
    record.skip(4);
    const unsigned lengthSize = (record.byte() & 0x3) + 1;
    std::vector<std::uint8_t> units;
    const unsigned sequenceSets = record.byte() & 0x1F;
    for (unsigned i = 0; i < sequenceSets; ++i)
        appendUnit(&record, lengthSize, &units);
    const unsigned pictureSets = record.byte();
    for (unsigned i = 0; i < pictureSets; ++i)
        appendUnit(&record, lengthSize, &units);
    return record.failed() ? std::vector<std::uint8_t>() : units;
}

std::vector<std::uint8_t> fromHevcRecord(const std::uint8_t* data, std::size_t size)
{
    CRecordReader record(data, size);
    record.skip(21);
    const unsigned lengthSize = (record.byte() & 0x3) + 1;
    std::vector<std::uint8_t> units;
    const unsigned arrays = record.byte();
    for (unsigned a = 0; a < arrays; ++a) {
        record.skip(1);
        const unsigned count = record.twoBytes();
        for (unsigned i = 0; i < count && !record.failed(); ++i)
            appendUnit(&record, lengthSize, &units);
    }
    return record.failed() ? std::vector<std::uint8_t>() : units;
}

bool startsWithStartCode(const std::uint8_t* data, std::size_t size)
{
    if (size >= 3 && data[0] == 0 && data[1] == 0 && data[2] == 1)
        return true;
    return size >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 0 && data[3] == 1;
}

} // namespace

std::vector<std::uint8_t> VxInBandParameterSets(int codecId, const std::uint8_t* extradata, std::size_t size)
{
    if (!extradata || (codecId != AV_CODEC_ID_H264 && codecId != AV_CODEC_ID_HEVC))
        return {};
    if (startsWithStartCode(extradata, size))
        return std::vector<std::uint8_t>(extradata, extradata + size);
    if (size == 0 || extradata[0] != 1)
        return {};
    return codecId == AV_CODEC_ID_H264 ? fromAvcRecord(extradata, size) : fromHevcRecord(extradata, size);
}
