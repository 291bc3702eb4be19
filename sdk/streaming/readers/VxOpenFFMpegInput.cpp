#include "VxOpenFFMpegInput_p.h"

#include "CVxMessageLogger.h"
#include "CVxRegionWebReaderFFMpegIO_p.h"
#include "VxAVErrorText_p.h"
#include "VxFFMpegNetworkInput_p.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

namespace {

// FFmpeg opens the path itself; a network address gets verified certificates and bounded waits.
bool openByPath(const CVxString& path, AVFormatContext** context)
{
    AVDictionary* options = nullptr;
    CVxByteArray url = path.toUtf8();
    if (VxIsHttpPath(path)) {
        url = VxFFMpegUrlOf(path);
        VxSetFFMpegNetworkOptions(&options, CVxString());
    }
    const int opened = avformat_open_input(context, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        CVxMessageLogger().error() << "avformat_open_input() failed for " << path << " due to "
                                   << VxAVErrorText(opened);
        return false;
    }
    return true;
}

} // namespace

bool VxOpenFFMpegInput(const CVxString& path, CVxWebReaderManager* webReaderManager,
    std::unique_ptr<CVxBaseCustomFFMpegIO>* io, AVFormatContext** context)
{
    *io = VxCreateCustomFFMpegIO(path, true, webReaderManager);
    // With a manager, web addresses are read through it only: its IO has reported why it failed.
    if (!*io && webReaderManager && VxIsHttpPath(path))
        return false;
    if (!*io)
        return openByPath(path, context);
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
