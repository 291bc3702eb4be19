#include "CVxCafFile.h"

#include "CVxCafStreamReader_p.h"
#include "CVxMessageLogger.h"
#include "CVxQImageVideoFrame.h"
#include "VxImageReading.h"
#include "VxIsNonPremultipliedFrame.h"
#include "VxPixelFormat.h"
#include "VxVideoFrameProperties.h"
#include "VxcDirectKernels.h"

bool CVxCafFile::PrepareReader()
{
    if (!loadFrameIndex())
        return false;
    if (m_imageFormat != VxCafImageFormatMp4 || m_colorReader)
        return true;
    return prepareStreamReaders();
}

bool CVxCafFile::prepareStreamReaders()
{
    if (m_frameIndex.empty())
        return false;
    m_colorReader = openStreamReader(CVxCafStreamReader::ColorRole, m_frameIndex[0]);
    if (!m_colorReader)
        return false;
    if (m_headerFrameCount >= 2) {
        m_alphaReader = openStreamReader(CVxCafStreamReader::AlphaRole, m_frameIndex[1]);
        if (!m_alphaReader) {
            m_colorReader.reset();
            return false;
        }
    }
    const std::int32_t count = m_colorReader->frameCount();
    if (count == 0) {
        CVxMessageLogger().error() << "Failed to read video frame count for " << m_path;
        m_colorReader.reset();
        m_alphaReader.reset();
        return false;
    }
    m_decodedFrameCount = std::uint32_t(count);
    m_durationMs = float(m_frameRate.den) / float(m_frameRate.num) * 1000.0f * float(m_decodedFrameCount);
    return true;
}

std::unique_ptr<CVxCafStreamReader> CVxCafFile::openStreamReader(int role, const SFrameRecord& record) const
{
    if (!recordFits(record)) {
        CVxMessageLogger().error() << "Stream record lies beyond the end of " << m_path;
        return nullptr;
    }
    auto reader = std::make_unique<CVxCafStreamReader>(CVxCafStreamReader::ERole(role), m_frameRate);
    if (!reader->open(m_path, record.offset, record.offset + record.size, m_payloadFlags, m_openFlags))
        return nullptr;
    return reader;
}

bool CVxCafFile::prepare(const char* failureMessage)
{
    if (PrepareReader())
        return true;
    CVxMessageLogger().error() << failureMessage << m_path;
    close();
    return false;
}

bool CVxCafFile::canReadFrames() const
{
    return isOpen() && !(m_openFlags & VxCafOpenHeaderOnly);
}

QImage CVxCafFile::frameImage(int index)
{
    if (!canReadFrames() || !prepare("PrepareReader() failed for "))
        return QImage();
    if (m_imageFormat != VxCafImageFormatMp4)
        return decodeImage(index);
    if (index < 0 || std::uint32_t(index) >= m_decodedFrameCount)
        return QImage();
    CVxComPtr<IVxVideoFrame> color;
    CVxComPtr<IVxVideoFrame> alpha;
    m_colorReader->readFrame(index, &color);
    if (m_alphaReader)
        m_alphaReader->readFrame(index, &alpha);
    if (!color || (m_alphaReader && !alpha))
        return QImage();
    return composeImage(color.get(), alpha.get());
}

QImage CVxCafFile::decodeImage(int index)
{
    if (index < 0 || std::uint32_t(index) >= m_headerFrameCount)
        return QImage();
    const SFrameRecord& record = m_frameIndex[std::size_t(index)];
    if (!recordFits(record)) {
        CVxMessageLogger().error() << "Frame " << index << " lies beyond the end of " << m_path;
        return QImage();
    }
    if (!m_file.seek(record.offset))
        return QImage();
    const CVxByteArray bytes = m_file.read(std::int64_t(record.size));
    if (bytes.size() != std::int64_t(record.size))
        return QImage();
    return VxReadImageFromData(bytes, true, QSize(), VxImageScaleStretch);
}

QImage CVxCafFile::composeImage(IVxVideoFrame* color, IVxVideoFrame* alpha)
{
    const int format = color->GetPixelFormat();
    const bool composable = format == VxPixelFormatYUV420P || format == VxPixelFormatNV12 || format == VxPixelFormatNV21
        || format == VxPixelFormatYUVA420P;
    if (!composable)
        return QImage();
    SVxImagePosition position {};
    color->GetImagePosition(&position);
    if (alpha) {
        SVxImagePosition alphaPosition {};
        alpha->GetImagePosition(&alphaPosition);
        if (alpha->GetPixelFormat() != VxPixelFormatGRAY8 || alphaPosition.width != position.width
            || alphaPosition.height != position.height)
            return QImage();
    }
    const int width = int(position.width);
    const int height = int(position.height);
    QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull())
        return QImage();
    SVxImagePlanes source;
    color->GetHostPlanes(&source);
    const bool straightAlpha = format == VxPixelFormatYUVA420P && VxIsNonPremultipliedFrame(color);
    // A straight alpha plane is applied below, like a separate alpha frame.
    const int sourceFormat = straightAlpha ? VxPixelFormatYUV420P : format;
    const int matrix = color->GetProperty(VxPropertyYuvColorMatrix).toInt();
    const int range = color->GetProperty(VxPropertyFullRangeYuv).toBool() ? 1 : 0;
    SVxImagePlanes target;
    target.data[0] = image.bits();
    target.lineSize[0] = int(image.bytesPerLine());
    if (!VxcConvertImage(&m_convertContext, &source, sourceFormat, width, height, &target, VxPixelFormatRGBA,
            matrix == 1 || matrix == 2 ? matrix : 0, range))
        return QImage();
    SVxImagePlanes masked = target;
    if (alpha) {
        SVxImagePlanes alphaPlanes;
        alpha->GetHostPlanes(&alphaPlanes);
        masked.data[1] = alphaPlanes.data[0];
        masked.lineSize[1] = alphaPlanes.lineSize[0];
    } else if (straightAlpha) {
        masked.data[1] = source.data[3];
        masked.lineSize[1] = source.lineSize[3];
    } else {
        return image;
    }
    if (!VxcMultiplyByAlphaMask(&masked, &target, width, height))
        return QImage();
    return image;
}

void CVxCafFile::readFrames(int index, CVxComPtr<IVxVideoFrame>* color, CVxComPtr<IVxVideoFrame>* alpha)
{
    if (!color)
        return;
    color->reset();
    if (alpha)
        alpha->reset();
    if (!canReadFrames() || !prepare("PrepareReader() failed to for "))
        return;
    if (m_imageFormat != VxCafImageFormatMp4) {
        IVxVideoFrame* made = nullptr;
        VxCreateQImageVideoFrame(decodeImage(index), 0, &made);
        color->reset(made);
        return;
    }
    if (m_colorReader->readFrame(index, color) < 0 || !alpha || !m_alphaReader)
        return;
    m_alphaReader->readFrame(index, alpha);
}
