#include "CVxCafAnimationReader_p.h"

#include "CVxCafAnimationReaderFactory_p.h"
#include "CVxMessageLogger.h"
#include "IVxVideoEffectResourceManager.h"
#include "IVxVideoFrameAllocator.h"
#include "VxCafFileInfo.h"
#include "VxMicrosecondTimeBase_p.h"
#include "VxPixelFormat.h"
#include "VxRescaleTime.h"
#include "VxVideoFrameProperties.h"
#include "VxcImagePlane.h"

// Opening, the plain queries and reading one frame; the time-driven reads are in
// CVxCafAnimationReader_read.cpp.

CVxCafAnimationReader::CVxCafAnimationReader(CVxCafAnimationReaderFactory* factory, const CVxSettingsMap& settings)
    : m_factory(factory)
    , m_settings(settings)
{
}

CVxCafAnimationReader::~CVxCafAnimationReader() = default;

bool CVxCafAnimationReader::openFile(const CVxString& path, const SVxAVFileInfo* fileInfo)
{
    m_path = path;
    m_file = std::make_unique<CVxCafFile>(path, VxCafOpenMultiThreaded);
    if (!m_file->isOpen())
        return false;
    m_fileInfo = fileInfo ? *fileInfo : VxCafFileInfo(*m_file);
    m_frameRate = m_file->frameRate();
    m_frameCount = m_file->frameCount();
    m_loopMode = m_file->defaultLoopMode();
    const std::optional<SVxCafLoopRange>& pattern = m_file->repeatPattern();
    if (pattern && pattern->repeatCount > 0)
        m_repeatPattern = pattern;
    m_currentTime = VxNoStreamTime;
    m_open = true;
    return true;
}

void CVxCafAnimationReader::preload()
{
    const auto setting = m_settings.find(CVxString::fromUtf8("preload-time"));
    if (setting == m_settings.end())
        return;
    const std::int64_t time = setting->second.toLongLong();
    if (time < 0)
        return;
    const int index = frameIndexAt(time);
    if (index >= 0)
        showFrame(index, timeOfFrameNumber(index));
    m_nextFrameNumber = frameNumberAt(time) + 1;
}

int CVxCafAnimationReader::getVideoStreamCount()
{
    return m_open ? m_fileInfo.videoStreamCount : 0;
}

VxResult CVxCafAnimationReader::getVideoStreamInfo(unsigned index, SVxVideoStreamInfo* out)
{
    if (!m_open)
        return VxResultNotOpen;
    if (!out)
        return VxResultNullPointer;
    *out = {};
    if (index >= unsigned(m_fileInfo.videoStreamCount))
        return VxResultInvalidArgument;
    *out = m_fileInfo.videoStreamInfo;
    return VxResultSuccess;
}

VxResult CVxCafAnimationReader::addCueTime(std::int64_t, bool)
{
    return m_open ? VxResultSuccess : VxResultNotOpen;
}

int CVxCafAnimationReader::getCapabilities()
{
    return VxReaderDeliversHostFrames | VxReaderAcceptsCues;
}

std::int64_t CVxCafAnimationReader::frameNumberAt(std::int64_t time) const
{
    return VxRescaleTime(time, kVxMicroseconds, { m_frameRate.den, m_frameRate.num });
}

std::int64_t CVxCafAnimationReader::timeOfFrameNumber(std::int64_t number) const
{
    return VxRescaleTime(number, { m_frameRate.den, m_frameRate.num }, kVxMicroseconds);
}

int CVxCafAnimationReader::frameIndexAt(std::int64_t time) const
{
    const std::optional<std::uint32_t> index
        = CafFrameIndexAtTime(m_frameRate, m_frameCount, time, m_loopMode, m_repeatPattern);
    return index ? int(*index) : -1;
}

VxResult CVxCafAnimationReader::showFrame(int index, std::int64_t time)
{
    m_currentFrame.reset();
    m_currentTime = VxNoStreamTime;
    m_currentIndex = -1;
    CVxComPtr<IVxVideoFrame> frame;
    const VxResult read = readFrame(index, &frame);
    if (read < 0)
        return read;
    frame->SetStreamTime(time);
    m_currentFrame = frame;
    m_currentTime = time;
    m_currentIndex = index;
    return VxResultSuccess;
}

VxResult CVxCafAnimationReader::readFrame(int index, CVxComPtr<IVxVideoFrame>* out)
{
    CVxComPtr<IVxVideoFrame> color;
    CVxComPtr<IVxVideoFrame> alpha;
    m_file->readFrames(index, &color, &alpha);
    if (!color) {
        CVxMessageLogger().error() << "Caf Animation Reader read frame:" << index << " failed!";
        return VxResultFailure;
    }
    if (!alpha) {
        *out = color;
        return VxResultSuccess;
    }
    return joinAlpha(color.get(), alpha.get(), out);
}

// The colour frame is taken as YUV 4:2:0 (other layouts are converted to it) and the alpha frame
// goes into the fourth plane; the result is marked as not premultiplied.
VxResult CVxCafAnimationReader::joinAlpha(IVxVideoFrame* color, IVxVideoFrame* alpha, CVxComPtr<IVxVideoFrame>* out)
{
    IVxVideoEffectResourceManager* manager = m_factory->resourceManager();
    IVxVideoFrameAllocator* rawAllocator = nullptr;
    if (!manager || manager->GetHostFrameAllocator(&rawAllocator) < 0 || !rawAllocator)
        return VxResultNullPointer;
    const CVxComPtr<IVxVideoFrameAllocator> allocator(rawAllocator);
    SVxImagePosition position {};
    SVxImagePosition alphaPosition {};
    color->GetImagePosition(&position);
    alpha->GetImagePosition(&alphaPosition);
    if (alphaPosition.width != position.width || alphaPosition.height != position.height) {
        CVxMessageLogger().error() << "Alpha frame size differs from colour frame size in " << m_path;
        return VxResultFailure;
    }
    SVxRational pixelAspectRatio {};
    SVxRational proxyScale {};
    color->GetPixelAspectRatio(&pixelAspectRatio);
    color->GetProxyScale(&proxyScale);
    IVxVideoFrame* made = nullptr;
    if (allocator->AllocateVideoFrame(
            VxPixelFormatYUVA420P, position, pixelAspectRatio, proxyScale, color->GetDisplayRotation(), &made)
        < 0) {
        CVxMessageLogger().error("Allocate host video frame failed for caf animation reader");
        return VxResultOutOfMemory;
    }
    const CVxComPtr<IVxVideoFrame> joined(made);
    joined->SetProperty(VxPropertyNonPremultiplied, true);
    // The joined planes keep the colour description of the stream they come from.
    for (const char* name : { VxPropertyYuvColorMatrix, VxPropertyFullRangeYuv }) {
        const CVxVariant value = color->GetProperty(name);
        if (value.isValid())
            joined->SetProperty(name, value);
    }
    SVxImagePlanes colorPlanes;
    SVxImagePlanes alphaPlanes;
    SVxImagePlanes target;
    color->GetHostPlanes(&colorPlanes);
    alpha->GetHostPlanes(&alphaPlanes);
    joined->GetHostPlanes(&target);
    const int width = int(position.width);
    const int height = int(position.height);
    SVxImagePlanes alphaTarget { { target.data[3] }, { target.lineSize[3] } };
    target.data[3] = nullptr;
    if (!VxcConvertImage(&m_convertContext, &colorPlanes, color->GetPixelFormat(), width, height, &target,
            VxPixelFormatYUV420P, color->GetProperty(VxPropertyYuvColorMatrix).toInt(),
            color->GetProperty(VxPropertyFullRangeYuv).toBool() ? 1 : 0)) {
        CVxMessageLogger().error() << "Caf Animation Reader cannot join a colour frame of pixel format "
                                   << color->GetPixelFormat() << " with its alpha in " << m_path;
        return VxResultFailure;
    }
    VxcCopyImage(&alphaPlanes, &alphaTarget, VxPixelFormatGRAY8, width, height);
    *out = joined;
    return VxResultSuccess;
}

void CVxCafAnimationReader::handOutCurrent(IVxVideoFrame** out) const
{
    *out = m_currentFrame.get();
    if (*out)
        (*out)->AddRef();
}
