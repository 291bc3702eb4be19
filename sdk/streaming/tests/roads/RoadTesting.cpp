#include "RoadTesting.h"

#include "CVxStreamingEngine.h"
#include "VxDownloadVideoFrame.h"
#include "VxGpuVideoFrameFences.h"
#include "VxPixelFormat.h"
#include "VxTestHostFrame.h"

#include <QGuiApplication>

#include <cmath>
#include <cstdlib>

namespace {

// The picture of an RGBA host frame; empty for another kind of frame.
SDecodedPicture PictureOfHostFrame(IVxVideoFrame* frame, std::int64_t time)
{
    SDecodedPicture picture;
    if (!frame || frame->GetPixelFormat() != VxPixelFormatRGBA || frame->GetMemoryLocation() != VxMemoryLocationHost)
        return picture;
    SVxImagePosition position {};
    frame->GetImagePosition(&position);
    picture.time = time;
    picture.width = int(position.width);
    picture.height = int(position.height);
    picture.rgb.resize(std::size_t(picture.width) * std::size_t(picture.height) * 3);
    const SVxImagePlanes planes = VxTestFramePlanes(frame);
    std::uint8_t* out = picture.rgb.data();
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* pixel = planes.data[0] + std::ptrdiff_t(y) * planes.lineSize[0];
        for (int x = 0; x < picture.width; ++x, pixel += 4) {
            *out++ = pixel[0];
            *out++ = pixel[1];
            *out++ = pixel[2];
        }
    }
    return picture;
}

} // namespace

void RealContextTest::SetUp()
{
    environment.set("VX_AUDIO_OUTPUT", "null");
    ContextTest::SetUp();
    context = VxInitStreamingContext(nullptr, 0);
    ASSERT_NE(context, nullptr);
    context->setStreamingContextCallback(&contextCallback);
}

std::unique_ptr<QGuiApplication> MakeFontApplication(CEnvironmentGuard& environment)
{
    environment.set("QT_QPA_PLATFORM", "minimal:enable_fonts");
    static int argc = 1;
    static char name[] = "sdk_streaming_tests";
    static char* argv[] = { name, nullptr };
    if (QCoreApplication::instance())
        return nullptr;
    return std::make_unique<QGuiApplication>(argc, argv);
}

void CFrameKeepingCallback::deliverVideoFrame(
    IVxVideoFrame* frame, std::int64_t streamTime, std::int32_t liveWindowId, const SVxPresentedFrameInfo* info)
{
    CRecordingEngineCallback::deliverVideoFrame(frame, streamTime, liveWindowId, info);
    if (!frame)
        return;
    frame->AddRef();
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_frames.push_back({ CVxComPtr<IVxVideoFrame>(frame), streamTime, liveWindowId });
}

std::vector<SDeliveredFrame> CFrameKeepingCallback::frames() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_frames;
}

void CFrameKeepingCallback::releaseFrames()
{
    std::vector<SDeliveredFrame> frames;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        frames.swap(m_frames);
    }
}

CEngineFrameReader::CEngineFrameReader(CVxStreamingEngine& engine)
    : m_params(engine.takeSynchronizerContextParams())
{
    // A small budget: the reader allocates only the host frames of its read-backs.
    if (m_params)
        m_gpu.setUp(m_params.get(), 64ull * 1024 * 1024, 0, false);
}

CEngineFrameReader::~CEngineFrameReader()
{
    m_gpu.releaseAll();
}

SDecodedPicture CEngineFrameReader::picture(IVxVideoFrame* frame, std::int64_t time)
{
    if (!ready() || !frame)
        return {};
    WaitGpuVideoFrame(frame);
    IVxVideoFrame* host = nullptr;
    if (ConvertVideoFrameFormat(frame, m_gpu.resourceManager(), VxPixelFormatRGBA, &host) < 0 || !host)
        return {};
    const CVxComPtr<IVxVideoFrame> held(host);
    return PictureOfHostFrame(host, time);
}

double MeanDifference(const SDecodedPicture& a, const SDecodedPicture& b)
{
    if (a.rgb.empty() || a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size())
        return 255.0;
    // Over raw pointers with an integer sum: unoptimised test builds spend most of a playback
    // check here when every element goes through vector calls.
    const std::uint8_t* left = a.rgb.data();
    const std::uint8_t* right = b.rgb.data();
    const std::uint8_t* end = left + a.rgb.size();
    std::int64_t sum = 0;
    while (left != end)
        sum += std::abs(int(*left++) - int(*right++));
    return double(sum) / double(a.rgb.size());
}

double Psnr(const SDecodedPicture& a, const SDecodedPicture& b)
{
    if (a.rgb.empty() || a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size())
        return 0.0;
    const std::uint8_t* left = a.rgb.data();
    const std::uint8_t* right = b.rgb.data();
    const std::uint8_t* end = left + a.rgb.size();
    std::int64_t sum = 0;
    while (left != end) {
        const int d = int(*left++) - int(*right++);
        sum += d * d;
    }
    const double mse = double(sum) / double(a.rgb.size());
    return mse <= 0.0 ? 99.0 : 10.0 * std::log10(255.0 * 255.0 / mse);
}

SDecodedPicture MixPictures(const SDecodedPicture& a, const SDecodedPicture& b, double progress)
{
    SDecodedPicture mixed = a;
    for (std::size_t i = 0; i < mixed.rgb.size() && i < b.rgb.size(); ++i)
        mixed.rgb[i] = std::uint8_t(std::lround(a.rgb[i] * (1.0 - progress) + b.rgb[i] * progress));
    return mixed;
}
