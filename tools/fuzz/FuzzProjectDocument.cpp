// Reads arbitrary bytes as a project document's root, draft settings and timeline effects into a
// timeline of the engine bridge, then writes the effects that came of it; the timeline is emptied
// of them again for the next input. The per-draft home folder is a temporary one.
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineFilter.h"
#include "CTNVideoTrack.h"
#include "CVxMessageLogger.h"
#include "TNEffectElements.h"
#include "TNProjectDocument.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cstdint>
#include <cstdlib>

namespace {

QSharedPointer<CTNTimeline> g_timeline;

void readElements(const QByteArray& bytes, CTNEngineManager& bridge, CTNTimeline& timeline)
{
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("draftSettings"))
            readDraftSettings(bridge, reader);
        else if (reader.name() == QLatin1String("timelineVideoFxs"))
            readTimelineVideoFxs(reader, timeline);
    }
}

} // namespace

// Qt's offscreen platform leaves its screen behind when the application object goes at exit.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:QPlatformScreen\nleak:libqoffscreen.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    VxSetLogLevel(0); // every broken input logs
    static QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv);
    CTNEngineManager* bridge = CTNEngineManager::instance();
    SVxProjVideoSettings video;
    video.width = 320;
    video.height = 180;
    g_timeline = bridge->createTimeline(video, SVxRational { 25, 1 }, SVxProjAudioSettings(), 4);
    // A long still, so that the effects of the input fit inside the timeline.
    CTNTrack* track = g_timeline ? g_timeline->appendVideoTrack() : nullptr;
    if (!track || !track->appendClip(CTNEngineManager::getDefaultBlackImagePath(), 0, 3600000000LL))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CTNEngineManager& bridge = *CTNEngineManager::instance();
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    readElements(bytes, bridge, *g_timeline);
    QString text;
    QXmlStreamWriter writer(&text);
    writeTimelineVideoFxs(writer, *g_timeline);
    QList<CTNTimelineFilter*> fxs;
    g_timeline->getAllTimelineVideoFx(fxs);
    for (CTNTimelineFilter* fx : fxs)
        g_timeline->removeTimelineVideoFx(fx);
    // The root alone, into no timeline: a document's view values and settings.
    if (!bytes.contains("<timeline"))
        readProject(bridge, bytes, g_timeline, nullptr, nullptr);
    return 0;
}
