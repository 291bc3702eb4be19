#include "VxOpenFFMpegInput_p.h"

#include "CVxMessageLogger.h"
#include "VxAVErrorText_p.h"
#include "VxCreateCustomFFMpegIO.h"

extern "C" {
#include <libavformat/avformat.h>
}

bool VxOpenFFMpegInput(const CVxString& path, std::unique_ptr<CVxBaseCustomFFMpegIO>* io, AVFormatContext** context)
{
    *io = VxCreateCustomFFMpegIO(path);
    if (!*io) {
        const int opened = avformat_open_input(context, path.toUtf8().constData(), nullptr, nullptr);
        if (opened < 0) {
            CVxMessageLogger().error() << "avformat_open_input() failed for " << path << " due to "
                                       << VxAVErrorText(opened);
            return false;
        }
        return true;
    }
    *context = avformat_alloc_context();
    if (!*context || !(*io)->installOnFormatContext(*context))
        return false;
    const int opened = avformat_open_input(context, "", nullptr, nullptr);
    if (opened < 0) {
        CVxMessageLogger().error() << "avformat_open_input() for " << path << " failed due to "
                                   << VxAVErrorText(opened);
        return false;
    }
    return true;
}
