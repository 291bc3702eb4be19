#pragma once

#include "VxUnknown.h"

#include <cstdint>

// The two little-endian words 0x428ac6d8e75e4fdf and 0x25c262280d1b51b6.
inline constexpr IID IID_IVxAVFileExtraInfo
    = { 0xe75e4fdf, 0xc6d8, 0x428a, { 0xb6, 0x51, 0x1b, 0x0d, 0x28, 0x62, 0xc2, 0x25 } };

// What a media file's index says of its keyframes. Filled once before it is handed out, then only
// read, so any thread may use it.
class IVxAVFileExtraInfo : public IUnknown {
public:
    // Whether the keyframe times were asked for when the object was filled.
    virtual bool hasKeyframeTable() = 0;
    // The largest spacing of keyframes in index entries; -1 unknown.
    virtual std::int32_t getMaxKeyframeInterval() = 0;
    // The greatest keyframe time not after time and the first one after it (microseconds), each -1
    // when there is none; false without keyframe times.
    virtual bool getKeyframesAround(std::int64_t time, std::int64_t* previousOut, std::int64_t* nextOut) = 0;

protected:
    ~IVxAVFileExtraInfo() = default;
};
