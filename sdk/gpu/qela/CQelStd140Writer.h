#pragma once

#include <cstdint>

class CVxTransform;

// Writes shader parameters one after another with the std140 alignments of a uniform block: the
// order and types of the calls are the layout. Alignment is reckoned on the block offset, so a
// writer that starts at block offset 48 over memory for bytes 48 onwards produces the block's own
// layout. Over caller memory it never checks bounds; without memory it allocates and grows its own.
// Padding is left as the memory held it. Not shared between threads.
class CQelStd140Writer {
public:
    explicit CQelStd140Writer(void* memory = nullptr, std::uint32_t startOffset = 0);
    ~CQelStd140Writer();
    CQelStd140Writer(const CQelStd140Writer&) = delete;
    CQelStd140Writer& operator=(const CQelStd140Writer&) = delete;

    void WriteFloat(float value);
    void WriteInt(std::int32_t value);
    void WriteVec2(const float* values);
    void WriteVec3(const float* values);
    void WriteIVec3(const std::int32_t* values);
    void WriteVec4(const float* values);
    void WriteFloatArray(const float* values, std::uint32_t count);
    void WriteIntArray(const std::int32_t* values, std::uint32_t count);
    void WriteVec2Array(const float* values, std::uint32_t count);
    void WriteVec3Array(const float* values, std::uint32_t count);
    void WriteVec4Array(const float* values, std::uint32_t count);
    // Matrices are given column by column.
    void WriteMat2(const float* values);
    void WriteMat3(const float* values);
    void WriteTransform3x3(const CVxTransform& transform);
    void WriteMat4(const float* values);

    // The bytes to upload are Data() up to Offset() - BaseOffset().
    unsigned char* Data() const { return m_data; }
    std::uint32_t Offset() const { return m_offset; }
    std::uint32_t BaseOffset() const { return m_baseOffset; }
    std::uint32_t Capacity() const { return m_capacity; }

private:
    // Aligns the offset, makes room for `advance` bytes and answers where the value goes (null when
    // growing failed), then moves the offset past it.
    unsigned char* Place(std::uint32_t alignment, std::uint32_t advance);
    // count elements of `components` 4-byte values each, one per 16-byte slot.
    void WriteStrided(const void* values, std::uint32_t components, std::uint32_t count);

    unsigned char* m_data;
    bool m_growable;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_baseOffset;
    std::uint32_t m_offset;
};
