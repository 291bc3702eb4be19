// Applies arbitrary bytes as a "copydata" snapshot to a caption, a compound caption and a sticker
// of a timeline whose context holds the sticker and compound caption packages, then writes each
// item's element again. The items stay, so that inputs meet items changed by the ones before.
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNVideoTrack.h"
#include "CVxStreamingContext.h"
#include "CVxXmlStreamWriter.h"
#include "FuzzBridge.h"
#include "STNCopyData.h"
#include "TNTimelineItemElements.h"
#include "TestPackages.h"
#include "VxTestMedia.h"

#include <cstdint>
#include <cstdlib>

namespace {

QSharedPointer<CTNTimeline> g_timeline;
CTNTimelineCaption* g_caption = nullptr;
CTNTimelineCompoundCaption* g_compoundCaption = nullptr;
CTNTimelineSticker* g_sticker = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    g_timeline = fuzzTimeline(fuzzBridge(argc, argv));
    const QString tone = qEnvironmentVariable("HOME") + QStringLiteral("/tone.m4a");
    if (!VxWriteTestAudio(tone.toStdString(), 48000, 2, 500)
        || !installTestStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), tone))
        std::abort();
    // The items must lie inside the timeline's content: a long still gives them an hour.
    CTNTrack* content = g_timeline->appendVideoTrack();
    if (!content || !content->appendClip(CTNEngineManager::getDefaultBlackImagePath(), 0, 3600000000LL))
        std::abort();
    const std::int64_t second = 1000000;
    g_caption = g_timeline->addModularCaption(QStringLiteral("Fuzz"), 0, second);
    g_compoundCaption = g_timeline->addCompoundCaption(0, second, QString::fromLatin1(kTestCompoundCaptionId));
    g_sticker = g_timeline->addAnimatedSticker(0, second, QString::fromLatin1(kTestStickerId), false, false, QString());
    if (!g_caption || !g_compoundCaption || !g_sticker)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CTNEngineManager& bridge = *CTNEngineManager::instance();
    STNCopyData record;
    record.xml = QByteArray(reinterpret_cast<const char*>(data), int(size));
    bridge.applyCaptionCopyData(&record, g_caption);
    bridge.applyCompoundCaptionCopyData(&record, g_compoundCaption);
    bridge.applyStickerCopyData(&record, g_sticker);
    CVxString text;
    CVxXmlStreamWriter writer(&text);
    writeTimelineCaption(writer, g_caption);
    writeTimelineCompoundCaption(writer, g_compoundCaption);
    writeTimelineSticker(writer, g_sticker);
    return 0;
}
