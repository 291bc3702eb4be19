#pragma once

#include "CVxEngineTimeline.h"
#include "CVxLightUnknown.h"
#include "IVxAVFileExtraInfo.h"
#include "IVxImageFileReader.h"
#include "IVxVideoFileReader.h"
#include "SVxAVFileInfo.h"
#include "SVxRational.h"
#include "VxStreamTime.h"

#include <cstdint>
#include <map>
#include <utility>

class CVxEngineClip;

// What the model says of how a clip is drawn. A change of any of them drops the clip's decoded
// frames, so that the next output reads afresh.
struct SVxClipRenderValues {
    // Quarter turns added to the file's own rotation.
    std::int32_t rotation = 0;
    bool offsetSet = false;
    float offsetX = 1.0f;
    float offsetY = 1.0f;
    float background[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
    std::int32_t backgroundMode = 0;
    bool placementFlag = false;
    float opacity = 1.0f;
    // "videoclip-original-render" or "videoclip-has-raw-filter".
    bool rawRender = false;
    SVxRational proxyScale { 0, 1 };
};

// One clip's decoding state in the video source: its reader, the two newest decoded frames and the
// times the fetch works from. Made when a timeline's clip is first met and released as soon as the
// clip is left.
//
// Threads: the video source's thread binds and releases slots; while a frame is decoded in parallel
// one decode-pool thread alone touches the slot, and the source thread waits for it.
struct SVxClipDecodeSlot {
    CVxEngineClip* clip = nullptr;
    SVxClipRenderValues values;
    // Video clips.
    CVxComPtr<IVxVideoFileReader> reader;
    // Image clips.
    CVxComPtr<IVxImageFileReader> imageReader;
    // The model knows the file as media other than an image: the clip shows nothing.
    bool otherMediaKind = false;
    // The reader's stream, or for a nested timeline its duration, size and pixel aspect ratio.
    SVxVideoStreamInfo streamInfo {};
    // A filter of the clip works on host pixels, or a transition involves the clip.
    bool needsHostFrames = false;
    // The stream, at the clip's speed, runs at more than twice the output's frame rate.
    bool highRateSource = false;
    // The file's key frames, for a clip played faster than its decoder can follow.
    CVxComPtr<IVxAVFileExtraInfo> keyframeIndex;
    CVxComPtr<IVxVideoFrame> previousFrame;
    std::int64_t previousTime = VxNoStreamTime;
    CVxComPtr<IVxVideoFrame> currentFrame;
    std::int64_t currentTime = VxNoStreamTime;
    // Where the last fetch read: a looped clip that reads before it has wrapped.
    std::int64_t lastSourceTime = VxNoStreamTime;
    // Key-frame cueing of a fast clip: the key frame its decoder last jumped to, where the last cue
    // put the decoder, and the output time of the last cued frame (unset: nothing cued yet).
    std::int64_t cueBase = VxNoStreamTime;
    std::int64_t lastCuePosition = VxNoStreamTime;
    std::int64_t lastCueTime = VxNoStreamTime;
    // The reader ended, failed for good or could not be started: the current frame stays.
    bool endOfStream = false;
    // VxResultInterrupted once a read gave up on request.
    VxResult lastError = VxResultSuccess;

    void dropFrames()
    {
        previousFrame.reset();
        currentFrame.reset();
        previousTime = currentTime = VxNoStreamTime;
    }
};

// The slots of one timeline as the source reaches it: the root, or a nested timeline through the clip
// that nests it. Slots are found by clip: a timeline's clips never change.
struct SVxClipSlotTable {
    CVxRefPtr<CVxEngineTimeline> timeline;
    // A map, so that slots stay where they are while parallel decodes use them.
    std::map<const CVxEngineClip*, SVxClipDecodeSlot> clipSlots;
};

// The timeline's id and the clip that nests it (null for the root).
using SVxClipSlotTableKey = std::pair<std::int32_t, const CVxEngineClip*>;
