#pragma once

#include "CVxString.h"
#include "SVxAVFileInfo.h"

class IVxAVFileExtraInfo;

// Probe flags of VxGetAVFileInfo.
enum EVxAVFileProbeFlag : int {
    VxProbeAnalyseStreams = 0x1, // always run FFmpeg's stream analysis
    VxProbeAnalyseUnknownVideoCodec = 0x2, // run it when the best video stream's codec is not known yet
    // Without stream analysis, take the sound's rate and channels as the container states them
    // rather than decoding its first frame: for callers that need only the kind and the length.
    VxProbeContainerAudioFormat = 0x4,
};

// Fills info (cleared first) with what the file at path is: web playlists from their own tags,
// still images through Qt, ".caf" animations from their header, everything else through FFmpeg;
// ":/" paths are read from the resource bundles. False on failure, with a message in errorText
// (when given) for the failures that have one and an error record for the others; errorText is
// emptied when FFmpeg succeeds. Any thread.
bool VxGetAVFileInfo(const CVxString& path, SVxAVFileInfo* info, int probeFlags, CVxString* errorText = nullptr);

// A still image's size and rotation through Qt's image reader; a leading "file://" is dropped.
// False, after "VxDetectImageInfoWithQImageReader() failed for image file <path>", without a size.
bool VxDetectImageInfoWithQImageReader(const CVxString& path, SVxAVFileInfo* info);

// The keyframe spacing of the file's best video stream and, when buildKeyframeTable is set and
// keyframes are further apart than one entry, the keyframe times; web playlists give their GOP size
// only. On success out gets the new object with one reference.
bool VxGetAVFileExtraInfo(const CVxString& path, bool buildKeyframeTable, IVxAVFileExtraInfo** out);
