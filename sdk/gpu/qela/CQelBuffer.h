#pragma once

#include "CQelResource.h"

#include <cstdint>

enum EQelBufferUsage : std::uint32_t {
    QelBufferVertex = 1,
    QelBufferIndex = 2,
    QelBufferUniform = 4,
    QelBufferStorage = 8,
    QelBufferConstantVertex = 16,
};

enum EQelMemoryUsage : std::int32_t { QelMemoryStatic = 1, QelMemoryDynamic = 2 };

// A GPU buffer of one context. Writes go through the context's staging uploader and reach the
// buffer at the next flush or commit.
class CQelBuffer : public CQelResource {
public:
    std::int32_t GetResourceType() const override { return QelResourceBuffer; }
    // Copies a range of the buffer into host memory.
    virtual bool ReadData(std::int32_t offset, std::int32_t size, void* destination) = 0;

    std::uint32_t GetUsage() const { return m_usage; }
    std::int32_t GetMemoryUsage() const { return m_memoryUsage; }
    std::int32_t GetSize() const { return m_size; }

    // Stages a copy of the bytes for the range; false for an unusable buffer or a bad range.
    bool UploadData(std::int32_t offset, const void* data, std::int32_t size);

protected:
    CQelBuffer(CQelContext* context, std::uint32_t usage, std::int32_t memoryUsage, std::int32_t size);

private:
    std::uint32_t m_usage;
    std::int32_t m_memoryUsage;
    std::int32_t m_size;
};

// Scoped write access to a buffer range in staging memory: the bytes written through Data() are
// queued for upload when the mapping ends. Data() is null when the range could not be mapped.
class SQelBufferMapping {
public:
    SQelBufferMapping(CQelBuffer* buffer, std::int32_t offset, std::int32_t size);
    ~SQelBufferMapping();
    SQelBufferMapping(const SQelBufferMapping&) = delete;
    SQelBufferMapping& operator=(const SQelBufferMapping&) = delete;

    void* Data() const { return m_data; }

private:
    CQelContext* m_context = nullptr;
    void* m_data = nullptr;
};
