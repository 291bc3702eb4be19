#pragma once

#include "CVxBaseCustomFFMpegIO.h"
#include "CVxString.h"

#include <memory>

class CVxWebReaderManager;
struct AVFormatContext;

// Opens a media path for demuxing: through the custom IO the path needs (":/" resources, and with a
// web reader manager the ranges of "http://" and "https://" addresses), kept in *io, or by FFmpeg
// itself, which then verifies certificates and bounds its waits. False after an error record; the
// caller closes *context either way.
bool VxOpenFFMpegInput(const CVxString& path, CVxWebReaderManager* webReaderManager,
    std::unique_ptr<CVxBaseCustomFFMpegIO>* io, AVFormatContext** context);
