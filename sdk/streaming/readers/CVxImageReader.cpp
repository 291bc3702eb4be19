#include "CVxImageReader_p.h"

#include "CVxElapsedTimer.h"
#include "CVxImageReaderFactory_p.h"
#include "CVxMessageLogger.h"
#include "CVxThread.h"
#include "IVxImageFileReaderFactory.h"
#include "SVxRational.h"
#include "VxVideoSize.h"

#include <algorithm>

namespace {

// Decodes past this side go through the centre crop whatever the owner allows.
constexpr unsigned kLargestDecodedSide = 8192;

bool hasNegativeSide(const SVxVideoSize& size)
{
    return size.width < 0 || size.height < 0;
}

} // namespace

CVxImageReader::CVxImageReader(
    CVxImageReaderFactory* factory, const CVxString& path, int flags, const CVxByteArray& imageBytes)
    : m_factory(factory)
    , m_path(path)
    , m_flags(flags)
    , m_imageBytes(imageBytes)
    , m_valid(!path.isEmpty())
{
}

CVxImageReader::~CVxImageReader() = default;

bool CVxImageReader::isRejected(const CVxString&)
{
    return false;
}

void CVxImageReader::setImageInfo(int width, int height, int orientation)
{
    m_width = width;
    m_height = height;
    m_orientation = orientation;
}

double CVxImageReader::requestedAspect(const SVxVideoSize& requested) const
{
    if (requested.width <= 0 || requested.height <= 0)
        return double(m_width) / m_height;
    return double(requested.width) / requested.height;
}

bool CVxImageReader::reuseCachedFrame(const SVxVideoSize& requested, int rotation, IVxVideoFrame** out, int* answer)
{
    if (!m_cachedFrame || rotation != m_cachedRotation)
        return false;
    const bool bothUnsized = hasNegativeSide(requested) && hasNegativeSide(m_cachedRequest);
    const bool sameSize = !hasNegativeSide(requested) && requested == m_cachedRequest;
    if (!bothUnsized && !sameSize)
        return false;
    *answer = m_cachedFrame->CreateAlias(out) == VxResultSuccess ? 0 : VxImageReadFailed;
    return true;
}

// Frame pixels per image pixel. A crop keeps the image's full width when the image is narrower than
// the requested shape, and its full height otherwise: that side gives the scale.
void CVxImageReader::setProxyScale(IVxVideoFrame* frame, const SVxImageDecodeParameters& parameters) const
{
    SVxImagePosition position;
    if (frame->GetImagePosition(&position) != VxResultSuccess)
        return;
    SVxRational scale = { int(position.height), m_height };
    const bool narrowerThanCrop = double(m_width) / m_height < requestedAspect(parameters.requested);
    if (parameters.large && narrowerThanCrop)
        scale = { int(position.width), m_width };
    VxReduceRational(&scale);
    SVxRational current = { 1, 1 };
    frame->GetProxyScale(&current);
    if (current.num != scale.num || current.den != scale.den)
        frame->SetProxyScale(scale);
}

int CVxImageReader::readImage(const SVxVideoSize& requested, int rotation, IVxVideoFrame** out)
{
    if (!out)
        return VxImageReadNoOutput;
    *out = nullptr;
    if (!m_valid)
        return VxImageReadUnusable;
    int reused = 0;
    if (reuseCachedFrame(requested, rotation, out, &reused))
        return reused;

    SVxImageDecodeParameters parameters;
    parameters.requested = requested;
    parameters.target = VxCoverSizeWithin(requested, { m_width, m_height });
    const SVxVideoSize decoded = parameters.target.width > 0 ? parameters.target : SVxVideoSize { m_width, m_height };
    const unsigned limit = std::min(unsigned(m_factory->maxImageSize()), kLargestDecodedSide);
    parameters.large = limit < unsigned(std::max(decoded.width, decoded.height));

    CVxElapsedTimer timer;
    timer.start();
    IVxVideoFrame* frame = nullptr;
    const int decodeAnswer = decodeImage(parameters, &frame);
    if (decodeAnswer != 0)
        return decodeAnswer;
    CVxComPtr<IVxVideoFrame> made(frame);
    CVxMessageLogger().info() << "Read image " << m_path << " spent " << timer.elapsed() << " ms"
                              << " in thread: " << CVxThread::currentThread()->objectName();

    if (rotation != 0)
        made->SetDisplayRotation(((made->GetDisplayRotation() + rotation) % 4 + 4) % 4);
    setProxyScale(made.get(), parameters);
    if (!(m_flags & VxImageReaderNoFrameCache)) {
        made->AddRef();
        m_cachedFrame.reset(made.get());
        m_cachedRequest = requested;
        m_cachedRotation = rotation;
    }
    *out = made.get();
    made->AddRef();
    return 0;
}
