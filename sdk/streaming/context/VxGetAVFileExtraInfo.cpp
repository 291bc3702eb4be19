#include "VxGetAVFileInfo.h"

#include "CVxAVFileExtraInfo.h"
#include "CVxMediaInput_p.h"
#include "CVxMessageLogger.h"
#include "VxAVErrorText_p.h"
#include "VxAVFileType.h"
#include "VxLoadWebAVFileInfo.h"
#include "VxMicrosecondTimeBase_p.h"
#include "VxProbeAVFile_p.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <vector>

namespace {

// Keyframe gaps looked at for the largest spacing.
constexpr int kSampledGaps = 10;
// Keyframe entries whose decoding time may match the packet read after the seek.
constexpr std::size_t kMatchedKeyframes = 4;

// Index positions of the keyframe entries.
std::vector<int> keyframeEntries(AVStream& stream)
{
    std::vector<int> keyframes;
    const int count = avformat_index_get_entries_count(&stream);
    for (int i = 0; i < count; ++i) {
        if (avformat_index_get_entry(&stream, i)->flags & AVINDEX_KEYFRAME)
            keyframes.push_back(i);
    }
    return keyframes;
}

std::int32_t largestKeyframeGap(const std::vector<int>& keyframes)
{
    std::int32_t largest = 0;
    const std::size_t gaps = std::min<std::size_t>(keyframes.size() ? keyframes.size() - 1 : 0, kSampledGaps);
    for (std::size_t i = 1; i <= gaps; ++i)
        largest = std::max(largest, keyframes[i] - keyframes[i - 1]);
    return largest;
}

std::int64_t entryTime(AVStream& stream, int entry)
{
    return avformat_index_get_entry(&stream, entry)->timestamp;
}

// What to add to index timestamps to make them presentation times, in the stream's time base.
// Indexes that start below zero hold decoding times; the first keyframe packet after a seek shows
// how far its presentation lies after its decoding. Kept in 64 bits: large start times and long
// files pass 32 bits.
std::int64_t indexTimestampOffset(AVFormatContext* context, AVStream& stream, const std::vector<int>& keyframes)
{
    const std::int64_t first = entryTime(stream, 0);
    if (first >= 0)
        return 0;
    std::int64_t offset = stream.start_time != AV_NOPTS_VALUE ? stream.start_time - first : 0;
    const int target = keyframes[keyframes.size() > 1 ? 1 : 0];
    if (av_seek_frame(context, stream.index, entryTime(stream, target), 0) < 0)
        return offset;
    AVPacket* packet = av_packet_alloc();
    while (packet && av_read_frame(context, packet) >= 0) {
        const bool keyframe = packet->stream_index == stream.index && (packet->flags & AV_PKT_FLAG_KEY);
        if (!keyframe) {
            av_packet_unref(packet);
            continue;
        }
        const std::size_t matched = std::min(keyframes.size(), kMatchedKeyframes);
        const bool known = std::any_of(keyframes.begin(), keyframes.begin() + std::ptrdiff_t(matched),
            [&](int entry) { return entryTime(stream, entry) == packet->dts; });
        if (known && packet->pts != AV_NOPTS_VALUE && packet->pts > packet->dts)
            offset = packet->pts - packet->dts;
        break;
    }
    av_packet_free(&packet);
    return offset;
}

void fillKeyframeTable(AVFormatContext* context, AVStream& stream, const std::vector<int>& keyframes,
    CVxAVFileExtraInfo::KeyframeTable* table)
{
    const std::int64_t offset = indexTimestampOffset(context, stream, keyframes);
    int previous = -1;
    for (const int entry : keyframes) {
        const std::int64_t time = av_rescale_q(offset + entryTime(stream, entry), stream.time_base, kVxAVMicroseconds);
        table->emplace(time, entry - previous);
        previous = entry;
    }
}

bool fillFromWebMedia(const CVxString& path, CVxAVFileExtraInfo* info)
{
    const std::unique_ptr<CVxWebAVFileInfo> web = VxLoadWebAVFileInfo(path, true);
    const int gop = web ? web->gopSize : 0;
    info->setMaxKeyframeInterval(gop >= 1 ? gop : -1);
    return gop > 0;
}

bool fillFromMediaFile(const CVxString& path, bool buildKeyframeTable, CVxAVFileExtraInfo* info)
{
    const CVxString file = VxStripFileScheme(path);
    CVxMediaInput input;
    const CVxMediaInput::EFailure failure = input.open(file);
    if (failure == CVxMediaInput::OpenFailed) {
        CVxMessageLogger().error() << "avformat_open_input() for " << path
                                   << " failed due to: " << VxAVErrorText(input.openError());
    }
    if (failure != CVxMediaInput::NoFailure)
        return false;
    VxFillAVFileExtraInfo(input.context(), buildKeyframeTable, info);
    return true;
}

} // namespace

void VxFillAVFileExtraInfo(AVFormatContext* context, bool buildKeyframeTable, CVxAVFileExtraInfo* info)
{
    info->setMaxKeyframeInterval(0);
    const int index = av_find_best_stream(context, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    AVStream* stream = index >= 0 ? context->streams[index] : nullptr;
    if (stream && stream->nb_frames != 0 && avformat_index_get_entries_count(stream) > 0) {
        const std::vector<int> keyframes = keyframeEntries(*stream);
        const std::int32_t interval = largestKeyframeGap(keyframes);
        info->setMaxKeyframeInterval(interval);
        if (buildKeyframeTable && interval > 1)
            fillKeyframeTable(context, *stream, keyframes, &info->keyframes());
    }
    info->setKeyframeTableRequested(buildKeyframeTable);
}

bool VxGetAVFileExtraInfo(const CVxString& path, bool buildKeyframeTable, IVxAVFileExtraInfo** out)
{
    if (!out || path.isEmpty())
        return false;
    if (VxIsCafFile(path))
        return false;
    CVxComPtr<CVxAVFileExtraInfo> info(new CVxAVFileExtraInfo);
    const bool filled = VxIsWebAVFilePath(path) ? fillFromWebMedia(path, info.get())
                                                : fillFromMediaFile(path, buildKeyframeTable, info.get());
    if (!filled)
        return false;
    *out = info.get();
    (*out)->AddRef();
    return true;
}
