#pragma once

#include "IVxCaptureHardware.h"

#include <cstdint>
#include <vector>

// A Video4Linux capture node streaming through memory-mapped buffers. The node is opened
// non-blocking; readFrame waits for a filled buffer with poll, hands it out and queues it again.
class CVxV4l2Camera final : public IVxCamera {
public:
    // The nodes under /dev that capture video and stream, in the order of their numbers.
    static std::vector<SVxCameraInfo> list();
    // Null when the node does not open or is no streaming capture node.
    static std::unique_ptr<IVxCamera> open(const std::string& path);

    explicit CVxV4l2Camera(int fd);
    ~CVxV4l2Camera() override;

    std::vector<SVxCameraFormat> formats() override;
    bool start(const SVxCameraFormat& requested, SVxCameraFormat* granted) override;
    void stop() override;
    int readFrame(int timeoutMs, const std::function<void(const SVxCameraFrame&)>& deliver) override;

private:
    struct SMappedBuffer {
        void* data = nullptr;
        std::size_t length = 0;
    };

    bool mapBuffers();
    void unmapBuffers();

    const int m_fd;
    std::vector<SMappedBuffer> m_buffers;
    SVxCameraFormat m_format;
    int m_lineSize = 0;
    bool m_streaming = false;
};
