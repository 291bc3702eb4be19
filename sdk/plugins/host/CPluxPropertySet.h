#pragma once

#include "CVxByteArray.h"

#include <array>
#include <cstdint>
#include <map>
#include <variant>

// The properties of one plug-in parameter, by number, as the plug-in described them: integers,
// doubles, four doubles or UTF-8 text. A getter answers 0 and the value, or -1 when the property is
// absent or of another kind. Plain value.
class CPluxPropertySet {
public:
    enum EProperty : std::int32_t { DefaultValue = 5001, MinimumValue = 5003, MaximumValue = 5004, StringKind = 5005 };

    void setInt(std::int32_t id, std::int32_t value) { m_values[id] = value; }
    void setDouble(std::int32_t id, double value) { m_values[id] = value; }
    void setDoubles(std::int32_t id, const std::array<double, 4>& values) { m_values[id] = values; }
    void setString(std::int32_t id, const CVxByteArray& text) { m_values[id] = text; }

    std::int32_t getInt(std::int32_t id, std::int32_t* out) const { return get(id, out); }
    std::int32_t getDouble(std::int32_t id, double* out) const { return get(id, out); }
    std::int32_t getDoubles(std::int32_t id, std::array<double, 4>* out) const { return get(id, out); }
    std::int32_t getString(std::int32_t id, CVxByteArray* out) const { return get(id, out); }

private:
    template <typename Value> std::int32_t get(std::int32_t id, Value* out) const
    {
        const auto found = m_values.find(id);
        if (found == m_values.end() || !std::holds_alternative<Value>(found->second))
            return -1;
        *out = std::get<Value>(found->second);
        return 0;
    }

    std::map<std::int32_t, std::variant<std::int32_t, double, std::array<double, 4>, CVxByteArray>> m_values;
};
