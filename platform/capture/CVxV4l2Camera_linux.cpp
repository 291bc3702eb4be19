#include "CVxV4l2Camera.h"
#include "VxMonotonicClock_p.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t kBufferCount = 4;

struct SLayoutCode {
    std::uint32_t fourcc;
    EVxCameraPixelLayout layout;
};

constexpr SLayoutCode kLayouts[] = {
    { V4L2_PIX_FMT_YUYV, EVxCameraPixelLayout::Yuyv422 },
    { V4L2_PIX_FMT_NV12, EVxCameraPixelLayout::Nv12 },
    { V4L2_PIX_FMT_YUV420, EVxCameraPixelLayout::Yuv420 },
};

bool layoutOf(std::uint32_t fourcc, EVxCameraPixelLayout* layout)
{
    for (const SLayoutCode& code : kLayouts) {
        if (code.fourcc == fourcc) {
            *layout = code.layout;
            return true;
        }
    }
    return false;
}

std::uint32_t fourccOf(EVxCameraPixelLayout layout)
{
    for (const SLayoutCode& code : kLayouts) {
        if (code.layout == layout)
            return code.fourcc;
    }
    return V4L2_PIX_FMT_YUYV;
}

// ioctl, repeated when a signal interrupts it.
int control(int fd, unsigned long request, void* argument)
{
    int result = 0;
    do {
        result = ioctl(fd, request, argument);
    } while (result < 0 && errno == EINTR);
    return result;
}

bool isStreamingCaptureNode(int fd, std::string* name)
{
    v4l2_capability capability {};
    if (control(fd, VIDIOC_QUERYCAP, &capability) < 0)
        return false;
    const std::uint32_t caps
        = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) ? capability.device_caps : capability.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING))
        return false;
    if (name)
        *name = reinterpret_cast<const char*>(capability.card);
    return true;
}

int videoNodeNumber(const char* entry)
{
    if (std::strncmp(entry, "video", 5) != 0 || !entry[5])
        return -1;
    int number = 0;
    for (const char* digit = entry + 5; *digit; ++digit) {
        if (*digit < '0' || *digit > '9' || number > 100000)
            return -1;
        number = number * 10 + (*digit - '0');
    }
    return number;
}

// The first frame rate the driver lists for the size, else 30/1.
void readFrameRate(int fd, std::uint32_t fourcc, std::uint32_t width, std::uint32_t height, SVxCameraFormat* format)
{
    v4l2_frmivalenum interval {};
    interval.pixel_format = fourcc;
    interval.width = width;
    interval.height = height;
    if (control(fd, VIDIOC_ENUM_FRAMEINTERVALS, &interval) < 0 || interval.type != V4L2_FRMIVAL_TYPE_DISCRETE
        || interval.discrete.numerator == 0 || interval.discrete.denominator == 0)
        return;
    format->frameRateNumerator = int(interval.discrete.denominator);
    format->frameRateDenominator = int(interval.discrete.numerator);
}

void addSizes(int fd, std::uint32_t fourcc, EVxCameraPixelLayout layout, std::vector<SVxCameraFormat>* out)
{
    v4l2_frmsizeenum size {};
    size.pixel_format = fourcc;
    for (size.index = 0; control(fd, VIDIOC_ENUM_FRAMESIZES, &size) == 0; ++size.index) {
        SVxCameraFormat format;
        format.layout = layout;
        if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            format.width = int(size.discrete.width);
            format.height = int(size.discrete.height);
        } else {
            // Stepwise and continuous ranges: their largest size stands for them.
            format.width = int(size.stepwise.max_width);
            format.height = int(size.stepwise.max_height);
        }
        readFrameRate(fd, fourcc, std::uint32_t(format.width), std::uint32_t(format.height), &format);
        out->push_back(format);
        if (size.type != V4L2_FRMSIZE_TYPE_DISCRETE)
            return;
    }
}

} // namespace

std::size_t VxCameraFrameBytes(const SVxCameraFormat& format, int lineSize)
{
    const std::size_t lines = std::size_t(std::max(format.height, 0));
    const std::size_t line = std::size_t(std::max(lineSize, 0));
    if (format.layout == EVxCameraPixelLayout::Yuyv422)
        return line * lines;
    // Nv12 and Yuv420 both carry half as many chroma bytes as luma bytes.
    return line * lines + line * ((lines + 1) / 2);
}

std::vector<SVxCameraInfo> CVxV4l2Camera::list()
{
    std::vector<std::pair<int, SVxCameraInfo>> found;
    DIR* folder = opendir("/dev");
    if (!folder)
        return {};
    while (const dirent* entry = readdir(folder)) {
        const int number = videoNodeNumber(entry->d_name);
        if (number < 0)
            continue;
        const std::string path = std::string("/dev/") + entry->d_name;
        const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        SVxCameraInfo info;
        info.path = path;
        if (isStreamingCaptureNode(fd, &info.name))
            found.emplace_back(number, info);
        ::close(fd);
    }
    closedir(folder);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<SVxCameraInfo> cameras;
    for (auto& camera : found)
        cameras.push_back(std::move(camera.second));
    return cameras;
}

std::unique_ptr<IVxCamera> CVxV4l2Camera::open(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    if (!isStreamingCaptureNode(fd, nullptr)) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<CVxV4l2Camera>(fd);
}

CVxV4l2Camera::CVxV4l2Camera(int fd)
    : m_fd(fd)
{
}

CVxV4l2Camera::~CVxV4l2Camera()
{
    stop();
    ::close(m_fd);
}

std::vector<SVxCameraFormat> CVxV4l2Camera::formats()
{
    std::vector<SVxCameraFormat> formats;
    v4l2_fmtdesc description {};
    description.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    for (description.index = 0; control(m_fd, VIDIOC_ENUM_FMT, &description) == 0; ++description.index) {
        EVxCameraPixelLayout layout;
        if (layoutOf(description.pixelformat, &layout))
            addSizes(m_fd, description.pixelformat, layout, &formats);
    }
    std::stable_sort(formats.begin(), formats.end(), [](const SVxCameraFormat& a, const SVxCameraFormat& b) {
        return std::int64_t(a.width) * a.height > std::int64_t(b.width) * b.height;
    });
    return formats;
}

bool CVxV4l2Camera::start(const SVxCameraFormat& requested, SVxCameraFormat* granted)
{
    stop();
    v4l2_format format {};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = std::uint32_t(std::max(requested.width, 0));
    format.fmt.pix.height = std::uint32_t(std::max(requested.height, 0));
    format.fmt.pix.pixelformat = fourccOf(requested.layout);
    format.fmt.pix.field = V4L2_FIELD_NONE;
    if (control(m_fd, VIDIOC_S_FMT, &format) < 0)
        return false;
    SVxCameraFormat chosen;
    if (!layoutOf(format.fmt.pix.pixelformat, &chosen.layout) || format.fmt.pix.width == 0 || format.fmt.pix.height == 0
        || format.fmt.pix.width > 16384 || format.fmt.pix.height > 16384)
        return false;
    chosen.width = int(format.fmt.pix.width);
    chosen.height = int(format.fmt.pix.height);
    const int minimumLine = chosen.layout == EVxCameraPixelLayout::Yuyv422 ? chosen.width * 2 : chosen.width;
    m_lineSize = std::max(int(format.fmt.pix.bytesperline), minimumLine);

    v4l2_streamparm parameters {};
    parameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (requested.frameRateNumerator > 0 && requested.frameRateDenominator > 0) {
        parameters.parm.capture.timeperframe.numerator = std::uint32_t(requested.frameRateDenominator);
        parameters.parm.capture.timeperframe.denominator = std::uint32_t(requested.frameRateNumerator);
        control(m_fd, VIDIOC_S_PARM, &parameters);
    }
    if (control(m_fd, VIDIOC_G_PARM, &parameters) == 0 && parameters.parm.capture.timeperframe.numerator > 0
        && parameters.parm.capture.timeperframe.denominator > 0) {
        chosen.frameRateNumerator = int(parameters.parm.capture.timeperframe.denominator);
        chosen.frameRateDenominator = int(parameters.parm.capture.timeperframe.numerator);
    }
    m_format = chosen;
    if (!mapBuffers())
        return false;
    v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (control(m_fd, VIDIOC_STREAMON, &type) < 0) {
        unmapBuffers();
        return false;
    }
    m_streaming = true;
    if (granted)
        *granted = chosen;
    return true;
}

bool CVxV4l2Camera::mapBuffers()
{
    v4l2_requestbuffers request {};
    request.count = kBufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    if (control(m_fd, VIDIOC_REQBUFS, &request) < 0 || request.count == 0)
        return false;
    for (std::uint32_t index = 0; index < request.count; ++index) {
        v4l2_buffer buffer {};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = index;
        if (control(m_fd, VIDIOC_QUERYBUF, &buffer) < 0) {
            unmapBuffers();
            return false;
        }
        void* data = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, buffer.m.offset);
        if (data == MAP_FAILED) {
            unmapBuffers();
            return false;
        }
        m_buffers.push_back({ data, buffer.length });
        if (control(m_fd, VIDIOC_QBUF, &buffer) < 0) {
            unmapBuffers();
            return false;
        }
    }
    return true;
}

void CVxV4l2Camera::unmapBuffers()
{
    for (const SMappedBuffer& buffer : m_buffers)
        munmap(buffer.data, buffer.length);
    m_buffers.clear();
    v4l2_requestbuffers release {};
    release.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    release.memory = V4L2_MEMORY_MMAP;
    control(m_fd, VIDIOC_REQBUFS, &release);
}

void CVxV4l2Camera::stop()
{
    if (m_streaming) {
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        control(m_fd, VIDIOC_STREAMOFF, &type);
        m_streaming = false;
    }
    if (!m_buffers.empty())
        unmapBuffers();
}

int CVxV4l2Camera::readFrame(int timeoutMs, const std::function<void(const SVxCameraFrame&)>& deliver)
{
    if (!m_streaming)
        return -EINVAL;
    pollfd waiting { m_fd, POLLIN, 0 };
    const int ready = poll(&waiting, 1, timeoutMs);
    if (ready < 0)
        return errno == EINTR ? 0 : -errno;
    if (ready == 0)
        return 0;
    v4l2_buffer buffer {};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (control(m_fd, VIDIOC_DQBUF, &buffer) < 0)
        return errno == EAGAIN ? 0 : -errno;
    int result = buffer.index < m_buffers.size() ? 0 : -EIO;
    // A short or damaged buffer is dropped: its lines would be read past what the driver wrote.
    const std::size_t needed = VxCameraFrameBytes(m_format, m_lineSize);
    if (result == 0 && !(buffer.flags & V4L2_BUF_FLAG_ERROR) && buffer.bytesused >= needed
        && buffer.bytesused <= m_buffers[buffer.index].length) {
        SVxCameraFrame frame;
        frame.data = static_cast<const unsigned char*>(m_buffers[buffer.index].data);
        frame.bytes = buffer.bytesused;
        frame.format = m_format;
        frame.lineSize = m_lineSize;
        const bool monotonic = (buffer.flags & V4L2_BUF_FLAG_TIMESTAMP_MASK) == V4L2_BUF_FLAG_TIMESTAMP_MONOTONIC;
        frame.timeUs = monotonic ? std::int64_t(buffer.timestamp.tv_sec) * 1000000 + buffer.timestamp.tv_usec
                                 : VxMonotonicNowUs();
        deliver(frame);
        result = 1;
    }
    if (control(m_fd, VIDIOC_QBUF, &buffer) < 0)
        return -errno;
    return result;
}
