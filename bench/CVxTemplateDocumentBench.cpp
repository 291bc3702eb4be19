// A large template (three tracks of 100 clips, each with a keyframed effect, a positioner and a
// caption, transitions between them and captions on the timeline) read into its description beside
// QXmlStreamReader copying every element name and attribute of the same file, and the timeline
// built from it written back as a template document beside QXmlStreamWriter writing the same
// elements and attributes from strings. Ours also converts every value, both ways.
#include "CVxAssetPackageManager.h"
#include "CVxByteArray.h"
#include "CVxMessageLogger.h"
#include "CVxProjClip.h"
#include "CVxProjVideoTrack.h"
#include "CVxStreamingContext.h"
#include "CVxTemplateTimelineBuilder.h"
#include "CVxXmlStreamWriter.h"
#include "SVxTemplateDesc.h"
#include "VxBenchApplication.h"
#include "VxBenchFigures.h"
#include "VxBenchXmlCopy.h"
#include "VxGenerateTemplateXml.h"
#include "VxTestMedia.h"

#include "CBenchFolder.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVector>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

// 300 clips in all. BM_TemplateRead_Vx also checks the parsed track count against kTracks.
constexpr int kTracks = 3;
constexpr int kClipsPerTrack = 100;
constexpr int kTimelineCaptions = 50;
// Times in the document are in microseconds; a transition of 250000 lasts a quarter of a second.
constexpr std::int64_t kSecond = 1000000;

// Clips of a track follow each other without gaps, one second each. Index 9 runs from 9000000 to
// 10000000, is trimmed from 1000000 to 2000000, and has footage f1 and group g3.
std::string clip(int track, int index)
{
    const std::string start = std::to_string(index * kSecond);
    const std::string end = std::to_string((index + 1) * kSecond);
    const std::string trimIn = std::to_string((index % 8) * kSecond);
    const std::string trimOut = std::to_string((index % 8 + 1) * kSecond);
    // Track and index together make the id unique, so no two clips share a display name, caption
    // text or replaceId.
    const std::string id = std::to_string(track) + "-" + std::to_string(index);
    // The remainder by 4 yields f0 to f3, the ids that templateDocument declares as footages; the
    // two counts must change together.
    return "<video source='f" + std::to_string(index % 4) + "' inPoint='" + start + "' outPoint='" + end
        + "' trimIn='" + trimIn + "' trimOut='" + trimOut + "' clipGroup='g" + std::to_string(index % 6)
        + "' displayName='Clip " + id + "' volume='0.75' extraRotation='90' blendingMode='screen'>"
        + "<videoFxs><videoFx defName='Box Blur' intensity='0.8' zValue='1'><fxParams>"
        + "<fxParam type='float' key='Radius' value='3.5'/><fxParam type='menu' key='Orientation' value='Vertical'/>"
        + "<paramKeyframe type='float' key='Radius' list='(0,1,0.25,1,0.75,1)--(500000,4.5,0.25,4,0.75,5)"
        + "--(900000,2,0.25,2,0.75,2)'/></fxParams></videoFx></videoFxs>"
        + "<positioner scaleX='1.25' scaleY='1.25' transX='12' transY='-8' rotation='5'/>"
        + "<captions><caption defType='style' text='Clip " + id + "' fillClip='true' replaceId='c" + id
        + "' font='Serif' fontSize='40' color='1,0.5,0,1' tx='12' ty='-8' scaleX='1.5' opacity='0.5'/></captions>"
        + "</video>";
}

std::string templateDocument()
{
    std::string tracks;
    for (int t = 0; t < kTracks; ++t) {
        tracks += "<videoTrack volume='0.5'><videos>";
        for (int i = 0; i < kClipsPerTrack; ++i)
            tracks += clip(t, i);
        tracks += "</videos><transitions>";
        // Transitions sit after clips 0, 2, 4 up to 98, which is 50 a track. The bound on i + 1
        // makes sure that a clip follows each of them.
        for (int i = 0; i + 1 < kClipsPerTrack; i += 2) {
            tracks += "<transition srcIndex='" + std::to_string(i)
                + "' defName='Fade' duration='250000' matchMode='1' displayName='Cut'/>";
        }
        tracks += "</transitions></videoTrack>";
    }
    std::string captions = "<captions>";
    // Titles start every two seconds and last one and a half, so they never overlap; the last ends
    // at 99.5 seconds, within the 100 seconds of clips.
    for (int i = 0; i < kTimelineCaptions; ++i) {
        captions += "<caption defType='style' text='Title " + std::to_string(i) + "' inPoint='"
            + std::to_string(i * 2 * kSecond) + "' duration='1500000' replaceId='t" + std::to_string(i)
            + "' fontSize='60' color='1,1,1,1' ty='-300'/>";
    }
    captions += "</captions>";
    std::string footages = "<footages>";
    // Four ids that all name the one media file which templateBench writes next to the document.
    for (int f = 0; f < 4; ++f)
        footages += "<footage id='f" + std::to_string(f) + "' name='clip.mp4' type='video'/>";
    footages += "</footages>";
    return "<template><timeline width='1920' height='1080' fps='25/1'><videoTracks>" + tracks + "</videoTracks>"
        + captions + "</timeline>" + footages + "</template>";
}

// The template folder, its description and the timeline built from it, its clips marked with their
// footages as the application marks them; made once in a home folder of the benchmark's own.
struct STemplateBench {
    // Declared first and so destroyed last: the folder object outlives the description and the
    // timeline built from the files in it.
    CBenchFolder home { "template-document-bench" };
    std::string folder;
    CVxString file;
    SVxTemplateDesc desc;
    CVxRefPtr<CVxProjTimeline> timeline;
    // A plain pointer; this struct does not release the context.
    CVxStreamingContext* context = nullptr;
    // Our writer's document, for the peer to write the same.
    QByteArray written;
};

// Both the timed Vx writing and the document recorded for the peer come from here, so the two
// sides always write the same content.
CVxByteArray writeOurs(STemplateBench& bench)
{
    CVxByteArray bytes;
    {
        // The writer holds a pointer to bytes. The inner block ends the writer's life before the
        // bytes are returned.
        CVxXmlStreamWriter writer(&bytes);
        // The Qt writer has the same setting, so that both sides pay for line breaks and
        // indentation.
        writer.setAutoFormatting(true);
        writer.writeStartDocument();
        VxGenerateTemplateXml(*bench.context->getAssetPackageManager(), writer, *bench.timeline,
            CVxString::fromUtf8((bench.home.path() + "/out").c_str()), false);
        writer.writeEndDocument();
    }
    return bytes;
}

STemplateBench* templateBench()
{
    // Built on the first call, by whichever benchmark runs first, and kept until the program ends.
    // A failure is kept as well: the null pointer is returned to every later caller without
    // another try, so each benchmark tests for it.
    static std::unique_ptr<STemplateBench> made = [] {
        benchApplication();
        VxSetLogLevel(1);
        auto bench = std::make_unique<STemplateBench>();
        // Set before the context is initialized, so that code looking up these variables from then
        // on finds the benchmark's folder and not the user's. The last argument replaces existing
        // values, for the whole process.
        setenv("HOME", bench->home.path().c_str(), 1);
        setenv("XDG_DATA_HOME", (bench->home.path() + "/data").c_str(), 1);
        bench->folder = bench->home.path() + "/template";
        STestVideoSpec media;
        media.frameCount = 250;
        // The folder has to exist before the clip is written into it; if mkdir fails, the clip is
        // not attempted.
        if (std::system(("mkdir -p '" + bench->folder + "'").c_str()) != 0
            || !VxWriteTestVideo(bench->folder + "/clip.mp4", media))
            return std::unique_ptr<STemplateBench>();
        // The stream is a temporary, closed at the end of this statement, so the document is
        // complete on disk when it is loaded below.
        std::ofstream(bench->folder + "/template.xml") << templateDocument();
        bench->file = CVxString::fromUtf8((bench->folder + "/template.xml").c_str());
        bench->context = VxInitStreamingContext(nullptr, 0);
        if (!bench->context || !bench->desc.loadTemplateForAspectRatio(CVxString::fromUtf8(bench->folder.c_str()), 1))
            return std::unique_ptr<STemplateBench>();
        bench->timeline = CVxTemplateTimelineBuilder(*bench->context, {}).build(bench->desc);
        if (!bench->timeline)
            return std::unique_ptr<STemplateBench>();
        for (unsigned t = 0; t < bench->timeline->videoTrackCount(); ++t) {
            CVxProjVideoTrack* track = bench->timeline->getVideoTrackByIndex(t);
            for (unsigned i = 0; i < track->getClipCount(); ++i) {
                CVxProjClip* clip = track->getClipByIndex(i);
                // The same indexes are used on the timeline and on the description, which relies
                // on the builder keeping tracks and clips in the description's order and adding
                // none.
                clip->setTemplateAttachment(CVxString("ZVTemplate-FootageId"), bench->desc.videoTracks[t].clips[i].source);
                clip->setTemplateAttachment(CVxString("ZVTemplate-FootageName"), CVxString("clip.mp4"));
                clip->setTemplateAttachment(CVxString("ZVTemplate-FootageType"), CVxString("video"));
            }
        }
        // Taken after the loop above, so that the recorded document is written from the marked
        // timeline, the same state that the timed passes write.
        const CVxByteArray written = writeOurs(*bench);
        // This QByteArray constructor copies the bytes, which therefore outlast the local array.
        bench->written = QByteArray(written.constData(), written.size());
        return bench;
    }();
    // The static pointer keeps ownership; callers must not delete the result.
    return made.get();
}

// The elements of a document as the peer writes them: each start with its attributes, each end.
struct SRecordedElement {
    bool start = false;
    QString name;
    QXmlStreamAttributes attributes;
};

// Flattens the document into starts and ends in document order: an element b inside a gives start
// a, start b, end, end. Text tokens are dropped, among them the indentation, which the peer's
// writer makes anew. After a parse error atEnd is true, so the loop ends there too.
QVector<SRecordedElement> recordElements(const QByteArray& document)
{
    QVector<SRecordedElement> elements;
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement)
            elements.push_back({ true, reader.name().toString(), reader.attributes() });
        else if (token == QXmlStreamReader::EndElement)
            elements.push_back({ false, QString(), QXmlStreamAttributes() });
    }
    return elements;
}

void BM_TemplateRead_Vx(benchmark::State& state)
{
    STemplateBench* bench = templateBench();
    if (!bench) {
        state.SkipWithError("the template cannot be made");
        return;
    }
    // Started after templateBench, so that making the media and the timeline is not counted.
    const CBenchClock clock;
    for (auto _ : state) {
        // A new description in each pass, so that every parse starts from an empty one; its
        // destruction is counted too.
        SVxTemplateDesc desc;
        // The track count catches a parse that reports success but yields fewer or more tracks
        // than were written.
        if (!desc.parseTemplateFile(bench->file) || desc.videoTracks.size() != std::size_t(kTracks))
            state.SkipWithError("the template read short");
        benchmark::DoNotOptimize(desc.videoTracks.data());
    }
    // CPU seconds for one pass, stored under the name that the Qt benchmark uses for the ratio.
    benchRecordFigure("template-read-vx", clock.cpuSeconds() / double(state.iterations()));
}

void BM_TemplateRead_Qt(benchmark::State& state)
{
    STemplateBench* bench = templateBench();
    if (!bench) {
        state.SkipWithError("the template cannot be made");
        return;
    }
    const QString path = QString::fromStdString(bench->folder + "/template.xml");
    const CBenchClock clock;
    for (auto _ : state) {
        // The file is opened in every pass, since our side also starts from the path each time.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("the template cannot be opened");
        QXmlStreamReader reader(&file);
        QVector<QString> copies;
        if (!benchCopyXmlElements(reader, copies))
            state.SkipWithError("the template did not parse");
        benchmark::DoNotOptimize(copies.data());
    }
    benchRecordFigure("template-read-qt", clock.cpuSeconds() / double(state.iterations()));
    benchReportRatio(state, "vx/qt", "template-read-vx", "template-read-qt");
}

void BM_TemplateWrite_Vx(benchmark::State& state)
{
    STemplateBench* bench = templateBench();
    if (!bench) {
        state.SkipWithError("the template cannot be made");
        return;
    }
    std::int64_t bytes = 0;
    const CBenchClock clock;
    for (auto _ : state) {
        const CVxByteArray document = writeOurs(*bench);
        // Each pass writes the same timeline, so the size of the last document times the
        // iterations gives the total.
        bytes = document.size();
        benchmark::DoNotOptimize(document.constData());
    }
    benchRecordFigure("template-write-vx", clock.cpuSeconds() / double(state.iterations()));
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_TemplateWrite_Qt(benchmark::State& state)
{
    STemplateBench* bench = templateBench();
    if (!bench) {
        state.SkipWithError("the template cannot be made");
        return;
    }
    // Recorded before the clock starts, so that the peer is timed on writing alone and not on
    // parsing.
    const QVector<SRecordedElement> elements = recordElements(bench->written);
    std::int64_t bytes = 0;
    const CBenchClock clock;
    for (auto _ : state) {
        QByteArray document;
        QXmlStreamWriter writer(&document);
        writer.setAutoFormatting(true);
        writer.writeStartDocument();
        for (const SRecordedElement& element : elements) {
            // The recorded order carries the nesting, so the writer's own stack of open elements
            // is enough to close the right one.
            if (!element.start) {
                writer.writeEndElement();
                continue;
            }
            writer.writeStartElement(element.name);
            for (const QXmlStreamAttribute& attribute : element.attributes)
                writer.writeAttribute(attribute.name().toString(), attribute.value().toString());
        }
        writer.writeEndDocument();
        bytes = document.size();
        benchmark::DoNotOptimize(document.data());
    }
    benchRecordFigure("template-write-qt", clock.cpuSeconds() / double(state.iterations()));
    state.SetBytesProcessed(state.iterations() * bytes);
    benchReportRatio(state, "vx/qt", "template-write-vx", "template-write-qt");
}

} // namespace

// Benchmarks run in the order they are registered, so each Vx figure is recorded before the Qt
// benchmark after it reports the ratio of the two.
BENCHMARK(BM_TemplateRead_Vx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TemplateRead_Qt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TemplateWrite_Vx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TemplateWrite_Qt)->Unit(benchmark::kMillisecond);
