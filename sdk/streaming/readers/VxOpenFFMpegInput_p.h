#pragma once

#include "CVxBaseCustomFFMpegIO.h"
#include "CVxString.h"

#include <chrono>
#include <memory>

class CVxFFMpegInterrupt;
class CVxWebReaderManager;
struct AVFormatContext;

// How long FFmpeg may take in all to open a network address itself; each wait is bounded by the
// read timeout as well.
constexpr std::chrono::seconds kFFMpegNetworkOpenDeadline { 15 };

// Opens a media path for demuxing: through the custom IO the path needs (":/" resources, and with a
// web reader manager the ranges of "http://" and "https://" addresses), kept in *io, or by FFmpeg
// itself, which then verifies certificates, bounds its waits and gives up once networkInterrupt is
// due (it is given a deadline for the open). The caller keeps *io and networkInterrupt alive until
// it has closed *context, which it does either way. False after an error record.
bool VxOpenFFMpegInput(const CVxString& path, CVxWebReaderManager* webReaderManager,
    std::unique_ptr<CVxBaseCustomFFMpegIO>* io, CVxFFMpegInterrupt* networkInterrupt, AVFormatContext** context);

// FFmpeg opens path itself; a network address is percent-encoded, and FFmpeg verifies certificates,
// bounds each wait and ends a blocked call once networkInterrupt is due. FFmpeg's result; on failure
// *context is null.
int VxOpenFFMpegPath(const CVxString& path, CVxFFMpegInterrupt* networkInterrupt, AVFormatContext** context);
