#pragma once

#include "CVxByteArray.h"
#include "CVxVariant.h"
#include "PluxPlugin.h"

#include <cstdint>
#include <cstring>

// One value of a property: an 8-byte slot for a pointer, double or int, and the bytes of a string.
// Which member counts is the property's value type.
struct SPluxPropertySlot {
    union {
        void* pointer = nullptr;
        double real;
        std::int32_t integer;
    };
    CVxByteArray text;

    // The variant converted to the value type; a type outside 0-3 leaves the slot zero.
    static SPluxPropertySlot fromVariant(std::int32_t type, const CVxVariant& value);
    CVxVariant toVariant(std::int32_t type) const;
    // Copies only the member of the type: a number's read leaves the text alone.
    void assignFrom(std::int32_t type, const SPluxPropertySlot& other)
    {
        if (type == kPluxValueString)
            text = other.text;
        else
            std::memcpy(&pointer, &other.pointer, sizeof pointer);
    }
};
