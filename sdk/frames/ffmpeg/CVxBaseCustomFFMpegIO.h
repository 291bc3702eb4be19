#pragma once

#include "CVxString.h"

#include <cstdint>
#include <vector>

struct AVFormatContext;
struct AVIOContext;

// IO of the SDK's own behind an FFmpeg AVIOContext, for inputs that FFmpeg cannot open by path
// (resource-bundle paths). The context's callbacks take the object as their opaque pointer and
// forward to read, write and seek. Used by the thread of the FFmpeg context that owns it; the
// object owns its AVIOContext and that context's buffer.
class CVxBaseCustomFFMpegIO {
public:
    virtual ~CVxBaseCustomFFMpegIO();
    CVxBaseCustomFFMpegIO(const CVxBaseCustomFFMpegIO&) = delete;
    CVxBaseCustomFFMpegIO& operator=(const CVxBaseCustomFFMpegIO&) = delete;

    // Prepares the underlying source; false when the IO cannot be used.
    virtual bool open() = 0;
    // FFmpeg's read callback: bytes read, AVERROR_EOF at the end, another AVERROR on failure.
    virtual int read(std::uint8_t* buffer, int size) = 0;
    // FFmpeg's write callback; AVERROR_UNKNOWN unless the IO writes.
    virtual int write(const std::uint8_t* buffer, int size);
    // FFmpeg's seek callback, AVSEEK_SIZE included; -1 on failure.
    virtual std::int64_t seek(std::int64_t offset, int whence) = 0;

    // Allocates the buffer and the context; false (logged) when either fails.
    bool createContext(int bufferSize);
    // Probes the input format from the first buffer and makes this IO the context's input. The
    // caller then calls avformat_open_input with an empty name. Refused for a null context or one
    // that already has IO.
    bool installOnFormatContext(AVFormatContext* context);
    // The input's first buffer of bytes for a format probe, followed by AVPROBE_PADDING_SIZE zero
    // bytes, in *bytes; rewinds the input. The count read, not above the buffer size; 0 or below
    // when nothing could be read.
    int readProbeBytes(std::vector<std::uint8_t>* bytes);

    const CVxString& path() const { return m_path; }
    bool isWritable() const { return m_writable; }
    AVIOContext* ioContext() const { return m_ioContext; }

protected:
    CVxBaseCustomFFMpegIO(const CVxString& path, bool writable);

private:
    CVxString m_path;
    bool m_writable;
    AVIOContext* m_ioContext = nullptr;
};
