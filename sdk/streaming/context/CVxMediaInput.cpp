#include "CVxMediaInput_p.h"

#include "VxCreateCustomFFMpegIO.h"
#include "VxFFMpegNetworkInput_p.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
}

CVxString VxStripFileScheme(const CVxString& path)
{
    constexpr char kScheme[] = "file://";
    return path.startsWith(CVxLatin1String(kScheme)) ? path.mid(int(sizeof(kScheme)) - 1) : path;
}

CVxMediaInput::~CVxMediaInput()
{
    avformat_close_input(&m_context);
}

CVxMediaInput::EFailure CVxMediaInput::open(const CVxString& path)
{
    CVxByteArray url;
    AVDictionary* options = nullptr;
    if (path.startsWith(CVxLatin1String(":/"))) {
        m_context = avformat_alloc_context();
        if (!m_context)
            return AllocationFailed;
        m_io = VxCreateCustomFFMpegIO(path);
        if (!m_io || !m_io->installOnFormatContext(m_context)) {
            avformat_free_context(m_context);
            m_context = nullptr;
            return IOFailed;
        }
    } else if (VxIsHttpPath(path)) {
        url = VxFFMpegUrlOf(path);
        VxSetFFMpegNetworkOptions(&options, CVxString());
    } else {
        url = path.toUtf8();
    }
    // On failure the context is freed and the pointer cleared.
    m_openError = avformat_open_input(&m_context, url.isNull() ? "" : url.constData(), nullptr, &options);
    av_dict_free(&options);
    return m_openError < 0 ? OpenFailed : NoFailure;
}
