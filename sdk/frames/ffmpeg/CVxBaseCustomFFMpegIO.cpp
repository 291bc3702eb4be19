/*
 * Connects FFmpeg's C callbacks to the virtual read, write and seek of an IO object, and makes
 * that object the input of a format context. createContext must succeed before
 * installOnFormatContext, which probes the first bytes, rewinds and only then hands over the
 * AVIOContext. That context keeps a raw pointer to the object, so the object must outlive FFmpeg's
 * use of it.
 */
#include "CVxBaseCustomFFMpegIO.h"

#include "CVxMessageLogger.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

int readPacket(void* opaque, std::uint8_t* buffer, int size)
{
    return static_cast<CVxBaseCustomFFMpegIO*>(opaque)->read(buffer, size);
}

int writePacket(void* opaque, std::uint8_t* buffer, int size)
{
    return static_cast<CVxBaseCustomFFMpegIO*>(opaque)->write(buffer, size);
}

std::int64_t seekStream(void* opaque, std::int64_t offset, int whence)
{
    return static_cast<CVxBaseCustomFFMpegIO*>(opaque)->seek(offset, whence);
}

} // namespace

CVxBaseCustomFFMpegIO::CVxBaseCustomFFMpegIO(const CVxString& path, bool writable)
    : m_path(path)
    , m_writable(writable)
{
}

CVxBaseCustomFFMpegIO::~CVxBaseCustomFFMpegIO()
{
    // Null when createContext never ran or failed.
    if (!m_ioContext)
        return;
    // FFmpeg may have replaced the buffer it was given; the context holds the current one.
    av_freep(&m_ioContext->buffer);
    avio_context_free(&m_ioContext);
}

int CVxBaseCustomFFMpegIO::write(const std::uint8_t*, int)
{
    return AVERROR_UNKNOWN;
}

bool CVxBaseCustomFFMpegIO::createContext(int bufferSize)
{
    auto* buffer = static_cast<unsigned char*>(av_malloc(bufferSize));
    if (!buffer) {
        CVxMessageLogger().error("Failed to allocate IO buffer!");
        return false;
    }
    // The object itself goes in as the opaque pointer that the callbacks cast back. A read-only IO
    // gives FFmpeg no write callback.
    m_ioContext = avio_alloc_context(
        buffer, bufferSize, m_writable ? 1 : 0, this, readPacket, m_writable ? writePacket : nullptr, seekStream);
    if (!m_ioContext) {
        // No context has taken the buffer over yet, so it has to be freed here.
        av_free(buffer);
        CVxMessageLogger().error("Failed to allocate IO context!");
        return false;
    }
    return true;
}

int CVxBaseCustomFFMpegIO::readProbeBytes(std::vector<std::uint8_t>* bytes)
{
    // Without a context the capacity is 0, so nothing is read and the result is 0.
    const int capacity = m_ioContext ? m_ioContext->buffer_size : 0;
    bytes->assign(std::size_t(capacity) + AVPROBE_PADDING_SIZE, 0);
    // The clamp keeps the padding fill below inside the vector even if an override reports more
    // bytes than it was asked for.
    const int count = capacity > 0 ? std::min(read(bytes->data(), capacity), capacity) : 0;
    // read and seek are called directly, so the AVIOContext's own buffer and position are not
    // touched by the probe.
    seek(0, SEEK_SET);
    // A read may have used more of the buffer than it reports; FFmpeg's probes read past the data
    // they are given and rely on zeros there.
    if (count > 0)
        std::fill(bytes->begin() + count, bytes->begin() + count + AVPROBE_PADDING_SIZE, 0);
    return count;
}

bool CVxBaseCustomFFMpegIO::installOnFormatContext(AVFormatContext* context)
{
    if (!context || context->pb || !m_ioContext)
        return false;
    std::vector<std::uint8_t> probeBytes;
    const int count = readProbeBytes(&probeBytes);
    if (count <= 0) {
        CVxMessageLogger().error() << "Failed to read header from file " << m_path;
        return false;
    }
    AVProbeData probe = {};
    probe.filename = "";
    probe.buf = probeBytes.data();
    probe.buf_size = count;
    probe.mime_type = "";
    // The 1 tells FFmpeg that the input is already open.
    const AVInputFormat* format = av_probe_input_format(&probe, 1);
    if (!format) {
        CVxMessageLogger().error() << "Failed to probe input format for file " << m_path;
        return false;
    }
    // The context is changed only from here on, so a failed probe leaves it as it was.
    context->iformat = format;
    context->pb = m_ioContext;
    // Makes FFmpeg leave pb alone when it closes the input; this object frees it.
    context->flags |= AVFMT_FLAG_CUSTOM_IO;
    return true;
}
