#include "CVxFloatMatrix.h"

#include "CVxMessageLogger.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr std::size_t kMatrixAlignment = 64;
constexpr std::size_t kBlockSizeOffset = 32; // within the header, after the storage record
constexpr std::size_t kCachedBlockLimit = 16384;
constexpr int kCachedBlockCount = 32;

// The fit makes and drops many small matrices of a few sizes on one thread: freed blocks wait in a
// short per-thread list for the next matrix of their size instead of going back to the aligned
// allocator, whose slower path dominated small products. The list is plain data, so that a block
// freed while the thread's objects are being destroyed goes straight back to the allocator.
struct SMatrixBlock {
    std::size_t bytes;
    void* memory;
};
thread_local SMatrixBlock t_matrixBlocks[kCachedBlockCount];
thread_local int t_matrixBlockCount = 0;
thread_local bool t_matrixBlocksClosed = false;

struct SMatrixBlockReaper {
    ~SMatrixBlockReaper()
    {
        t_matrixBlocksClosed = true;
        while (t_matrixBlockCount > 0)
            std::free(t_matrixBlocks[--t_matrixBlockCount].memory);
    }
};
thread_local SMatrixBlockReaper t_matrixBlockReaper;

void* takeCachedBlock(std::size_t bytes)
{
    for (int i = t_matrixBlockCount - 1; i >= 0; --i) {
        if (t_matrixBlocks[i].bytes != bytes)
            continue;
        void* memory = t_matrixBlocks[i].memory;
        t_matrixBlocks[i] = t_matrixBlocks[--t_matrixBlockCount];
        return memory;
    }
    return nullptr;
}

void freeMatrixBlock(void* memory)
{
    std::size_t bytes;
    std::memcpy(&bytes, static_cast<unsigned char*>(memory) + kBlockSizeOffset, sizeof(bytes));
    if (bytes > kCachedBlockLimit || t_matrixBlocksClosed) {
        std::free(memory);
        return;
    }
    (void)&t_matrixBlockReaper; // made on the first block kept
    if (t_matrixBlockCount == kCachedBlockCount)
        std::free(t_matrixBlocks[--t_matrixBlockCount].memory);
    t_matrixBlocks[t_matrixBlockCount++] = { bytes, memory };
}

// One aligned block holds the storage header in its first 64 bytes and the values after it, so that
// a small matrix costs one allocation.
SVxMatrixStorage* allocateMatrixStorage(std::int64_t valueCount)
{
    const std::size_t bytes = kMatrixAlignment + std::size_t(valueCount) * sizeof(float);
    void* memory = takeCachedBlock(bytes);
    if (!memory && posix_memalign(&memory, kMatrixAlignment, bytes) != 0) {
        CVxMessageLogger().error("VxAlignedMalloc failed");
        return nullptr;
    }
    std::memcpy(static_cast<unsigned char*>(memory) + kBlockSizeOffset, &bytes, sizeof(bytes));
    return new (memory) SVxMatrixStorage { 1, static_cast<unsigned char*>(memory) + kMatrixAlignment };
}

} // namespace

CVxFloatMatrix::CVxFloatMatrix(const CVxFloatMatrix& other)
{
    shareFrom(other);
}

CVxFloatMatrix& CVxFloatMatrix::operator=(const CVxFloatMatrix& other)
{
    if (this == &other)
        return *this;
    release();
    shareFrom(other);
    return *this;
}

CVxFloatMatrix::~CVxFloatMatrix()
{
    release();
}

void CVxFloatMatrix::shareFrom(const CVxFloatMatrix& other)
{
    m_cols = other.m_cols;
    m_rows = other.m_rows;
    m_channels = other.m_channels;
    m_data = other.m_data;
    m_storage = other.m_storage;
    if (m_storage)
        ++m_storage->refCount;
}

CVxFloatMatrix CVxFloatMatrix::fromVector(std::vector<float>& values)
{
    CVxFloatMatrix header;
    header.m_rows = 1;
    header.m_cols = int(values.size());
    header.m_data = values.empty() ? nullptr : values.data();
    return header;
}

void CVxFloatMatrix::create(int rows, int cols, int channels)
{
    if (rows == m_rows && cols == m_cols && channels == m_channels)
        return;
    release();
    m_rows = rows;
    m_cols = cols;
    m_channels = channels;
    if (valueCount() > 0)
        m_storage = allocateMatrixStorage(valueCount());
    m_data = m_storage ? static_cast<float*>(m_storage->memory) : nullptr;
}

void CVxFloatMatrix::createFrom(int rows, int cols, int channels, const float* source)
{
    if (rows == m_rows && cols == m_cols && channels == m_channels && source == m_data && m_data)
        return;
    // The source may live in the storage that create lets go of.
    CVxFloatMatrix keeper(*this);
    release();
    create(rows, cols, channels);
    if (m_data && valueCount() > 0)
        std::memcpy(m_data, source, std::size_t(valueCount()) * sizeof(float));
}

void CVxFloatMatrix::zeros(int rows, int cols, int channels)
{
    create(rows, cols, channels);
    if (m_data)
        std::memset(m_data, 0, std::size_t(valueCount()) * sizeof(float));
}

void CVxFloatMatrix::setIdentity(int n)
{
    zeros(n, n, 1);
    if (!m_data)
        return;
    for (int i = 0; i < n; ++i)
        *at(i, i) = 1.0f;
}

CVxFloatMatrix CVxFloatMatrix::clone() const
{
    CVxFloatMatrix copy;
    copyTo(copy);
    return copy;
}

void CVxFloatMatrix::copyTo(CVxFloatMatrix& destination) const
{
    if (isEmpty()) {
        destination.release();
        return;
    }
    if (&destination == this)
        return;
    destination.createFrom(m_rows, m_cols, m_channels, m_data);
}

void CVxFloatMatrix::release()
{
    m_cols = 0;
    m_rows = 0;
    m_channels = 0;
    m_data = nullptr;
    SVxMatrixStorage* storage = m_storage;
    m_storage = nullptr;
    // The header lives at the start of the block, and its fields need no destruction.
    if (storage && --storage->refCount == 0)
        freeMatrixBlock(storage);
}
