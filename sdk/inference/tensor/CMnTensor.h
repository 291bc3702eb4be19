#pragma once

#include "CMnRefCountedObjBase.h"
#include "CMnTensorTypes.h"

#include <cstdint>
#include <vector>

class CMnBackend;

// The engine's one data carrier: up to six dimensions kept inside the tensor, dense strides, an
// element type and a host buffer that is the tensor's own, a backend's or the caller's. Sizes are
// worked out in 64 bits from extents that come from models; a tensor above kMaxByteSize bytes is
// refused before any allocation (its shape rule reports a size error). The count is atomic; the rest
// belongs to the one thread that drives the tensor's session, while pool workers write disjoint parts
// of its buffer.
class CMnTensor : public CMnRefCountedObjBase {
public:
    static constexpr int kMaxDimensions = 6;
    static constexpr std::int64_t kMaxByteSize = 0x7fffffff;

    // A shape without a buffer, all extents 0; a count outside 0 to 6 logs and is limited to it.
    CMnTensor(int dimensions, CMnDimensionFormat format);
    // A host tensor shaped like the source in the given format: the extents follow the channel when
    // it moves (four or more dimensions); with allocate, the tensor takes a buffer of its own.
    CMnTensor(const CMnTensor& source, CMnDimensionFormat format, bool allocate);

    // A tensor over the caller's data (never freed here), or with a buffer of its own when data is
    // null. Null, after a log line, when the shape has more than six dimensions or a negative extent.
    static CMnTensor* create(const std::vector<int>& shape, CMnElementType type, void* data, CMnDimensionFormat format);
    // The same without any buffer: a backend gives it one later.
    static CMnTensor* createDevice(const std::vector<int>& shape, CMnElementType type, CMnDimensionFormat format);
    // A host tensor of the same shape, format and type with a buffer of its own; with copyContent,
    // the tensor's backend copies the content into it. Null when the buffer or the copy fails.
    static CMnTensor* createHostCopy(const CMnTensor& tensor, bool copyContent);

    // False when a buffer exists already, the size is 0 or above kMaxByteSize, or the allocation
    // fails ("Tensor: out of memory!"); the buffer is 64-byte aligned and holds exactly size bytes.
    bool allocateHost();
    void setDataType(int modelDataType);
    void computeStrides();
    void copyShapeTo(CMnTensor& destination, bool copyFormat) const;
    std::vector<int> shape() const;
    // -1 while an extent is negative.
    std::int64_t size() const;
    std::int64_t elementCount() const;
    void freeHandles();
    // Through this tensor's backend, which converts between formats; false without a backend or
    // when the backend's copy fails.
    bool copyFromHostTensor(const CMnTensor& host);
    bool copyToHostTensor(CMnTensor& host) const;

    int dimensions() const { return m_dimensionCount; }
    void setDimensions(int dimensions);
    int extent(int dimension) const { return m_dimensions[dimension].extent; }
    void setExtent(int dimension, int extent) { m_dimensions[dimension].extent = extent; }
    int stride(int dimension) const { return m_dimensions[dimension].stride; }
    CMnElementType elementType() const { return m_type; }
    void setElementType(CMnElementType type) { m_type = type; }
    CMnDimensionFormat format() const { return m_format; }
    void setFormat(CMnDimensionFormat format) { m_format = format; }
    CMnTensorUsage usage() const { return m_usage; }
    void setUsage(CMnTensorUsage usage) { m_usage = usage; }
    CMnHandleType handleType() const { return m_handleType; }

    std::uint8_t* host() const { return m_host; }
    template <typename T> T* host() const { return reinterpret_cast<T*>(m_host); }
    // A buffer that a backend or the caller keeps; the tensor never frees it.
    void setHost(void* host) { m_host = static_cast<std::uint8_t*>(host); }
    std::uint64_t deviceHandle() const { return m_deviceHandle; }
    CMnBackend* backend() const { return m_backend; }
    void setBackend(CMnBackend* backend) { m_backend = backend; }
    // During a resize: the operators that have still to read the tensor.
    int useCount() const { return m_useCount; }
    void setUseCount(int count) { m_useCount = count; }

protected:
    ~CMnTensor() override;

private:
    CMnTensor(const std::vector<int>& shape, CMnElementType type, CMnDimensionFormat format);
    static bool isValidShape(const std::vector<int>& shape);
    void freeHandlesAmong(std::int64_t count);

    CMnTensorDimension m_dimensions[kMaxDimensions];
    std::uint64_t m_deviceHandle = 0;
    std::uint8_t* m_host = nullptr;
    CMnElementType m_type;
    int m_dimensionCount = 0;
    CMnDimensionFormat m_format = CMnDimensionFormat::NCHW;
    CMnHandleType m_handleType = CMnHandleType::None;
    CMnTensorUsage m_usage = CMnTensorUsage::Normal;
    bool m_ownsHost = false;
    int m_useCount = 0;
    void (*m_handleFree)(void*) = nullptr;
    CMnBackend* m_backend = nullptr;
};
