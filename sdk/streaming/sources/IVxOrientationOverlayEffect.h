#pragma once

#include "CVxLightUnknown.h"
#include "CVxString.h"

#include <vector>

// {6B491667-73F6-4B64-B7F5-C6E0BBD28238}
inline constexpr IID IID_IVxOrientationOverlayEffect
    = { 0x6B491667, 0x73F6, 0x4B64, { 0xB7, 0xF5, 0xC6, 0xE0, 0xBB, 0xD2, 0x82, 0x38 } };

// An overlay effect of a capture preview whose named parts come in one variant per device
// orientation: the name itself upright, with "_90", "_180" or "_270" for the other turns. The
// video source switches them as the device turns.
//
// Threads: called on "Video Source Thread" while the effect may render elsewhere, so an
// implementation guards its own state.
class IVxOrientationOverlayEffect : public IUnknown {
public:
    virtual void SetEmitterEnabled(const CVxString& name, bool enabled) = 0;

protected:
    ~IVxOrientationOverlayEffect() = default;
};

// One overlay effect and the names of its parts that follow the device's orientation.
struct SVxOrientationOverlay {
    CVxComPtr<IVxOrientationOverlayEffect> effect;
    std::vector<CVxString> names;
};
