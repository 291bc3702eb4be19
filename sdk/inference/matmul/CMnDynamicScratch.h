#pragma once

#include "CMnBackend.h"
#include "CMnTensor.h"

#include <vector>

// Scratch memory planned at resize: taken from the backend's dynamic pool and handed back when this
// goes out of scope. The pool keeps it for the execution that planned it until that one has run.
class CMnDynamicScratch {
public:
    CMnDynamicScratch(CMnBackend* backend, const std::vector<int>& shape)
        : m_backend(backend)
        , m_tensor(CMnTensor::createDevice(shape, { CMnElementType::Float, 32, 1 }, CMnDimensionFormat::NCHW))
        , m_acquired(m_tensor && backend->OnAcquireBuffer(m_tensor.get(), CMnStorageType::Dynamic))
    {
    }
    ~CMnDynamicScratch()
    {
        if (m_acquired)
            m_backend->OnReleaseBuffer(m_tensor.get(), CMnStorageType::Dynamic);
    }
    CMnDynamicScratch(const CMnDynamicScratch&) = delete;
    CMnDynamicScratch& operator=(const CMnDynamicScratch&) = delete;

    bool valid() const { return m_acquired; }
    float* data() const { return m_tensor->host<float>(); }
    int stride() const { return m_tensor->stride(0); }

private:
    CMnBackend* m_backend;
    CMnRefPtr<CMnTensor> m_tensor;
    bool m_acquired;
};
