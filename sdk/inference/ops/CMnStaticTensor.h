#pragma once

#include "CMnBackend.h"
#include "CMnTensor.h"

#include <vector>

// A constant table of an execution (packed weights, biases, scales): a tensor in the backend's static
// storage, zero-filled, given back when the execution lets go of it.
class CMnStaticTensor {
public:
    CMnStaticTensor(CMnBackend* backend, const std::vector<int>& shape, CMnElementType type);
    ~CMnStaticTensor();
    CMnStaticTensor(const CMnStaticTensor&) = delete;
    CMnStaticTensor& operator=(const CMnStaticTensor&) = delete;

    // False when the backend refused the storage.
    bool valid() const { return m_acquired; }
    CMnTensor* get() const { return m_tensor.get(); }
    template <typename T> T* host() const { return m_tensor->host<T>(); }

private:
    CMnRefPtr<CMnBackend> m_backend;
    CMnRefPtr<CMnTensor> m_tensor;
    bool m_acquired = false;
};
