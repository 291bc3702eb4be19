// A draft of 1,500 clips on four video and four audio tracks, every clip with an effect of
// keyframes and every cut with a transition: its document text alone (BenchDraftText.h), and
// beside it the whole save (from the model) and open (into a timeline, building the SDK model).
#include "BenchDraftText.h"
#include "CBenchFolder.h"
#include "CTNAudioClipFilter.h"
#include "CTNAudioTrack.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CTNVideoTrack.h"
#include "TNBenchMainTimeline.h"
#include "VxBenchApplication.h"
#include "VxTestMedia.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Tracks of each kind: four video and four audio, so the clips are shared out over eight tracks.
constexpr int kTracksOfEachKind = 4;
constexpr int kClips = 1500;
// The four keyframes of every clip lie at 0, 100000, 200000 and 300000, all inside this length.
constexpr std::int64_t kClipLength = 400000;

// Builds the draft once for all rows: the filled timeline that is saved, its document text, and a
// second timeline to open that text into. A step that fails aborts the process, so that no row
// measures a partial draft.
struct SDraft {
    SDraft()
        : folder("tarnelo-draft-bench")
    {
        // Set before the application and the bridge are asked for below, so that whatever they
        // look up under HOME from here on lands in the fixture's folder.
        qputenv("HOME", QByteArray::fromStdString(folder.path()));
        benchApplication();
        const std::string video = folder.path() + "/clip.mp4";
        const std::string tone = folder.path() + "/tone.m4a";
        STestVideoSpec recipe;
        recipe.width = 320;
        recipe.height = 180;
        recipe.frameCount = 10;
        if (!VxWriteTestVideo(video, recipe) || !VxWriteTestAudio(tone, 48000, 2, 1000))
            std::abort();
        bridge = CTNEngineManager::instance();
        timeline = benchFreshMainTimeline(*bridge);
        // Has the same picture, rate and sound format as the draft. The open row reads into this
        // one, which leaves the timeline of the save row as it was built.
        target = bridge->createTimeline(
            timeline->getVideoResolution(), timeline->getFrameRate(), timeline->getAudioResolution(), 4);
        if (!timeline || !target)
            std::abort();
        for (int track = 0; track < kTracksOfEachKind; ++track) {
            fillVideoTrack(*timeline->appendVideoTrack(), QString::fromStdString(video), track);
            fillAudioTrack(*timeline->appendAudioTrack(), QString::fromStdString(tone), track);
        }
        // Taken last, once all tracks are filled, so that the text holds the whole draft.
        text = draftTextOf(bridge->getTimelineXmlData(timeline.data(), 0, {}, {}));
    }
    // Spreads the 1,500 clips over eight tracks: 1500 / 8 is 187, and the four left over go to the
    // first two tracks of each kind. That makes 188, 188, 187 and 187, or 750 for video and as
    // many for audio.
    static int clipsOf(int track) { return kClips / (2 * kTracksOfEachKind) + (track < 2 ? 1 : 0); }
    static void fillVideoTrack(CTNVideoTrack& track, const QString& path, int index)
    {
        // Video tracks take the UI indexes 1 to 4; the audio tracks follow with 5 to 8.
        track.setUiIndex(index + 1);
        for (int clip = 0; clip < clipsOf(index); ++clip) {
            auto* added = qobject_cast<CTNVideoClip*>(track.appendClip(path, 0, kClipLength));
            CTNVideoClipFilter* blur = added ? added->appendBuiltinFx(QStringLiteral("Fast Blur")) : nullptr;
            if (!blur)
                std::abort();
            // The values vary with the clip, so that neighbours do not carry the same keyframes:
            // clip 8 gets the radii 3, 4, 5 and 6.
            for (int key = 0; key < 4; ++key)
                blur->setFloatValAtTime("Radius", 2.0 + key + clip % 7, key * 100000);
            // A transition belongs to the cut after the clip it is given, so it can be set only
            // once the next clip is there; the first clip has no cut before it.
            if (clip > 0)
                track.setBuiltinTransition(clip - 1, QStringLiteral("Fade"));
        }
    }
    static void fillAudioTrack(CTNAudioTrack& track, const QString& path, int index)
    {
        track.setUiIndex(kTracksOfEachKind + index + 1);
        for (int clip = 0; clip < clipsOf(index); ++clip) {
            CTNClip* added = track.appendClip(path, 0, kClipLength);
            const QSharedPointer<CTNAudioClipFilter> volume = added ? added->getAudioVolumeFx() : nullptr;
            if (!volume)
                std::abort();
            // Clip 10, for example, gets the gains 0.01, 0.26, 0.51 and 0.76.
            for (int key = 0; key < 4; ++key)
                volume->setFloatValAtTime("Left Gain", 0.25 * key + 0.01 * (clip % 9), key * 100000);
            if (clip > 0)
                track.setBuiltinAudioTransition(clip - 1, QStringLiteral("Audio Fading"));
        }
    }
    // Declared first, so that it outlives the timelines that use the media files in it.
    CBenchFolder folder;
    CTNEngineManager* bridge = nullptr;
    QSharedPointer<CTNTimeline> timeline;
    QSharedPointer<CTNTimeline> target;
    SDraftText text;
};

SDraft& draft()
{
    // Built by the first caller and shared from then on.
    static SDraft fixture;
    return fixture;
}

const SDraftText& draftText()
{
    return draft().text;
}

// Registers the text rows while the program's statics are initialised. They are given the function
// and not the text, so the draft need not exist yet.
[[maybe_unused]] const bool kTextRows = registerDraftTextRows("BM_Draft", &draftText);

void BM_DraftSave_Tarnelo(benchmark::State& state)
{
    benchDraftSave(state, *draft().bridge, *draft().timeline, draft().text.document);
}

void BM_DraftOpen_Tarnelo(benchmark::State& state)
{
    // Fetched ahead of the loop, so that building the draft is not timed when this row is the
    // first to need it.
    SDraft& fixture = draft();
    for (auto _ : state) {
        // Success is the target itself coming back; any other result counts as a failed open.
        if (fixture.bridge->readProject(fixture.text.document, fixture.target, nullptr, nullptr) != fixture.target)
            state.SkipWithError("the document did not open");
    }
    state.SetBytesProcessed(state.iterations() * fixture.text.document.size());
}

} // namespace

BENCHMARK(BM_DraftSave_Tarnelo)->Unit(benchmark::kMillisecond);
// The iteration count is fixed at three instead of being left to the library to choose.
BENCHMARK(BM_DraftOpen_Tarnelo)->Unit(benchmark::kMillisecond)->Iterations(3);
