#pragma once

#include "CVxBaseCustomFFMpegIO.h"
#include "CVxString.h"

#include <memory>

struct AVFormatContext;

// Opens a media path for demuxing: through the custom IO the path needs (":/" resources), kept in
// *io, or by FFmpeg itself. False after an error record; the caller closes *context either way.
bool VxOpenFFMpegInput(const CVxString& path, std::unique_ptr<CVxBaseCustomFFMpegIO>* io, AVFormatContext** context);
