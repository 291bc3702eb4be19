// Opens arbitrary bytes as a ".caf" animation through the SDK's file IO: the probe's header-only
// open, then a full open with a few frames read as images and as host frames, then the clip reader
// with seeks and reads. Bytes after the last "#companion#" are the animation's "<path>.json". No
// crash, no read out of bounds and no allocation beyond what the file holds.
#include "CVxCafFile.h"
#include "CVxHostVideoFrameAllocator.h"
#include "CVxMessageLogger.h"
#include "FuzzResourceMedia.h"
#include "IVxVideoEffectResourceManager.h"
#include "VxBoundFFMpegAllocations.h"
#include "VxCreateCafAnimationReaderFactory.h"

extern "C" {
#include <libavutil/log.h>
}

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <set>
#include <string_view>

namespace {

constexpr std::string_view kCompanionMarker = "#companion#";
constexpr int kMostReads = 8;

IVxVideoFileReaderFactory* g_factory = nullptr;

void ignoreQtMessage(QtMsgType, const QMessageLogContext&, const QString&) { }

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// The first frames, one in the middle, the last and one past it.
std::set<int> framesToRead(std::uint32_t frameCount)
{
    const int last = int(std::min<std::uint32_t>(frameCount, 1u << 20)) - 1;
    return { 0, 1, last / 2, last, last + 1 };
}

void readFile(const CVxString& path)
{
    const CVxCafFile header(path, VxCafOpenHeaderOnly);
    CVxCafFile file(path, 0);
    if (!file.isOpen())
        return;
    for (const int index : framesToRead(file.frameCount())) {
        file.frameImage(index);
        CVxComPtr<IVxVideoFrame> color;
        CVxComPtr<IVxVideoFrame> alpha;
        file.readFrames(index, &color, &alpha);
        require(color || !alpha);
    }
}

void playClip(const CVxString& path)
{
    IVxVideoFileReader* reader = nullptr;
    if (g_factory->createReader(path, {}, 0, nullptr, &reader) != VxResultSuccess)
        return;
    SVxVideoStreamInfo info;
    reader->getVideoStreamInfo(0, &info);
    // A header may claim a duration near the largest time.
    constexpr std::int64_t kLatest = std::numeric_limits<std::int64_t>::max();
    const std::int64_t pastTheEnd = info.duration <= kLatest / 3 ? info.duration * 3 : kLatest;
    for (const std::int64_t time : { std::int64_t(0), info.duration / 2, pastTheEnd, std::int64_t(-1) }) {
        IVxVideoFrame* frame = nullptr;
        if (reader->getVideoFrameAtTime(time, 0, {}, 0, nullptr, &frame) == VxResultSuccess && frame)
            frame->Release();
        if (reader->seek(time, 0, 0, 0) != VxResultSuccess)
            continue;
        for (int i = 0; i < kMostReads; ++i) {
            frame = nullptr;
            if (reader->getNextVideoFrame({}, 0, nullptr, &frame) != VxResultSuccess)
                break;
            if (frame)
                frame->Release();
        }
    }
    reader->Release();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(ignoreQtMessage); // broken pictures warn
    VxSetLogLevel(0); // every broken input logs
    av_log_set_level(AV_LOG_QUIET);
    VxBoundFFMpegAllocations(); // as the SDK's initialisation does
    CVxComPtr<CVxHostVideoFrameAllocator> host(new CVxHostVideoFrameAllocator(16));
    IVxVideoEffectResourceManager* resources = nullptr;
    if (CreateVideoEffectResourceManager(host.get(), nullptr, nullptr, true, &resources) != VxResultSuccess
        || VxCreateCafAnimationReaderFactory(resources, 0, nullptr, &g_factory) != VxResultSuccess)
        std::abort();
    // The factory holds the manager for the process's life.
    resources->Release();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t marker = bytes.rfind(kCompanionMarker);
    const std::size_t fileSize = marker == std::string_view::npos ? size : marker;
    const CFuzzResourceMedia media("fuzz/anim.caf", data, fileSize);
    std::unique_ptr<CFuzzResourceMedia> companion;
    if (marker != std::string_view::npos) {
        const std::size_t start = marker + kCompanionMarker.size();
        companion = std::make_unique<CFuzzResourceMedia>("fuzz/anim.caf.json", data + start, size - start);
    }
    readFile(media.path());
    playClip(media.path());
    return 0;
}
