#pragma once

#include "CPluxPropertySet.h"

#include <vector>

// The types of plug-in parameters.
enum EPluxParameterType : std::int32_t {
    PluxParameterInteger = 0,
    PluxParameterDouble = 1,
    PluxParameterBoolean = 2,
    PluxParameterRgba = 4,
    PluxParameterString = 5,
};

// One parameter a plug-in declares: its name bytes, type and properties. Plain value.
struct SPluxParameterDescriptor {
    CVxByteArray name;
    std::int32_t type = PluxParameterDouble;
    CPluxPropertySet properties;
};

// The parameters of one plug-in, in the order it declared them. Plain value, read by any thread
// once the plug-in is registered.
class CPluxParameterSetDescriptor {
public:
    void add(SPluxParameterDescriptor parameter) { m_parameters.push_back(std::move(parameter)); }
    std::uint32_t count() const { return std::uint32_t(m_parameters.size()); }
    const SPluxParameterDescriptor& parameterAt(std::uint32_t index) const { return m_parameters[index]; }
    // Compared byte for byte; null when the plug-in has no such parameter.
    const SPluxParameterDescriptor* parameterByName(const CVxByteArray& name) const
    {
        for (const SPluxParameterDescriptor& parameter : m_parameters) {
            if (parameter.name == name)
                return &parameter;
        }
        return nullptr;
    }

private:
    std::vector<SPluxParameterDescriptor> m_parameters;
};
