#include "VxOpenFFMpegInput_p.h"

#include "CVxFFMpegInterrupt_p.h"
#include "CVxMessageLogger.h"
#include "CVxRegionWebReaderFFMpegIO_p.h"
#include "VxAVErrorText_p.h"
#include "VxFFMpegNetworkInput_p.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

namespace {

bool openByPath(const CVxString& path, CVxFFMpegInterrupt* networkInterrupt, AVFormatContext** context)
{
    // Later reads stay bounded by the read timeout and the caller's stop.
    networkInterrupt->setDeadline(kFFMpegNetworkOpenDeadline);
    const int opened = VxOpenFFMpegPath(path, networkInterrupt, context);
    networkInterrupt->clearDeadline();
    if (opened < 0) {
        CVxMessageLogger().error() << "avformat_open_input() failed for " << path << " due to "
                                   << VxAVErrorText(opened);
        return false;
    }
    return true;
}

} // namespace

int VxOpenFFMpegPath(const CVxString& path, CVxFFMpegInterrupt* networkInterrupt, AVFormatContext** context)
{
    if (!VxIsHttpPath(path))
        return avformat_open_input(context, path.toUtf8().constData(), nullptr, nullptr);
    *context = avformat_alloc_context();
    if (!*context)
        return AVERROR(ENOMEM);
    (*context)->interrupt_callback = networkInterrupt->callback();
    AVDictionary* options = nullptr;
    VxSetFFMpegNetworkOptions(&options, CVxString());
    const int opened = avformat_open_input(context, VxFFMpegUrlOf(path).constData(), nullptr, &options);
    av_dict_free(&options);
    return opened;
}

bool VxOpenFFMpegInput(const CVxString& path, CVxWebReaderManager* webReaderManager,
    std::unique_ptr<CVxBaseCustomFFMpegIO>* io, CVxFFMpegInterrupt* networkInterrupt, AVFormatContext** context)
{
    *io = VxCreateCustomFFMpegIO(path, true, webReaderManager);
    // With a manager, web addresses are read through it only: its IO has reported why it failed.
    if (!*io && webReaderManager && VxIsHttpPath(path))
        return false;
    if (!*io)
        return openByPath(path, networkInterrupt, context);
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
