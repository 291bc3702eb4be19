#pragma once

#include "CVxLightUnknown.h"
#include "CVxString.h"
#include "IVxAVFileExtraInfo.h"
#include "SVxAVFileInfo.h"

class CVxAVFileExtraInfo;
struct AVFormatContext;

// VxGetAVFileInfo that, for a file it opens through FFmpeg, also makes the file's keyframe spacing
// from that same opening, as VxGetAVFileExtraInfo makes it without a keyframe table: the readers of
// a clip ask for it when the clip first plays, and the file is then not opened once more for it.
// extraInfo stays null for the other kinds of media and on failure.
bool VxProbeAVFile(const CVxString& path, SVxAVFileInfo* info, int probeFlags, CVxString* errorText,
    CVxComPtr<IVxAVFileExtraInfo>* extraInfo);

// The keyframe facts of the best video stream of a demuxer opened without stream analysis. The
// keyframe table seeks and reads packets.
void VxFillAVFileExtraInfo(AVFormatContext* context, bool buildKeyframeTable, CVxAVFileExtraInfo* info);
