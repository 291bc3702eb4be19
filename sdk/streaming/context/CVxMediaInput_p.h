#pragma once

#include "CVxBaseCustomFFMpegIO.h"
#include "CVxFFMpegInterrupt_p.h"
#include "CVxString.h"
#include "VxOpenFFMpegInput_p.h"

#include <chrono>
#include <memory>

struct AVFormatContext;

// The path without a leading "file://".
CVxString VxStripFileScheme(const CVxString& path);

// A demuxer opened on a media path for a probe, without stream analysis: ":/" paths through the
// SDK's file IO, web addresses percent-encoded, other paths as they are. For a web address the
// deadline covers the whole probe, the open and every later read. The demuxer is closed before the
// IO and the interrupt it uses. Used on one thread.
class CVxMediaInput {
public:
    enum EFailure { NoFailure, AllocationFailed, IOFailed, OpenFailed };

    CVxMediaInput() = default;
    ~CVxMediaInput();
    CVxMediaInput(const CVxMediaInput&) = delete;
    CVxMediaInput& operator=(const CVxMediaInput&) = delete;

    // NoFailure, or what failed; for OpenFailed, openError() is FFmpeg's code.
    EFailure open(
        const CVxString& path, std::chrono::steady_clock::duration networkDeadline = kFFMpegNetworkOpenDeadline);
    int openError() const { return m_openError; }
    AVFormatContext* context() const { return m_context; }

private:
    std::unique_ptr<CVxBaseCustomFFMpegIO> m_io;
    CVxFFMpegInterrupt m_networkInterrupt;
    AVFormatContext* m_context = nullptr;
    int m_openError = 0;
};
