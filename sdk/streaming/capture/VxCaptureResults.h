#pragma once

#include "VxResult.h"

// The result codes of capture devices.

// The device is closed.
constexpr VxResult VxResultCaptureDeviceClosed = static_cast<VxResult>(0x86666006u);
// The capture device cannot be opened.
constexpr VxResult VxResultCaptureDeviceCannotOpen = static_cast<VxResult>(0x86667002u);
// The recording cannot start.
constexpr VxResult VxResultRecordingCannotStart = static_cast<VxResult>(0x86667003u);
// A captured picture could not be recorded.
constexpr VxResult VxResultFrameNotRecorded = static_cast<VxResult>(0x86667004u);
// A buffer capture device has started: its pictures come from outside. Callers take it as success.
constexpr VxResult VxResultBufferCaptureStarted = static_cast<VxResult>(0x86667011u);
