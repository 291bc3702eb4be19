#pragma once

#include "CVxSettingsMap.h"

#include <cstdint>

class CVxBaseCustomFFMpegIO;
class CVxString;
struct AVFormatContext;
struct AVStream;

// What the FFmpeg file writer and the passthrough muxer both set on the containers they write.

// The display matrix that shows the stream's pictures turned by the rotation code (1 = 90,
// 2 = 180, 3 = 270 degrees clockwise); other codes set none. It is what this FFmpeg's muxers write
// a rotation from: they read no "rotate" tag.
void VxSetStreamDisplayRotation(AVStream* stream, std::int32_t rotation);

// How far VxStartOutputFile came.
enum class EVxOutputStart { FileNotOpened, HeaderFailed, Started };

// Sets the container's "creation_time" tag (the setting "creation-time", else the local time with
// its offset from UTC, "%Y-%m-%dT%H:%M:%S%z") and, from the setting "metadata description", its
// "description"; opens its file at path for writing, as a file whatever the path looks like,
// unless customIO carries the container; then writes the header, with "faststart" when the
// setting "optimize-for-network-use" asks for it. Failures are logged with the path; the caller
// closes the container after one.
EVxOutputStart VxStartOutputFile(
    AVFormatContext* context, CVxBaseCustomFFMpegIO* customIO, const CVxString& path, const CVxSettingsMap& settings);
// Closes the file VxStartOutputFile opened (none when customIO carries the container), frees the
// container and nulls the pointer; a null container is left alone.
void VxCloseOutputFile(AVFormatContext** context, CVxBaseCustomFFMpegIO* customIO);
