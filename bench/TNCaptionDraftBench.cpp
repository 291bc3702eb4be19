// A draft made by speech recognition: 2,000 timeline captions (modular and style, each with a
// keyframed transform), 200 compound captions and 200 stickers over one long clip. Its document
// text alone (BenchDraftText.h), and beside it the whole save (from the model) and open (into a
// new timeline, re-creating and styling the SDK objects).
#include "BenchDraftText.h"
#include "CBenchFolder.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNVideoTrack.h"
#include "CVxStreamingContext.h"
#include "TestPackages.h"
#include "TNBenchMainTimeline.h"
#include "VxBenchApplication.h"
#include "VxTestMedia.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kCaptions = 2000;
constexpr int kCompoundCaptions = 200;
constexpr int kStickers = 200;
// Captions start 50,000 apart and last 2,000,000, so away from the ends 40 of them overlap at any
// moment.
constexpr std::int64_t kCaptionStep = 50000;
constexpr std::int64_t kItemLength = 2000000;
// Leaves room for the last caption: 2,000 * 50,000 + 2,000,000 = 102,000,000, while caption 1,999
// starts at 99,950,000 and ends at 101,950,000.
constexpr std::int64_t kContentLength = kCaptions * kCaptionStep + kItemLength;

// Holds one finished draft that the rows share. The constructor aborts on any refusal, so no row
// measures a partly filled timeline.
struct SCaptionDraft {
    SCaptionDraft()
        : folder("tarnelo-caption-draft-bench")
    {
        // HOME is set before the application and the bridge are started, so a lookup of it from
        // then on gives the bench folder.
        qputenv("HOME", QByteArray::fromStdString(folder.path()));
        benchApplication();
        const std::string tone = folder.path() + "/tone.m4a";
        bridge = CTNEngineManager::instance();
        // The tone must exist before the packages that use it are installed; the || keeps that
        // order and skips the install when the audio could not be written.
        if (!VxWriteTestAudio(tone, 48000, 2, 1000)
            || !installTestStickerAndCompoundCaption(*CVxStreamingContext::getInstance(), QString::fromStdString(tone)))
            std::abort();
        // A timeline of its own in the main timeline's shape, which the other draft rows fill.
        main = benchFreshMainTimeline(*bridge);
        timeline = main ? newTimeline() : nullptr;
        CTNVideoTrack* base = timeline ? timeline->appendVideoTrack() : nullptr;
        CTNVideoTrack* track = timeline ? timeline->appendVideoTrack() : nullptr;
        if (!base
            || !base->appendClip(CTNEngineManager::getDefaultBlackImagePath(), 0, CTNEngineManager::kLongClipTrimOut)
            || !track || !track->appendClip(CTNEngineManager::getDefaultTransparentImagePath(), 0, kContentLength))
            std::abort();
        for (int index = 0; index < kCaptions; ++index)
            addCaption(index);
        // Ten caption steps apart, the 200 compound captions start every 500,000. The last starts
        // at 99,500,000, so they spread over the same span as the plain captions. The stickers
        // below use the same spacing.
        for (int index = 0; index < kCompoundCaptions; ++index) {
            CTNTimelineCompoundCaption* compound = timeline->addCompoundCaption(
                index * kCaptionStep * 10, kItemLength, QString::fromLatin1(kTestCompoundCaptionId));
            if (!compound || !compound->setItemText(1, QStringLiteral("Chapter %1").arg(index)))
                std::abort();
            // The scale repeats every 20 items, from 1.00 to 1.19, so neighbours differ in the
            // saved text.
            compound->setScaleX(1.0f + 0.01f * float(index % 20));
            compound->setOpacity(0.75f);
        }
        for (int index = 0; index < kStickers; ++index) {
            CTNTimelineSticker* sticker = timeline->addAnimatedSticker(
                index * kCaptionStep * 10, kItemLength, QString::fromLatin1(kTestStickerId), false, false, QString());
            if (!sticker)
                std::abort();
            sticker->setScale(0.5f + 0.01f * float(index % 30));
            sticker->setVolume(0.5f);
            sticker->setTranslation(CVxPointF { -200.5f + float(index), 80.25f });
        }
        // Taken last, once every item is in the timeline: this text is what the open row reads
        // back and what the save row is given beside the model.
        text = draftTextOf(bridge->getTimelineXmlData(timeline.data(), 0, {}, {}));
    }
    // Every other caption modular, the rest of the default style; each turns and moves over
    // three keyframes.
    void addCaption(int index) const
    {
        const QString text = QStringLiteral("Spoken line %1, as the recognizer heard it").arg(index);
        const std::int64_t inPoint = index * kCaptionStep;
        CTNTimelineCaption* caption = index % 2 == 0
            ? timeline->addModularCaption(text, inPoint, kItemLength)
            : timeline->addCaption(text, inPoint, kItemLength, false, QString());
        if (!caption)
            std::abort();
        // Keys lie at 0, 1,000,000 and 2,000,000, without the caption's in point added. Caption 8
        // at key 2 gets rotation 20 + 8 % 7 = 21 and translation (80 - 8, -50) = (72, -50).
        for (int key = 0; key < 3; ++key) {
            // The key time is chosen first, because the two setters after it take no time of their
            // own.
            caption->setCurrentKeyFrameTime(key * kItemLength / 2);
            caption->setRotationZ(float(key * 10 + index % 7));
            caption->setCaptionTranslation(CVxPointF { float(key * 40 - index % 13), float(-key * 25) });
        }
        // Moves the caption off its last key, so that key is no longer the current one when the
        // draft is saved.
        caption->setCurrentKeyFrameTime(-1);
    }
    // Reads its shape from main, so main must be set before the first call; the constructor checks
    // that.
    QSharedPointer<CTNTimeline> newTimeline() const
    {
        return bridge->createTimeline(main->getVideoResolution(), main->getFrameRate(), main->getAudioResolution(), 4);
    }

    // Declared first, so its path is ready for the constructor body and it is destroyed after the
    // timelines.
    CBenchFolder folder;
    CTNEngineManager* bridge = nullptr;
    QSharedPointer<CTNTimeline> main;
    QSharedPointer<CTNTimeline> timeline;
    SDraftText text;
};

// The draft is built on the first call and reused afterwards, so its cost falls on whoever asks
// first. The rows call this before their timed loop.
SCaptionDraft& captionDraft()
{
    static SCaptionDraft fixture;
    return fixture;
}

const SDraftText& captionDraftText()
{
    return captionDraft().text;
}

// The variable exists for its initializer, which registers the text rows before main runs. It
// passes a function pointer, so naming the draft here does not build it.
[[maybe_unused]] const bool kTextRows = registerDraftTextRows("BM_CaptionDraft", &captionDraftText);

void BM_CaptionDraftSave_Tarnelo(benchmark::State& state)
{
    benchDraftSave(state, *captionDraft().bridge, *captionDraft().timeline, captionDraft().text.document);
}

// Each open goes into a timeline of its own, made and taken away outside the timing.
void BM_CaptionDraftOpen_Tarnelo(benchmark::State& state)
{
    SCaptionDraft& fixture = captionDraft();
    for (auto _ : state) {
        state.PauseTiming();
        QSharedPointer<CTNTimeline> target = fixture.newTimeline();
        state.ResumeTiming();
        // Success means getting back the very timeline passed in; a null or a different one counts
        // as a failed open.
        if (!target || fixture.bridge->readProject(fixture.text.document, target, nullptr, nullptr) != target) {
            state.SkipWithError("the document did not open");
            break;
        }
        state.PauseTiming();
        // Checks the 2,000 timeline captions only; compound captions and stickers are not counted.
        QList<CTNTimelineCaption*> captions;
        target->getAllCaptions(captions);
        if (captions.size() != kCaptions)
            state.SkipWithError("a caption did not come back");
        // The bridge needs the raw pointer, so the timeline is destroyed there before the last
        // local reference is dropped.
        fixture.bridge->destroyVxsTimeline(target.data());
        target.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * fixture.text.document.size());
}

} // namespace

BENCHMARK(BM_CaptionDraftSave_Tarnelo)->Unit(benchmark::kMillisecond);
// A fixed count keeps the library from choosing one by the timed seconds alone, which leave out
// making and destroying each timeline.
BENCHMARK(BM_CaptionDraftOpen_Tarnelo)->Unit(benchmark::kMillisecond)->Iterations(3);
