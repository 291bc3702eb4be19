#pragma once

#include "CMnTensor.h"
#include "TestElementTypes.h"

#include <algorithm>
#include <vector>

// A tensor with a shape and no buffer, as shape inference sees the inputs it reads no content of.
inline CMnRefPtr<CMnTensor> shapedTensor(
    const std::vector<int>& shape, CMnDimensionFormat format = CMnDimensionFormat::NCHW, CMnElementType type = kFloat)
{
    return CMnRefPtr<CMnTensor>(CMnTensor::createDevice(shape, type, format));
}

// A one-dimensional int32 tensor holding the values.
inline CMnRefPtr<CMnTensor> int32Tensor(
    const std::vector<int>& values, CMnDimensionFormat format = CMnDimensionFormat::NCHW)
{
    CMnRefPtr<CMnTensor> tensor(CMnTensor::create({ static_cast<int>(values.size()) }, kInt32, nullptr, format));
    std::copy(values.begin(), values.end(), tensor->host<std::int32_t>());
    return tensor;
}
