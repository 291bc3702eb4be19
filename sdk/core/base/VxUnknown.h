#pragma once

#include "VxResult.h"

#include <cstdint>
#include <cstring>

// The interface identifier: 16 bytes in the layout of a COM GUID.
struct IID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};

static_assert(sizeof(IID) == 16, "an interface identifier is 16 bytes");

// True when the identifiers agree in all 16 bytes.
inline bool VxIsEqualIID(const IID& a, const IID& b)
{
    std::uint64_t halvesOfA[2];
    std::uint64_t halvesOfB[2];
    std::memcpy(halvesOfA, &a, sizeof a);
    std::memcpy(halvesOfB, &b, sizeof b);
    return halvesOfA[0] == halvesOfB[0] && halvesOfA[1] == halvesOfB[1];
}

// {00000000-0000-0000-C000-000000000046}, COM's published identifier.
inline constexpr IID IID_IUnknown = { 0x00000000, 0x0000, 0x0000, { 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 } };

// The base of every SDK interface. One count serves an object and all its interfaces: AddRef and
// Release answer the object's new count, QueryInterface hands out another interface of the same
// object with one count added. Objects are never deleted through an interface pointer.
class IUnknown {
public:
    virtual VxResult QueryInterface(const IID& iid, void** out) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};
