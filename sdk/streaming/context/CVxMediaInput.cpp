/*
 * Opens an FFmpeg demuxer either through the SDK's own IO, for ":/" paths, or through
 * VxOpenFFMpegPath with an interrupt that carries the deadline.
 */
#include "CVxMediaInput_p.h"

#include "VxCreateCustomFFMpegIO.h"

extern "C" {
#include <libavformat/avformat.h>
}

CVxString VxStripFileScheme(const CVxString& path)
{
    constexpr char kScheme[] = "file://";
    return path.startsWith(CVxLatin1String(kScheme)) ? path.mid(int(sizeof(kScheme)) - 1) : path;
}

CVxMediaInput::~CVxMediaInput()
{
    // Runs before the members are destroyed, so the IO and the interrupt still exist while the
    // demuxer closes. A null context is accepted.
    avformat_close_input(&m_context);
}

CVxMediaInput::EFailure CVxMediaInput::open(const CVxString& path, std::chrono::steady_clock::duration networkDeadline)
{
    if (!path.startsWith(CVxLatin1String(":/"))) {
        m_networkInterrupt.setDeadline(networkDeadline);
        m_openError = VxOpenFFMpegPath(path, &m_networkInterrupt, &m_context);
        return m_openError < 0 ? OpenFailed : NoFailure;
    }
    m_context = avformat_alloc_context();
    if (!m_context)
        return AllocationFailed;
    m_io = VxCreateCustomFFMpegIO(path);
    if (!m_io || !m_io->installOnFormatContext(m_context)) {
        // The context was never opened, so it is freed, not closed, and cleared to keep the
        // destructor from freeing it again.
        avformat_free_context(m_context);
        m_context = nullptr;
        return IOFailed;
    }
    // On failure the context is freed and the pointer cleared.
    m_openError = avformat_open_input(&m_context, "", nullptr, nullptr);
    return m_openError < 0 ? OpenFailed : NoFailure;
}
