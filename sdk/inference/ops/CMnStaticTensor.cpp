#include "CMnStaticTensor.h"

#include <cstring>

CMnStaticTensor::CMnStaticTensor(CMnBackend* backend, const std::vector<int>& shape, CMnElementType type)
    : m_backend(backend)
    , m_tensor(CMnTensor::createDevice(shape, type, CMnDimensionFormat::NCHW))
{
    backend->addRef();
    m_acquired = m_tensor && backend->OnAcquireBuffer(m_tensor.get(), CMnStorageType::Static);
    if (m_acquired)
        std::memset(m_tensor->host(), 0, static_cast<std::size_t>(m_tensor->size()));
}

CMnStaticTensor::~CMnStaticTensor()
{
    if (m_acquired)
        m_backend->OnReleaseBuffer(m_tensor.get(), CMnStorageType::Static);
}
