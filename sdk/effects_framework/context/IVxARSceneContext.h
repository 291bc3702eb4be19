#pragma once

#include "VxUnknown.h"

#include <cstdint>

class IVxVideoFrame;

// {86A56F2B-2833-43C8-9901-0F2173AB39DB}
inline constexpr IID IID_IVxARSceneContext
    = { 0x86A56F2B, 0x2833, 0x43C8, { 0x99, 0x01, 0x0F, 0x21, 0x73, 0xAB, 0x39, 0xDB } };

// What a host sets on one use of "ar scene", asked for on its effect context: the frame the video
// graph hands over for detection, the detection flags and detector tuning, one-shot requests and a
// reload. Any thread may call it; the effect reads the values at its next detection or render.
class IVxARSceneContext : public IUnknown {
public:
    // Keeps a reference to frame, which may be null.
    virtual void SetDetectionFrame(IVxVideoFrame* frame) = 0;
    virtual void SetDetectionFlags(std::int32_t flags) = 0;
    // Keeps a reference to listener, which may be null.
    virtual void SetStatusListener(IUnknown* listener) = 0;
    // Each acts on the next detection, or the next skin colour render, once.
    virtual void RequestDetectorSwitch5() = 0;
    virtual void RequestSkinColorUpdate() = 0;
    virtual void SetDetectorSwitch6(bool on) = 0;
    virtual void SetDetectorSwitch7(bool on) = 0;
    // Bit 0: the description is read again at the next render; bit 1: the makeup is reloaded.
    virtual void Refresh(std::int32_t flags) = 0;
    virtual void SetDetectorFloatSetting(float value) = 0;
    virtual void SetDetectorIntSetting(std::int32_t value) = 0;
    // Capability 0: compute shaders; any other is unsupported.
    virtual bool IsCapabilitySupported(std::int32_t capability) = 0;

protected:
    ~IVxARSceneContext() = default;
};
