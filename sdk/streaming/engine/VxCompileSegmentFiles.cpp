#include "VxCompileSegmentFiles_p.h"

#include "CVxFile.h"
#include "CVxFileInfo.h"
#include "CVxMessageLogger.h"
#include "VxCreateCustomFFMpegIO.h"
#include "VxFileDescriptorCalls.h"
#include "VxFileSystemCalls.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

// Numbers tried before giving up: far more segments than one run ever writes in a millisecond.
constexpr int kReserveAttempts = 10000;
constexpr unsigned kSegmentFileMode = 0666;
constexpr int kSegmentFileIOBufferSize = 32768;

std::int64_t monotonicMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The end of the last sample in the file, or -1 when the file holds none.
std::int64_t endOfSamples(const AVFormatContext& context)
{
    std::int64_t end = -1;
    for (unsigned i = 0; i < context.nb_streams; ++i) {
        AVStream* stream = context.streams[i];
        const int count = avformat_index_get_entries_count(stream);
        for (int entry = 0; entry < count; ++entry) {
            const AVIndexEntry* sample = avformat_index_get_entry(stream, entry);
            end = std::max(end, sample->pos + sample->size);
        }
    }
    return end;
}

} // namespace

CVxString VxReserveSegmentFile(const CVxString& folder, const CVxString& finalSuffix)
{
    const CVxMessageLogger log;
    if (folder.isEmpty())
        return CVxString();
    const std::int64_t first = monotonicMilliseconds();
    for (int attempt = 0; attempt < kReserveAttempts; ++attempt) {
        const CVxString path = folder + CVxLatin1String("/")
            + CVxString::number(static_cast<long long>(first + attempt)) + CVxLatin1String(".ccf");
        if (CVxFile::exists(VxFinishedSegmentPath(path, finalSuffix)))
            continue;
        int descriptor = -1;
        const int failure = VxPlatformCreateNewFile(path.toUtf8().constData(), kSegmentFileMode, &descriptor);
        if (failure == EEXIST)
            continue;
        if (failure != 0) {
            log.error() << "Failed to create " << path << ": " << VxPlatformErrorText(failure).c_str();
            return CVxString();
        }
        VxPlatformCloseDescriptor(descriptor);
        return path;
    }
    log.error() << "No free segment name in " << folder;
    return CVxString();
}

CVxString VxFinishedSegmentPath(const CVxString& segmentPath, const CVxString& finalSuffix)
{
    const CVxFileInfo info(segmentPath);
    CVxString path = info.path() + CVxLatin1String("/") + info.baseName();
    if (!finalSuffix.isEmpty())
        path += CVxLatin1String(".") + finalSuffix;
    return path;
}

bool VxRenameSegmentFile(const CVxString& segmentPath, const CVxString& finishedPath)
{
    const int failure = VxPlatformRenameNoReplace(segmentPath.toUtf8().constData(), finishedPath.toUtf8().constData());
    if (failure == 0)
        return true;
    CVxMessageLogger().error() << "Failed to rename " << segmentPath << " to " << finishedPath << ": "
                               << VxPlatformErrorText(failure).c_str();
    return false;
}

bool VxIsCompleteSegmentFile(const CVxString& path)
{
    const std::unique_ptr<CVxBaseCustomFFMpegIO> io = VxCreateFileFFMpegIO(path, false, kSegmentFileIOBufferSize);
    if (!io)
        return false;
    AVFormatContext* context = avformat_alloc_context();
    if (!context || !io->installOnFormatContext(context)) {
        avformat_free_context(context);
        return false;
    }
    // An MP4 file without its trailer has no index, and does not open.
    if (avformat_open_input(&context, "", nullptr, nullptr) < 0)
        return false;
    const bool isMp4 = std::strncmp(context->iformat->name, "mov", 3) == 0;
    const std::int64_t end = endOfSamples(*context);
    const bool complete = isMp4 && end > 0 && end <= avio_size(context->pb);
    avformat_close_input(&context);
    return complete;
}
