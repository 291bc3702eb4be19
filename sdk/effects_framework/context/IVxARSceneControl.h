#pragma once

#include "VxUnknown.h"

#include <cstdint>

// {86A56F2B-2833-43C8-9901-0F2173AB39DB}
inline constexpr IID IID_IVxARSceneControl
    = { 0x86A56F2B, 0x2833, 0x43C8, { 0x99, 0x01, 0x0F, 0x21, 0x73, 0xAB, 0x39, 0xDB } };

// What the application may set on the effect object of an AR scene effect, asked for by
// IID_IVxARSceneControl. An effect object that is no AR scene answers no such interface.
class IVxARSceneControl : public IUnknown {
public:
    // The scene's other 32-bit setting.
    virtual VxResult SetSceneWord(std::int32_t value) = 0;
    // The effect's control flag word.
    virtual VxResult SetControlFlags(std::int32_t flags) = 0;

protected:
    ~IVxARSceneControl() = default;
};
