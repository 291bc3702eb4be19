#pragma once

#include "CVxAppFxInstance.h"
#include "CVxString.h"

#include <array>
#include <cstdint>
#include <vector>

// What a capture effect description is built from (VxCreateStreamingCaptureFxDesc).

// An effect of the capture clip, or one held with the description; a detached one has its effect
// objects detached when the description goes.
struct SVxCaptureFxEntry {
    CVxRefPtr<CVxAppFxInstance> instance;
    bool detach = false;
};

// An effect of the lower or upper track: flags[0] marks a timed effect.
struct SVxCaptureTrackFxEntry {
    CVxRefPtr<CVxAppFxInstance> instance;
    std::array<std::uint8_t, 2> flags {};
};

// An effect over the whole picture: flags 0 timed, 1 unused, 2 caption, 3 animated sticker.
struct SVxCaptureTimelineFxEntry {
    static constexpr int kTimed = 0;
    static constexpr int kCaption = 2;
    static constexpr int kSticker = 3;

    CVxRefPtr<CVxAppFxInstance> instance;
    std::array<std::uint8_t, 4> flags {};
};

// A still image or video laid under or over the captured picture, with its own effects.
struct SVxCaptureClipEntry {
    CVxString path;
    std::vector<CVxRefPtr<CVxAppFxInstance>> effects;
};

struct SVxCaptureFxLists {
    std::vector<SVxCaptureFxEntry> captureEffects;
    std::vector<SVxCaptureFxEntry> heldEffects;
    std::vector<SVxCaptureTimelineFxEntry> timelineEffects;
    std::vector<SVxCaptureClipEntry> lowerClips;
    std::vector<SVxCaptureTrackFxEntry> lowerTrackEffects;
    std::vector<SVxCaptureClipEntry> upperClips;
    std::vector<SVxCaptureTrackFxEntry> upperTrackEffects;
};
