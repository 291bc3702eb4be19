// Applies arbitrary bytes as a "copydata" snapshot to a video clip and to an audio clip: their
// "video" and "audio" elements with effects, positioner, attachments and volume effect; then writes
// each clip's element again. The clips' tracks hold long stills, so that any settings fit.
#include "CTNAudioTrack.h"
#include "CTNVideoTrack.h"
#include "FuzzBridge.h"
#include "STNCopyData.h"

#include <cstdint>
#include <cstdlib>

namespace {

QSharedPointer<CTNTimeline> g_timeline;
CTNTrack* g_videoTrack = nullptr;
CTNTrack* g_audioTrack = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    g_timeline = fuzzTimeline(fuzzBridge(argc, argv));
    g_videoTrack = g_timeline->appendVideoTrack();
    g_audioTrack = g_timeline->appendAudioTrack();
    const std::int64_t hour = 3600000000LL;
    if (!g_videoTrack || !g_audioTrack
        || !g_videoTrack->appendClip(CTNEngineManager::getDefaultBlackImagePath(), 0, hour)
        || !g_audioTrack->appendClip(CTNEngineManager::getDefaultMissingAudioPath()))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CTNEngineManager& bridge = *CTNEngineManager::instance();
    STNCopyData record;
    record.xml = QByteArray(reinterpret_cast<const char*>(data), int(size));
    for (CTNTrack* track : { g_videoTrack, g_audioTrack }) {
        bridge.applyClipCopyData(&record, track->getClipByIndex(0));
        STNCopyData written;
        written.kind = track == g_videoTrack ? STNCopyData::kVideoClip : STNCopyData::kAudioClip;
        if (!bridge.writeCopyData(&written, track, 0))
            std::abort();
    }
    return 0;
}
