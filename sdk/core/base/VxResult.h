#pragma once

#include <cstdint>

// The SDK's 32-bit result codes, in the shape of COM's HRESULT: 0 is success and failure codes have
// the high bit set, so they are negative.
using VxResult = std::int32_t;

constexpr VxResult VxResultSuccess = 0;
// Memory for the result could not be allocated.
constexpr VxResult VxResultOutOfMemory = static_cast<VxResult>(0x86666000u);
// An argument is out of range, or the input is of a kind that is not supported.
constexpr VxResult VxResultInvalidArgument = static_cast<VxResult>(0x86666001u);
// An out-pointer argument was null.
constexpr VxResult VxResultNullPointer = static_cast<VxResult>(0x86666002u);
// The operation is not available for this object or in its present state.
constexpr VxResult VxResultNotPossible = static_cast<VxResult>(0x86666008u);
// The operation is not implemented by this object, or not built yet.
constexpr VxResult VxResultNotImplemented = static_cast<VxResult>(0x86666009u);
// Nothing is held under the name or identifier asked for.
constexpr VxResult VxResultNotFound = static_cast<VxResult>(0x8666600Au);
// A thread-bound object was called from a thread other than its own.
constexpr VxResult VxResultWrongThread = static_cast<VxResult>(0x8666600Du);
// No GPU rendering context is current on the calling thread.
constexpr VxResult VxResultNoGpuContext = static_cast<VxResult>(0x8666600Eu);
// The object does not support the interface asked for.
constexpr VxResult VxResultNoInterface = static_cast<VxResult>(0x86666FFEu);
// A failure that no other code describes.
constexpr VxResult VxResultFailure = static_cast<VxResult>(0x86666FFFu);
