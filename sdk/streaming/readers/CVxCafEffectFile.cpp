/*
 * Adapts CVxCafFile to the interface of the effect framework by passing each call on, so a file
 * that is not open answers with the defaults of CVxCafFile.
 */
#include "CVxCafEffectFile_p.h"

#include <climits>

CVxCafEffectFile::CVxCafEffectFile(const CVxString& path, std::uint32_t openFlags)
    : m_file(path, int(openFlags))
{
}

bool CVxCafEffectFile::IsOpen() const
{
    return m_file.isOpen();
}

std::int32_t CVxCafEffectFile::PlayMode() const
{
    return m_file.defaultLoopMode();
}

std::uint32_t CVxCafEffectFile::FrameCount() const
{
    return m_file.frameCount();
}

std::int32_t CVxCafEffectFile::Width() const
{
    return m_file.width();
}

std::int32_t CVxCafEffectFile::Height() const
{
    return m_file.height();
}

SVxRational CVxCafEffectFile::PixelAspectRatio() const
{
    return m_file.pixelAspectRatio();
}

SVxRational CVxCafEffectFile::FrameRate() const
{
    return m_file.frameRate();
}

std::optional<SVxCafLoopRange> CVxCafEffectFile::LoopRange() const
{
    return m_file.repeatPattern();
}

SVxCafFrames CVxCafEffectFile::DecodeFrame(std::uint32_t index)
{
    SVxCafFrames frames;
    // readFrames takes a signed index, and 2147483648 would not fit, so larger values give empty
    // frames.
    if (index > std::uint32_t(INT_MAX))
        return frames;
    m_file.readFrames(int(index), &frames.color, &frames.alpha);
    // Filled in even when decoding failed; only a null color tells the caller so.
    frames.pixelAspectRatio = m_file.pixelAspectRatio();
    return frames;
}

std::unique_ptr<IVxCafFile> CVxCafEffectFileOpener::Open(const CVxString& path, std::uint32_t flags)
{
    // A file that fails to open still yields an object, so callers have to ask IsOpen.
    return std::make_unique<CVxCafEffectFile>(path, flags);
}
