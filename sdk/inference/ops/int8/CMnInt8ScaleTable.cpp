/*
 * Copies a model's scales into backend storage padded to whole vectors, and checks beforehand that
 * an op has enough of them.
 */
#include "CMnInt8ScaleTable_p.h"

#include "MnOpParameters_p.h"
#include "VxcLog.h"

#include <algorithm>

namespace {

int int8ScaleCount(const MnNet::QuantizedFloatParam& parameters)
{
    return parameters.tensorScale() ? static_cast<int>(parameters.tensorScale()->size()) : 0;
}

} // namespace

// The extent of m_table is computed from m_count, so m_count must be declared before it. Five
// scales take 8 floats.
CMnInt8ScaleTable::CMnInt8ScaleTable(CMnBackend* backend, const MnNet::QuantizedFloatParam& parameters)
    : m_count(int8ScaleCount(parameters))
    , m_table(backend, { (m_count + 3) / 4 * 4 }, CMnElementType { CMnElementType::Float, 32, 1 })
{
    // A count of 0 can mean that tensorScale() is null, so it must be tested before the copy.
    if (m_table.valid() && m_count > 0)
        std::copy(parameters.tensorScale()->begin(), parameters.tensorScale()->end(), m_table.host<float>());
}

const MnNet::QuantizedFloatParam* int8Quantization(
    const MnNet::Op* op, const MnNet::QuantizedFloatParam* parameters, int channels)
{
    if (!parameters) {
        VxcLogf("Op %s has no quantization!", modelOpName(op));
        return nullptr;
    }
    // Even no channels need one scale, so that every table has storage.
    return hasValues(op, parameters->tensorScale(), std::max(channels, 1), "tensorScale") ? parameters : nullptr;
}
