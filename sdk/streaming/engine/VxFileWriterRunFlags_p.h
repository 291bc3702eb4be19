#pragma once

#include <cstdint>

// The compile and recording flags as the file-writer stage reads them; the writer factory gets
// the whole word.
enum EVxFileWriterRunFlag : std::uint32_t {
    // Recording: time starts at the first video frame, audio before it is dropped, and queued
    // video is written before queued audio.
    VxRunRecording = 0x1,
    // The completion reports a software encoder.
    VxRunSoftwareEncoding = 0x4,
    VxRunNoAudio = 0x10,
    // The writer takes host frames (HDR and interlaced output).
    VxRunHostFrames = 0x20,
    VxRunNoVideo = 0x40,
    // Audio that would end after the request's end time is not written.
    VxRunCutAudioAtEnd = 0x400,
    // The picture is mirrored horizontally; quarter turns swap direction.
    VxRunMirrored = 0x800,
    // One mono audio stream per channel.
    VxRunMonoStreams = 0x40000,
};

// "video-color-transfer" as the stage encodes it.
enum EVxFileWriterHdrMode : std::int32_t {
    VxHdrModeSdr = 0,
    VxHdrModePq = 1, // "st2084"
    VxHdrModeHdrPlus = 2, // "hdr10plus"
    VxHdrModeHlg = 3, // "hlg"
    VxHdrModeHlgDolbyVision = 4, // "hlg dolby vision"
};

// The transfer that GPU frames are read back with.
enum EVxFileWriterHdrTransfer : std::int32_t {
    VxHdrTransferNone = 0,
    VxHdrTransferPq = 1,
    VxHdrTransferHlg = 2,
};
