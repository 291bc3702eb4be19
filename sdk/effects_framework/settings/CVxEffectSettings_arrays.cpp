// The array parameters, whose negative ids the descriptor declares with their kind.
#include "CVxEffectSettings.h"

#include "CVxMessageLogger.h"
#include "IVxEffectDescriptor.h"

#include <algorithm>

namespace {

template <typename T>
void storeFirstArray(
    std::unordered_map<std::int32_t, std::vector<T>>& arrays, std::int32_t id, const T* values, std::uint32_t count)
{
    if (!values && count != 0)
        return;
    if (arrays.count(id))
        return;
    arrays.emplace(id, std::vector<T>(values, values + count));
}

template <typename T>
std::uint32_t arrayCount(const std::unordered_map<std::int32_t, std::vector<T>>& arrays, std::int32_t id)
{
    const auto found = arrays.find(id);
    return found == arrays.end() ? 0 : std::uint32_t(found->second.size());
}

void logIndexOutOfBound(std::uint32_t index)
{
    CVxMessageLogger().error("Index %u out of bound!", index);
}

} // namespace

void CVxEffectSettings::SetIntArrayParam(std::int32_t id, const std::uint32_t* values, std::uint32_t count)
{
    if (m_descriptor->GetSpecialParamKind(id) != VxSpecialParamIntArray)
        return;
    storeFirstArray(m_intArrays, id, values, count);
}

std::uint32_t CVxEffectSettings::GetIntArrayCount(std::int32_t id)
{
    return arrayCount(m_intArrays, id);
}

std::uint32_t CVxEffectSettings::GetIntArrayElement(std::int32_t id, std::uint32_t index)
{
    const auto found = m_intArrays.find(id);
    if (found == m_intArrays.end() || index >= found->second.size()) {
        logIndexOutOfBound(index);
        return 0;
    }
    return found->second[index];
}

void CVxEffectSettings::SetFloatArrayParam(std::int32_t id, const float* values, std::uint32_t count)
{
    if (m_descriptor->GetSpecialParamKind(id) != VxSpecialParamFloatArray)
        return;
    storeFirstArray(m_floatArrays, id, values, count);
}

std::uint32_t CVxEffectSettings::GetFloatArrayCount(std::int32_t id)
{
    return arrayCount(m_floatArrays, id);
}

float CVxEffectSettings::GetFloatArrayElement(std::int32_t id, std::uint32_t index)
{
    const auto found = m_floatArrays.find(id);
    if (found == m_floatArrays.end())
        return 0.0f;
    if (index >= found->second.size()) {
        logIndexOutOfBound(index);
        return 0.0f;
    }
    return found->second[index];
}

bool CVxEffectSettings::GetFloatArrayRange(std::int32_t id, std::uint32_t first, std::uint32_t count, float* out)
{
    if (m_descriptor->GetSpecialParamKind(id) != VxSpecialParamFloatArray || count == 0 || !out)
        return false;
    const auto found = m_floatArrays.find(id);
    if (found == m_floatArrays.end())
        return false;
    const std::vector<float>& values = found->second;
    if (first >= values.size() || std::uint64_t(first) + count > values.size()) {
        CVxMessageLogger().error("Float array range out of bound!");
        return false;
    }
    std::copy_n(values.begin() + first, count, out);
    return true;
}
