// A generated AR scene of 200 sub-effects and 500 events, each with a nested event, triggers and a
// scheduler, read into its description beside QXmlStreamReader copying every attribute of the same
// document and converting its numbers. Then 10,000 sound requests posted to the AR audio worker and
// answered by a waited stop, beside as many queued calls into an object on a QThread and a blocking
// call. Ours also resolves targets, expands target lists and checks landmark ids.
#include "CVxARSceneAudioPlayer.h"
#include "CVxARSceneDescription.h"
#include "CVxARSceneEventDesc.h"
#include "CVxARSceneRegistry.h"
#include "CVxXmlStreamReader.h"
#include "VxBenchApplication.h"
#include "VxBenchFigures.h"
#include "VxBenchXmlCopy.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QThread>
#include <benchmark/benchmark.h>

#include <string>

namespace {

// Triggers take their targets modulo this count, so the names they write stay within fx0 to fx199,
// which the document declares.
constexpr int kEffects = 200;
constexpr int kEvents = 500;
// Both audio benchmarks loop over this count, so a recorded figure is the time for 10,000 requests
// plus one wait, not for a single request.
constexpr int kAudioRequests = 10000;

std::string number(int value)
{
    return std::to_string(value);
}

std::string subEffect(int i)
{
    // The string begins with a quote that the callers cut off with substr(1), leaving a space and
    // the name attribute to follow the tag. For i = 5 the result is name="fx5"
    // source="fx5/scene.xml".
    const std::string name = "\" name=\"fx" + number(i) + "\" source=\"fx" + number(i) + "/scene.xml\"";
    const std::string common = " disable=\"false\" inplace=\"" + std::string(i % 2 ? "true" : "false")
        + "\" regional=\"1\" regionalFeatherWidth=\"0." + number(i % 9 + 1) + "\" regions=\"0.1,0.2,0.6,0.7,"
        + number(i % 4) + ".25,0.5\" perFaceStateControl=\"" + number(i % 2) + "\"";
    // Remainders 2 and 3 both reach the default, so of 200 effects 50 are effect2D, 50 are
    // particle and 100 are effect3D.
    switch (i % 4) {
    case 0:
        return "<effect2D" + name.substr(1) + common + " targetObjectType=\"humanFace\" bindLandmarkId=\""
            + number(i % 106) + "\" place=\"center\"/>\n";
    case 1:
        return "<particle" + name.substr(1) + common + " particleType=\"emitter\" rateGain=\"1." + number(i % 7)
            + "\" targetObjectType=\"humanHand\"/>\n";
    default:
        return "<effect3D" + name.substr(1) + common + " targetObjectType=\"humanFace\" animation=\"head:nod"
            + number(i) + ":jaw:open\" noPoseRot=\"false\" poseRotFactor=\"1.0,0.5,0.25\" "
            + "targetCameraNearPlane=\"0.1\" targetCameraFarPlane=\"" + number(1000 + i) + "\" "
            + "alignmentTriangleIds=\"" + number(i % 100) + "," + number(i % 100 + 1) + "," + number(i % 100 + 2)
            + "\" fakeFace=\"1\" fakeFaceTexture=\"face" + number(i) + ".png\" accurateFaceMatching=\""
            + number(i % 2) + "\"/>\n";
    }
}

std::string trigger(int event, int t)
{
    static const char* const kinds[] = { "fxOn", "fxOff", "changeAnimation", "emitterOn" };
    // Neighbouring events start three effects apart and their targets overlap. Event 133 with t =
    // 0 gives 399 % 200 = 199, and the second name in its list wraps round to fx0.
    const int target = (event * 3 + t) % kEffects;
    std::string text = std::string("<trigger type=\"") + kinds[t % 4] + "\" target=\"fx" + number(target)
        + (t == 0 ? "|fx" + number((target + 1) % kEffects) : std::string()) + "\" timeout=\""
        + number(100 * t + event % 50) + "\" index=\"" + number(t % 3) + "," + number(t % 3 + 1) + "\"";
    // These two tests must match the positions in kinds: 2 is changeAnimation, which carries an
    // animation, and 3 is emitterOn, which carries an emitter. Event 0 with t = 2 targets fx2 and
    // writes head::nod2:x.
    if (t % 4 == 2)
        text += " animation=\"head::nod" + number(target) + ":x\"";
    if (t % 4 == 3)
        text += " emitter=\"e" + number(t) + "\"";
    return text + "/>";
}

std::string event(int i)
{
    static const char* const actions[] = { "blink", "jawDrop", "lipsPart", "headYaw" };
    static const char* const gestures[] = { "ok", "four", "fist", "victory" };
    // Odd events are action events and even ones gesture events. Event 1 becomes actInc with
    // jawDrop and threshold 0.2, event 2 becomes gestureOn with fist.
    std::string text = i % 2 ? std::string("<event type=\"actInc\" actType=\"") + actions[i % 4] + "\" threshold=\"0."
            + number(i % 9 + 1) + "\""
                             : std::string("<event type=\"gestureOn\" gestureType=\"") + gestures[i % 4] + "\"";
    text += " minInterval=\"" + number(i % 1000) + "\">";
    // One counter runs through all three loops, so trigger kinds, targets and timeouts carry on
    // across the nesting: 0 to 14 sit directly in the event, 15 to 17 in the scheduler and 18 to
    // 20 in the nested timer. That makes 21 triggers an event and 10,500 in the document.
    int t = 0;
    for (; t < 15; ++t)
        text += trigger(i, t);
    text += "<triggerScheduler triggerScheduleMode=\"randomOne\" targetObjectScheduleMode=\"all\">";
    for (; t < 18; ++t)
        text += trigger(i, t);
    text += "</triggerScheduler><event type=\"timer\" time=\"" + number(500 + i) + "\" period=\"250\" count=\"3\">";
    for (; t < 21; ++t)
        text += trigger(i, t);
    text += "</event>";
    return text + "</event>\n";
}

const std::string& sceneDocument()
{
    // Built once, on the first call, and then shared, so both description benchmarks read
    // identical bytes.
    static const std::string document = [] {
        std::string text = "<arscene faceDetection=\"true\" handDetection=\"true\" faceActionDetection=\"true\" "
                           "maxFaces=\"4\" maxHands=\"2\" noseTip=\"0,8.76,61.3\" leftEyeCenter=\"-30,40,20\">\n";
        // Effects are written before the event table, so each trigger target has been declared by
        // the time a reader meets it.
        for (int i = 0; i < kEffects; ++i)
            text += subEffect(i);
        text += "<sound name=\"s\" source=\"s.wav\"/><music name=\"m\" source=\"m.mp3\"/>\n<eventTable>\n";
        for (int i = 0; i < kEvents; ++i)
            text += event(i);
        return text + "</eventTable>\n</arscene>\n";
    }();
    return document;
}

void BM_ARSceneDescription_Vx(benchmark::State& state)
{
    const std::string& document = sceneDocument();
    // The document is static and outlives this wrapper, so the raw pointer stays valid for the
    // whole run.
    const CVxByteArray bytes = CVxByteArray::fromRawData(document.data(), int(document.size()));
    CVxARSceneRegistry registry;
    std::size_t triggers = 0;
    const CBenchClock clock;
    for (auto _ : state) {
        CVxXmlStreamReader reader(bytes);
        // Skips whatever precedes the root, leaving the reader on the arscene start tag before
        // parse takes over. The loop ends only at a start element, so the document must contain
        // one.
        while (reader.readNext() != CVxXmlStreamReader::StartElement) { }
        // A new description for each iteration keeps results from piling up, and puts its
        // construction and destruction inside the measured time. The registry is shared by all
        // iterations.
        CVxARSceneDescription description(&registry);
        description.parse(reader);
        // The document holds 1,000 event elements, but the 500 nested timers belong to their
        // parents and must not appear in this list.
        if (description.events().size() != std::size_t(kEvents))
            state.SkipWithError("the events were not all read");
        triggers = description.events().front()->triggers.size();
        benchmark::DoNotOptimize(description.requiredGestureFlags());
    }
    state.counters["first event's entries"] = double(triggers);
    state.SetBytesProcessed(state.iterations() * std::int64_t(document.size()));
    state.counters["document bytes"] = double(document.size());
    benchRecordFigure("arscene-description-vx", clock.cpuSeconds() / double(state.iterations()));
}

void BM_ARSceneDescription_Qt(benchmark::State& state)
{
    benchRunQtXmlCopyRow(state, sceneDocument(), "arscene-description-qt");
    // The ratio looks figures up by name, so the Vx benchmark has to record its own first. The
    // registration order at the end of the file provides for that.
    benchReportRatio(state, "vx/qt", "arscene-description-vx", "arscene-description-qt");
}

void BM_ARSceneAudioRequests_Vx(benchmark::State& state)
{
    CVxARSceneRegistry registry;
    CVxARSceneDescription description(&registry);
    CVxXmlStreamReader reader(CVxString("<arscene><sound name='s' source='s.wav'/></arscene>"));
    // Two reads bring the reader to the arscene start tag, the position the description benchmark
    // reaches with its loop.
    reader.readNext();
    reader.readNext();
    description.parse(reader);
    CVxARSceneAudioPlayer player;
    // Starts the worker, outside the timing.
    player.setAudios(description.audios(), CVxString("/scenes/one"));
    // A waited stop before the clock starts keeps the worker's start-up out of the first
    // iteration.
    player.stopAll(true);
    const CBenchClock clock;
    for (auto _ : state) {
        for (int i = 0; i < kAudioRequests; ++i)
            player.play(CVxString("s"), i);
        // Waiting here charges the worker's answer to the iteration that posted the requests,
        // rather than timing the posting alone.
        player.stopAll(true);
    }
    benchRecordFigure("arscene-audio-vx", clock.wallSeconds() / double(state.iterations()));
}

void BM_ARSceneAudioRequests_Qt(benchmark::State& state)
{
    benchEnsureApplication();
    QThread thread;
    QObject worker;
    // The worker has no parent, which moveToThread requires. From here on, calls queued to it run
    // in the thread's event loop, which QThread's default run() provides.
    worker.moveToThread(&thread);
    thread.start(QThread::LowPriority);
    const QString path = QStringLiteral("/scenes/one/s.wav");
    int handled = 0;
    const CBenchClock clock;
    for (auto _ : state) {
        for (int i = 0; i < kAudioRequests; ++i) {
            // The lambda holds its own path and index, but refers to handled, which only the
            // worker thread changes while the loop runs. Each call adds the path's 17 characters;
            // i * 0 adds nothing and merely uses the index.
            QMetaObject::invokeMethod(
                &worker, [path, i, &handled] { handled += int(path.size()) + i * 0; }, Qt::QueuedConnection);
        }
        // Calls queued to one object run in posting order, so this empty one returns only after
        // the 10,000 before it. It would deadlock if the worker lived in the calling thread.
        QMetaObject::invokeMethod(&worker, [] { }, Qt::BlockingQueuedConnection);
    }
    benchRecordFigure("arscene-audio-qt", clock.wallSeconds() / double(state.iterations()));
    benchReportRatio(state, "vx/qt", "arscene-audio-vx", "arscene-audio-qt");
    // The thread must have finished before the locals are destroyed, because destroying a running
    // QThread is fatal. After wait() the total can also be read here without a race.
    thread.quit();
    thread.wait();
    benchmark::DoNotOptimize(handled);
}

} // namespace

BENCHMARK(BM_ARSceneDescription_Vx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ARSceneDescription_Qt)->Unit(benchmark::kMillisecond);
// Much of the work happens on another thread, which the calling thread's CPU time would miss, so
// the audio rows are reported in wall time, matching the wallSeconds they record.
BENCHMARK(BM_ARSceneAudioRequests_Vx)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ARSceneAudioRequests_Qt)->UseRealTime()->Unit(benchmark::kMillisecond);
