#include "CVxMediaInput_p.h"

#include "VxCreateCustomFFMpegIO.h"
#include "VxEncodeUri.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

CVxByteArray urlOf(const CVxString& path)
{
    if (path.startsWith(CVxLatin1String("http://")) || path.startsWith(CVxLatin1String("https://")))
        return VxEncodeUri(path);
    return path.toUtf8();
}

} // namespace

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
    } else {
        url = urlOf(path);
    }
    // On failure the context is freed and the pointer cleared.
    m_openError = avformat_open_input(&m_context, url.isNull() ? "" : url.constData(), nullptr, nullptr);
    return m_openError < 0 ? OpenFailed : NoFailure;
}
