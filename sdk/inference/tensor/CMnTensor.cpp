/*
 * Implements the tensor's description (element type, extents, strides, format) and the life of its
 * host memory. The create functions validate a shape before constructing, then attach the caller's
 * memory or allocate some. Every byte figure comes from size(), which allocation, element counts
 * and the freeing of handles rely on. Content moves between a tensor and a host tensor only
 * through the tensor's backend.
 */
#include "CMnTensor.h"

#include "CMnBackend.h"
#include "VxcLog.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// posix_memalign requires a power of two that is a multiple of the pointer size.
constexpr std::size_t kHostAlignment = 64;

// Pairs a model's data-type number with an element type; several numbers may map to the same type.
struct SDataTypeEntry {
    int modelType;
    CMnElementType type;
};

// The model's data-type numbers that give element types; strings are handled apart.
constexpr SDataTypeEntry kDataTypes[] = {
    { 1, { CMnElementType::Float, 32, 1 } },
    { 2, { CMnElementType::Float, 32, 1 } },
    { 3, { CMnElementType::SignedInt, 32, 1 } },
    { 9, { CMnElementType::SignedInt, 32, 1 } },
    { 10, { CMnElementType::SignedInt, 32, 1 } },
    { 13, { CMnElementType::SignedInt, 32, 1 } },
    { 4, { CMnElementType::UnsignedInt, 8, 1 } },
    { 12, { CMnElementType::UnsignedInt, 8, 1 } },
    { 5, { CMnElementType::SignedInt, 16, 1 } },
    { 15, { CMnElementType::SignedInt, 16, 1 } },
    { 6, { CMnElementType::SignedInt, 8, 1 } },
    { 11, { CMnElementType::SignedInt, 8, 1 } },
    { 14, { CMnElementType::Float, 16, 1 } },
    { 16, { CMnElementType::UnsignedInt, 16, 1 } },
    { 17, { CMnElementType::UnsignedInt, 16, 1 } },
};
constexpr int kModelStringType = 7;

// Gives free the form that m_handleFree stores. Strings held by a tensor must therefore come from
// malloc or a relative of it.
void freeWithCLibrary(void* pointer)
{
    std::free(pointer);
}

} // namespace

// An unknown number is logged but does not stop the caller, which goes on with the format Unknown.
CMnDimensionFormat dimensionFormatFromModel(int modelFormat)
{
    switch (modelFormat) {
    case 0:
        return CMnDimensionFormat::NCHW;
    case 1:
        return CMnDimensionFormat::NHWC;
    case 2:
        return CMnDimensionFormat::NC4HW4;
    case 3:
        return CMnDimensionFormat::NHWC4;
    default:
        VxcLogf("Invalid network data format %d!", modelFormat);
        return CMnDimensionFormat::Unknown;
    }
}

CMnTensor::CMnTensor(int dimensions, CMnDimensionFormat format)
    : m_format(format)
{
    setDimensions(dimensions);
}

// Takes over the type and shape of `source` in another format, without its content. The
// constructor cannot report a failed allocation; host() then stays null.
CMnTensor::CMnTensor(const CMnTensor& source, CMnDimensionFormat format, bool allocate)
    : m_type(source.m_type)
    , m_dimensionCount(source.m_dimensionCount)
    , m_format(format)
{
    const int n = m_dimensionCount;
    for (int i = 0; i < n; ++i)
        m_dimensions[i].extent = source.m_dimensions[i].extent;
    const bool channelMoves = isChannelLast(source.m_format) != isChannelLast(format);
    // With fewer than four dimensions the extents keep their order even if the formats place the
    // channel differently. From channel-last to channel-first, {1, 224, 200, 3} becomes {1, 3,
    // 224, 200}.
    if (channelMoves && n >= 4) {
        if (isChannelLast(source.m_format)) {
            m_dimensions[1].extent = source.m_dimensions[n - 1].extent;
            for (int i = 2; i < n; ++i)
                m_dimensions[i].extent = source.m_dimensions[i - 1].extent;
        } else {
            for (int i = 1; i < n - 1; ++i)
                m_dimensions[i].extent = source.m_dimensions[i + 1].extent;
            m_dimensions[n - 1].extent = source.m_dimensions[1].extent;
        }
    }
    computeStrides();
    if (allocate)
        allocateHost();
}

// The shape is written into a fixed array unchecked, so it has to pass isValidShape first, as
// createDevice ensures.
CMnTensor::CMnTensor(const std::vector<int>& shape, CMnElementType type, CMnDimensionFormat format)
    : m_type(type)
    , m_dimensionCount(static_cast<int>(shape.size()))
    , m_format(format)
{
    for (int i = 0; i < m_dimensionCount; ++i)
        m_dimensions[i].extent = shape[i];
    computeStrides();
}

CMnTensor::~CMnTensor()
{
    // Memory the tensor does not own stays untouched, along with any handles in it.
    if (!m_ownsHost)
        return;
    // The handles lie inside the buffer, so they go first. Their number comes from the current
    // shape and type, which must still be those the buffer was allocated for.
    if (m_handleFree)
        freeHandlesAmong(elementCount());
    std::free(m_host);
}

bool CMnTensor::isValidShape(const std::vector<int>& shape)
{
    if (shape.size() > kMaxDimensions) {
        VxcLogf("Tensor: %d dimensions are more than %d!", static_cast<int>(shape.size()), kMaxDimensions);
        return false;
    }
    for (int extent : shape) {
        if (extent < 0) {
            VxcLogf("Tensor: negative extent %d!", extent);
            return false;
        }
    }
    return true;
}

CMnTensor* CMnTensor::create(const std::vector<int>& shape, CMnElementType type, void* data, CMnDimensionFormat format)
{
    CMnTensor* tensor = createDevice(shape, type, format);
    if (!tensor)
        return nullptr;
    // The result of the allocation is not passed on: a tensor with an extent of 0, for example, is
    // returned without host memory, so host() has to be checked.
    if (data)
        tensor->setHost(data);
    else
        tensor->allocateHost();
    return tensor;
}

// Yields a tensor without host memory; the caller holds its first count.
CMnTensor* CMnTensor::createDevice(const std::vector<int>& shape, CMnElementType type, CMnDimensionFormat format)
{
    if (!isValidShape(shape))
        return nullptr;
    return new CMnTensor(shape, type, format);
}

CMnTensor* CMnTensor::createHostCopy(const CMnTensor& tensor, bool copyContent)
{
    CMnTensor* copy = createDevice(tensor.shape(), tensor.m_type, tensor.m_format);
    if (!copy)
        return nullptr;
    // Allocation comes first, as the backend needs a buffer to write to. A source of zero or
    // unknown size makes it fail, and so the whole copy.
    const bool filled = copy->allocateHost() && (!copyContent || !tensor.m_backend || tensor.copyToHostTensor(*copy));
    if (!filled) {
        // Giving back the first count disposes of the unfinished copy, including any buffer it
        // got.
        copy->release();
        return nullptr;
    }
    return copy;
}

bool CMnTensor::allocateHost()
{
    const std::int64_t bytes = size();
    // A tensor that already has host memory is refused, since a second buffer would replace the
    // only pointer to the first. Zero and unknown sizes are refused as well.
    if (m_host || bytes <= 0)
        return false;
    if (bytes > kMaxByteSize) {
        VxcLogf("Tensor: %lld bytes are more than a tensor may hold!", static_cast<long long>(bytes));
        return false;
    }
    void* buffer = nullptr;
    // The new memory is not initialised. It can be released with free, as the destructor does once
    // m_ownsHost is set.
    if (posix_memalign(&buffer, kHostAlignment, static_cast<std::size_t>(bytes)) != 0) {
        VxcLogf("Tensor: out of memory!");
        return false;
    }
    m_host = static_cast<std::uint8_t*>(buffer);
    m_ownsHost = true;
    return true;
}

void CMnTensor::setDataType(int modelDataType)
{
    // String elements are stored as 64-bit handles, so the free function is set along with the
    // type.
    if (modelDataType == kModelStringType) {
        m_type = { CMnElementType::Handle, 64, 1 };
        m_handleType = CMnHandleType::String;
        m_handleFree = freeWithCLibrary;
        return;
    }
    const auto entry = std::find_if(std::begin(kDataTypes), std::end(kDataTypes),
        [modelDataType](const SDataTypeEntry& e) { return e.modelType == modelDataType; });
    if (entry == std::end(kDataTypes)) {
        // An unknown number leaves the previous element type in place.
        VxcLogf("Unsupported data type!");
        return;
    }
    m_type = entry->type;
}

// Changes only the count. Extents already stored stay, so callers that raise it must set the new
// ones themselves.
void CMnTensor::setDimensions(int dimensions)
{
    if (dimensions < 0 || dimensions > kMaxDimensions) {
        VxcLogf("Tensor: %d dimensions are more than %d!", dimensions, kMaxDimensions);
        dimensions = std::clamp(dimensions, 0, kMaxDimensions);
    }
    m_dimensionCount = dimensions;
}

// Strides count elements, with the last dimension densest. NC4HW4 rounds the channel extent up to
// a multiple of 4: {2, 5, 3, 4} gets strides 96, 12, 4, 1, because 5 channels take the room of 8.
void CMnTensor::computeStrides()
{
    std::int64_t running = 1;
    for (int i = m_dimensionCount - 1; i >= 0; --i) {
        m_dimensions[i].stride = static_cast<std::int32_t>(running);
        std::int64_t extent = m_dimensions[i].extent;
        if (i == 1 && m_format == CMnDimensionFormat::NC4HW4)
            extent = (extent + 3) / 4 * 4;
        running *= extent;
        // A stride that no longer fits belongs to a tensor that the size limit refuses anyway.
        running = std::min<std::int64_t>(running, kMaxByteSize);
    }
}

void CMnTensor::copyShapeTo(CMnTensor& destination, bool copyFormat) const
{
    destination.m_dimensionCount = m_dimensionCount;
    // The whole array is copied, strides included; they are not recomputed for the destination's
    // format.
    std::copy(std::begin(m_dimensions), std::end(m_dimensions), std::begin(destination.m_dimensions));
    if (copyFormat)
        destination.m_format = m_format;
}

std::vector<int> CMnTensor::shape() const
{
    std::vector<int> extents(m_dimensionCount);
    for (int i = 0; i < m_dimensionCount; ++i)
        extents[i] = m_dimensions[i].extent;
    return extents;
}

// Starts from one element's bytes, so a tensor without dimensions has the size of one element.
// Float32 {1, 3, 2, 2} takes 48 bytes, but 64 in NC4HW4. The first negative or zero extent decides
// the result, and the loop goes on past the limit to find one. A too large tensor reports
// kMaxByteSize + 1, which allocateHost refuses.
std::int64_t CMnTensor::size() const
{
    std::int64_t bytes = m_type.bytes();
    bool tooLarge = false;
    for (int i = 0; i < m_dimensionCount; ++i) {
        std::int64_t extent = m_dimensions[i].extent;
        // A negative extent (a model's unknown one) leaves the tensor without a size.
        if (extent < 0)
            return -1;
        if (extent == 0)
            return 0;
        if (i == 1 && m_format == CMnDimensionFormat::NC4HW4)
            extent = (extent + 3) / 4 * 4;
        // Six extents from a model could overflow even 64 bits; past the limit the exact figure no
        // longer matters.
        if (!tooLarge)
            bytes *= extent;
        tooLarge = tooLarge || bytes > kMaxByteSize;
    }
    return tooLarge ? kMaxByteSize + 1 : bytes;
}

// Derived from the padded size, so the NC4HW4 example of 64 bytes counts 16 elements, not 12. An
// element type of no bytes counts 0 and avoids the division.
std::int64_t CMnTensor::elementCount() const
{
    const int bytes = m_type.bytes();
    return bytes > 0 ? size() / bytes : 0;
}

// Releases what the handles point to but keeps the buffer, and unlike the destructor it does so
// for memory the tensor does not own too.
void CMnTensor::freeHandles()
{
    if (m_type.code == CMnElementType::Handle && m_host && m_handleFree)
        freeHandlesAmong(elementCount());
}

void CMnTensor::freeHandlesAmong(std::int64_t count)
{
    if (!m_host)
        return;
    void** handles = host<void*>();
    for (std::int64_t i = 0; i < count; ++i) {
        if (handles[i])
            m_handleFree(handles[i]);
        // Clearing each entry keeps a later call, or the destructor, from freeing the same handle
        // twice.
        handles[i] = nullptr;
    }
}

// This tensor's backend does the copying in both directions, with the source as first argument.
// Without a backend, or when it reports an error, the result is false.
bool CMnTensor::copyFromHostTensor(const CMnTensor& host)
{
    return m_backend && m_backend->OnCopyBuffer(host, *this) == CMnErrorCode::NoError;
}

bool CMnTensor::copyToHostTensor(CMnTensor& host) const
{
    return m_backend && m_backend->OnCopyBuffer(*this, host) == CMnErrorCode::NoError;
}
