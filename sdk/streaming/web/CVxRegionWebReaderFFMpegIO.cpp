#include "CVxRegionWebReaderFFMpegIO_p.h"

#include "CVxMessageLogger.h"
#include "CVxWebReaderManager.h"
#include "VxAVErrorText_p.h"
#include "VxCreateCustomFFMpegIO.h"
#include "VxFFMpegNetworkInput_p.h"

extern "C" {
#include <libavformat/avio.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
}

#include <algorithm>
#include <cstring>

namespace {

constexpr int kWebBufferSize = 65536;

// The resource's size as FFmpeg's http protocol learns it when it opens the address.
std::int64_t probeWebAssetSize(const CVxString& path, CVxWebReaderManager* manager)
{
    AVDictionary* options = nullptr;
    VxSetFFMpegNetworkOptions(&options, manager->caCertificatesFile());
    const AVIOInterruptCB interrupt = VxWebReaderInterruptCallback(manager);
    AVIOContext* context = nullptr;
    const int opened = avio_open2(&context, VxFFMpegUrlOf(path).constData(), AVIO_FLAG_READ, &interrupt, &options);
    av_dict_free(&options);
    if (opened < 0) {
        CVxMessageLogger().error() << "avio_open() failed for " << path << " due to:" << VxAVErrorText(opened);
        return -1;
    }
    const std::int64_t size = avio_size(context);
    avio_closep(&context);
    return size;
}

} // namespace

CVxRegionWebReaderFFMpegIO::CVxRegionWebReaderFFMpegIO(CVxRefPtr<CVxRegionWebReader> reader)
    : CVxBaseCustomFFMpegIO(reader->url(), false)
    , m_reader(std::move(reader))
{
}

CVxByteArray CVxRegionWebReaderFFMpegIO::waitForSlice(int index, int* result)
{
    for (;;) {
        bool failed = false;
        CVxByteArray data = m_reader->getSliceData(index, &failed);
        if (failed) {
            *result = AVERROR(EIO);
            return CVxByteArray();
        }
        if (!data.isEmpty())
            return data;
        std::int32_t seen = 0;
        if (!m_reader->postSliceRequest(index, false, &seen)) {
            *result = AVERROR(EIO);
            return CVxByteArray();
        }
        // Sequential reads go on into the next range while this one arrives.
        m_reader->postSliceRequest(index + 1, true);
        if (!m_reader->manager()->waitForProgress(seen)) {
            *result = AVERROR_EXIT;
            return CVxByteArray();
        }
    }
}

int CVxRegionWebReaderFFMpegIO::read(std::uint8_t* buffer, int size)
{
    const std::int64_t total = m_reader->size();
    if (m_position >= total)
        return AVERROR_EOF;
    if (size <= 0)
        return 0;
    const int wanted = int(std::min<std::int64_t>(size, total - m_position));
    int copied = 0;
    while (copied < wanted) {
        const std::int64_t sliceSize = m_reader->sliceSize();
        const int index = int(m_position / sliceSize);
        const std::int64_t offset = m_position % sliceSize;
        int result = 0;
        const CVxByteArray data = waitForSlice(index, &result);
        // Stored slices hold their whole range; anything shorter is not read past.
        if (data.isEmpty() || data.size() <= offset)
            return copied > 0 ? copied : (result < 0 ? result : AVERROR(EIO));
        const int length = int(std::min<std::int64_t>(data.size() - offset, wanted - copied));
        std::memcpy(buffer + copied, data.constData() + offset, std::size_t(length));
        copied += length;
        m_position += length;
    }
    return copied;
}

std::int64_t CVxRegionWebReaderFFMpegIO::seek(std::int64_t offset, int whence)
{
    const std::int64_t total = m_reader->size();
    if (whence & AVSEEK_SIZE)
        return total;
    std::int64_t target = offset;
    if (whence == SEEK_CUR)
        target = offset + m_position;
    else if (whence == SEEK_END)
        target = offset + total;
    if (target < 0 || target > total)
        return -1;
    m_position = target;
    return target;
}

std::unique_ptr<CVxBaseCustomFFMpegIO> VxCreateRegionWebReaderFFMpegIO(
    const CVxString& path, CVxWebReaderManager* manager, int bufferSize)
{
    if (path.isEmpty() || !manager || !VxIsProperFFMpegIOBufferSize(bufferSize))
        return nullptr;
    const std::int64_t size = probeWebAssetSize(path, manager);
    if (size <= 0) {
        CVxMessageLogger().error("Invalid web asset size!");
        return nullptr;
    }
    CVxRefPtr<CVxRegionWebReader> reader = manager->getRegionWebReader(path, size);
    if (!reader)
        return nullptr;
    auto io = std::make_unique<CVxRegionWebReaderFFMpegIO>(std::move(reader));
    if (!io->createContext(bufferSize))
        return nullptr;
    return io;
}

std::unique_ptr<CVxBaseCustomFFMpegIO> VxCreateCustomFFMpegIO(
    const CVxString& path, bool allowWeb, CVxWebReaderManager* manager)
{
    if (allowWeb && manager && VxIsHttpPath(path))
        return VxCreateRegionWebReaderFFMpegIO(path, manager, kWebBufferSize);
    return VxCreateCustomFFMpegIO(path);
}
