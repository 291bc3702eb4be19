// Reads arbitrary bytes as a project document into a timeline of the engine bridge: its root and
// draft settings, footage lists, tracks with their clips, effects, positioners and transitions,
// timeline effects, captions, compound captions and stickers; then writes what came of it. Every
// "timeline" element empties the timeline first, so inputs do not pile up. The per-draft home
// folder is a temporary one.
#include "CVxXmlStreamWriter.h"
#include "FuzzBridge.h"
#include "TNProjectDocument.h"

#include <cstdint>
#include <cstdlib>

namespace {

QSharedPointer<CTNTimeline> g_timeline;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    g_timeline = fuzzTimeline(fuzzBridge(argc, argv));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CTNEngineManager& bridge = *CTNEngineManager::instance();
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QStringList footages;
    QStringList audioFootages;
    // Null for a document without a timeline: the timeline given is not the main one.
    const QSharedPointer<CTNTimeline> read = readProject(bridge, bytes, g_timeline, &footages, &audioFootages);
    CVxString text;
    CVxXmlStreamWriter writer(&text);
    writeProject(bridge, writer, read.data(), 0, footages, audioFootages);
    return 0;
}
