#pragma once

#include <cstdint>

// The SDK's 32-bit result codes, in the shape of COM's HRESULT: 0 is success and failure codes have
// the high bit set, so they are negative.
using VxResult = std::int32_t;

constexpr VxResult VxResultSuccess = 0;
// An out-pointer argument was null.
constexpr VxResult VxResultNullPointer = static_cast<VxResult>(0x86666002u);
// The object does not support the interface asked for.
constexpr VxResult VxResultNoInterface = static_cast<VxResult>(0x86666FFEu);
