#pragma once

#include "VxUnknown.h"

// The effect contexts of the effects that read detection results take them through this
// interface, each under the identifier of its effect; "custom gpu" takes them as the user object
// of its own context interface and "ar scene" as the detection frame of IVxARSceneContext instead. The video graph hands them over on its
// thread before the effect renders.
class IVxDetectionDataConsumer : public IUnknown {
public:
    // data may be null: the frame has no results.
    virtual void SetDetectionData(IUnknown* data) = 0;

protected:
    ~IVxDetectionDataConsumer() = default;
};

// {97B6703C-3944-54D9-AA12-103284BC4AEC}
inline constexpr IID IID_IVxSegmentationDetectionData
    = { 0x97B6703C, 0x3944, 0x54D9, { 0xAA, 0x12, 0x10, 0x32, 0x84, 0xBC, 0x4A, 0xEC } };
// {A8C7814D-4A55-65EA-BB23-214395CD5BFD}
inline constexpr IID IID_IVxSegmentationBackgroundFillDetectionData
    = { 0xA8C7814D, 0x4A55, 0x65EA, { 0xBB, 0x23, 0x21, 0x43, 0x95, 0xCD, 0x5B, 0xFD } };
// {E3FBDD61-BDB3-62E2-14B3-B76AC108E096}
inline constexpr IID IID_IVxGraphRendererDetectionData
    = { 0xE3FBDD61, 0xBDB3, 0x62E2, { 0x14, 0xB3, 0xB7, 0x6A, 0xC1, 0x08, 0xE0, 0x96 } };
