/*
 * Opens a CAF file in a fixed order (file, header, embedded streams, companion) and answers for
 * its properties. Whether m_file is open is the one mark of success: a failed step closes it, and
 * the getters that check isOpen then return fixed defaults instead of values half read.
 */
#include "CVxCafFile.h"

#include "CVxCafStreamReader_p.h"
#include "CVxMessageLogger.h"

// Opening, the properties and closing. The header and the frame index are read in
// CVxCafFile_header.cpp, the companion file in CVxCafFile_companion.cpp and the frames in
// CVxCafFile_frames.cpp.

CVxCafFile::CVxCafFile(const CVxString& path, int openFlags)
    : m_path(path)
    , m_openFlags(openFlags)
    , m_file(path)
{
    if (!m_file.open(CVxIODevice::ReadOnly)) {
        CVxMessageLogger().error() << "Failed to open file " << path;
        return;
    }
    // Set before the header is read, because offsets and sizes in the file are checked against it.
    m_fileSize = m_file.size();
    if (!readHeader()) {
        CVxMessageLogger().error() << "Failed to read header of " << path;
        close();
        return;
    }
    // Images wait for the first frame request; embedded streams are needed for the frame count.
    if (m_imageFormat == VxCafImageFormatMp4 && !prepare("PrepareReader() failed for "))
        return;
    // Comes last because the pattern is cut to m_durationMs; with its initial 0 any section would
    // end at 0.
    loadCompanion();
}

// Defined here, where CVxCafStreamReader is complete, as the unique_ptr members need that to
// delete it.
CVxCafFile::~CVxCafFile() = default;

void CVxCafFile::close()
{
    m_colorReader.reset();
    m_alphaReader.reset();
    m_file.close();
}

bool CVxCafFile::isOpen() const
{
    return m_file.isOpen();
}

std::int32_t CVxCafFile::imageFormat() const
{
    return isOpen() ? m_imageFormat : -1;
}

std::int32_t CVxCafFile::width() const
{
    return isOpen() ? m_width : 0;
}

std::int32_t CVxCafFile::height() const
{
    return isOpen() ? m_height : 0;
}

SVxRational CVxCafFile::pixelAspectRatio() const
{
    return isOpen() ? m_pixelAspectRatio : SVxRational { 1, 1 };
}

SVxRational CVxCafFile::frameRate() const
{
    return isOpen() ? m_frameRate : SVxRational { 25, 1 };
}

std::uint32_t CVxCafFile::frameCount() const
{
    if (!isOpen())
        return 0;
    return m_imageFormat == VxCafImageFormatMp4 ? m_decodedFrameCount : m_headerFrameCount;
}

float CVxCafFile::durationMs() const
{
    return isOpen() ? m_durationMs : 0.0f;
}

std::int32_t CVxCafFile::defaultLoopMode() const
{
    return isOpen() ? m_defaultLoopMode : -1;
}

std::pair<std::int32_t, std::int32_t> CVxCafFile::profileAndLevel() const
{
    return { -1, -1 };
}

int CVxCafFile::keyFrameInterval() const
{
    // Needs no isOpen check: close() drops the reader, so a closed file gives 0 as well.
    return m_colorReader ? m_colorReader->keyFrameInterval() : 0;
}

const std::optional<SVxCafLoopRange>& CVxCafFile::repeatPattern() const
{
    return m_repeatPattern;
}
