#pragma once

#include "VxUnknown.h"

// {32345316-C49F-47AA-BFE9-6F876800432E}: the picture a captured output frame was rendered from,
// attached to it by the video source for a recording that writes the source pictures (recording
// substate 3). The engine takes it off before the frame is shown.
inline constexpr IID IID_VxRecordingSourceFrame
    = { 0x32345316, 0xC49F, 0x47AA, { 0xBF, 0xE9, 0x6F, 0x87, 0x68, 0x00, 0x43, 0x2E } };
