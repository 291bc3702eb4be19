#include "CVxFloatMatrix.h"

#include "CVxMessageLogger.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kMatrixAlignment = 64;

SVxMatrixStorage* allocateMatrixStorage(std::int64_t valueCount)
{
    void* memory = nullptr;
    const std::size_t bytes = std::size_t(valueCount) * sizeof(float);
    if (posix_memalign(&memory, kMatrixAlignment, bytes) != 0) {
        CVxMessageLogger().error("VxAlignedMalloc failed");
        return nullptr;
    }
    return new SVxMatrixStorage { 1, memory };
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
    if (storage && --storage->refCount == 0) {
        std::free(storage->memory);
        delete storage;
    }
}
