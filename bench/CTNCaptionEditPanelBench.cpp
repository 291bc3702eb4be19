// One keystroke in the caption panel on a caption with 150 rotation keyframes, bound with 250 other
// captions to one clip, its copy to all of them on:
// - CaptionKeystroke/Tn: the whole keystroke (the text written, the selected item's snapshots
//   before and after, the style copied to the 250 others, the command); no peer, it is to take at
//   most 16 ms.
// - CaptionSnapshots/Tn: the two snapshots alone, read from the caption; /QXmlStreamWriter: the
//   same two documents written from values prepared beforehand. The target is a ratio of 1.5.
// - CaptionStyleCopy/Tn: the style copy alone (each caption's style kept, then given the edited
//   one's); /SdkCalls: the same values given to the 250 SDK captions by direct calls. The target is
//   a ratio of 1.2.
#include "CBenchFolder.h"
#include "CTNCaptionEditPanel.h"
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCommandManager.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "CVxProjTimelineCaption.h"
#include "TNBenchMainTimeline.h"
#include "TNSelectedClipCopy.h"
#include "VxBenchApplication.h"

#include <QTextEdit>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// All five benchmarks work on one fixture, built on first use: a timeline whose single long clip
// has 251 captions bound to it, the first of which is edited and selected. The keystroke benchmark
// changes the text through the panel's editor, while the others time its parts, the snapshots and
// the style copy, each beside a peer that does the bare work. The peers take their input from the
// fixture before their loops, so reading and converting it is not timed. Fixture changes carry
// over from one benchmark to the next, and set-up failures abort the process, as no figure would
// mean anything without the full set of captions.
constexpr int kBoundCaptions = 250;
constexpr int kKeyframes = 150;
// Long enough for the keyframes: the last of the 150 is at 149 * 20000 = 2,980,000.
constexpr std::int64_t kCaptionLength = 3000000;

// One element of a snapshot as the writer gets it: opened, with its attributes, or closed.
struct SXmlStep {
    // A closing step leaves the name and attributes empty, because the writer itself knows which
    // element is open.
    bool open = true;
    QString name;
    QXmlStreamAttributes attributes;
};

struct SBoundCaptions {
    // The order matters: the home folder before the application, the captions before the rows that
    // show them, and the rows before the selection, which is made from a row's view.
    SBoundCaptions()
        : folder("tarnelo-caption-panel-bench")
    {
        // Set before the application starts, so that paths it derives from HOME fall in the bench
        // folder.
        qputenv("HOME", QByteArray::fromStdString(folder.path()));
        benchApplication();
        bridge = CTNEngineManager::instance();
        timeline = benchFreshMainTimeline(*bridge);
        CTNVideoTrack* track = timeline ? timeline->getVideoTrackByIndex(1) : nullptr;
        // A fresh timeline may have no track at index 1; one is appended then.
        if (!track)
            track = timeline ? timeline->appendVideoTrack() : nullptr;
        // The clip is ten caption lengths long, 30,000,000. The last caption starts at 250 * 20000
        // = 5,000,000 and ends at 8,000,000, well inside it.
        if (!track || !track->appendClip(CTNEngineManager::getDefaultBlackImagePath(), 0, kCaptionLength * 10))
            std::abort();
        CTNClip* clip = track->getClipByIndex(0);
        // The captions' tags need the index the track really has, which depends on whether it was
        // found or appended.
        const int trackIndex = timeline->getVideoTrackByIndex(1) == track ? 1 : 0;
        // The bound is inclusive: index 0 is the edited caption and 1 to 250 are the others.
        for (int index = 0; index <= kBoundCaptions; ++index) {
            CTNTimelineCaption* caption = timeline->addModularCaption(
                QStringLiteral("Spoken line %1").arg(index), std::int64_t(index) * 20000, kCaptionLength);
            if (!caption)
                std::abort();
            // The bond is recorded on both sides: the caption is tagged with its clip, and the
            // clip lists the caption by Z value and in point.
            caption->setClipTag(0, trackIndex, 0);
            clip->addAutoCaption(caption->getZValue(), caption->getInPoint());
            if (index == 0)
                edited = caption;
            else
                others.push_back(caption);
        }
        // Checks the bonds as the timeline sees them, edited caption included. With fewer, the
        // style copy would have less to do and the figures would look better than they are.
        if (timeline->getBoundCaptions(clip).size() != kBoundCaptions + 1)
            std::abort();
        for (int key = 0; key < kKeyframes; ++key)
            CTNEditPanelWidgetManager::getInstance()->setObjKeyFrameValue(edited, QStringLiteral("Caption RotZ"),
                CTNEditPanelWidgetManager::floatParam(key % 360), 4, std::int64_t(key) * 20000);
        rows = std::make_unique<CTNTrackListWidget>();
        rows->loadTimeline(timeline.data(), true);
        // The snapshots are taken of the selection, so the edited caption must be the only thing
        // in it.
        CTNTimelineWidgetManager::getInstance()->clearSelection();
        CTNTimelineWidgetManager::getInstance()->addSelectedClipData(viewOf(edited));
        panel = std::make_unique<CTNCaptionEditPanel>();
        panel->setCaption(edited);
        // Found by object name, so renaming the widget in the panel makes the check below abort.
        edit = panel->findChild<QTextEdit*>(QStringLiteral("captionEdit"));
        STNCopyData snapshot;
        if (!edit || !viewOf(edited) || !getSelectedClipCopyData(&snapshot))
            std::abort();
        // Turns one real snapshot into the writer peer's input, so that the peer writes the same
        // elements and attributes.
        prepare(snapshot.xml);
    }
    // Searches row by row for the view whose first model object is the caption, and gives null
    // when no row shows it. A row without a widget is passed over.
    CTNClipData* viewOf(const CTNTimelineCaption* caption) const
    {
        for (int row = 0; row < rows->rowCount(); ++row) {
            CTNTrackWidget* widget = rows->trackWidgetAt(row);
            for (int index = 0; widget && index < widget->getClipCount(); ++index) {
                CTNClipData* shown = widget->getClipDataByIndex(index);
                if (!shown->modelObjects.isEmpty() && shown->modelObjects.first() == caption)
                    return shown;
            }
        }
        return nullptr;
    }
    // Flattens a document into opening and closing steps in reading order: an element a holding an
    // empty b gives open a, open b, close, close. Text and white space between elements are not
    // kept. A parse error also ends the loop, leaving the steps read up to there.
    void prepare(const QByteArray& document)
    {
        QXmlStreamReader reader(document);
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement())
                steps.push_back({ true, reader.name().toString(), reader.attributes() });
            else if (reader.isEndElement())
                steps.push_back({ false, QString(), {} });
        }
    }

    // Declared first, so it exists before the constructor body uses its path and is destroyed
    // after the other members.
    CBenchFolder folder;
    CTNEngineManager* bridge = nullptr;
    QSharedPointer<CTNTimeline> timeline;
    // Plain pointers here and in the list below: the captions were made by the timeline, which the
    // fixture holds on to.
    CTNTimelineCaption* edited = nullptr;
    std::vector<CTNTimelineCaption*> others;
    std::unique_ptr<CTNTrackListWidget> rows;
    std::unique_ptr<CTNCaptionEditPanel> panel;
    // A child of the panel, valid only as long as the panel is.
    QTextEdit* edit = nullptr;
    std::vector<SXmlStep> steps;
};

// Built on the first call, by whichever benchmark runs first, and before that benchmark's loop, so
// its cost is not timed. The library may call a benchmark several times to settle the iteration
// count; those calls share the fixture too.
SBoundCaptions& boundCaptions()
{
    static SBoundCaptions fixture;
    return fixture;
}

void CaptionKeystrokeTn(benchmark::State& state)
{
    SBoundCaptions& fixture = boundCaptions();
    int typed = 0;
    for (auto _ : state) {
        // A letter, then its erasure: the text stays short and every key is a change.
        QTextCursor cursor = fixture.edit->textCursor();
        // Both edits happen at the end of the text, so the erasure removes the letter that the
        // iteration before put in.
        cursor.movePosition(QTextCursor::End);
        // The count starts at zero in each run, so a run begins with an insertion, and one with an
        // odd number of iterations leaves its last letter in the caption.
        if (typed++ % 2 == 0)
            cursor.insertText(QStringLiteral("a"));
        else
            cursor.deletePreviousChar();
    }
    state.counters["bound"] = double(fixture.others.size());
    // Drops the commands the keystrokes recorded, after timing has ended, so they do not pile up
    // over later runs.
    CTNCommandManager::instance()->clear();
}

void CaptionSnapshotsTn(benchmark::State& state)
{
    // Called for its effect: it makes sure the edited caption exists and is selected.
    boundCaptions();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // New objects in each iteration, so no snapshot starts from an earlier one's contents.
        STNCopyData before;
        STNCopyData after;
        getSelectedClipCopyData(&before);
        getSelectedClipCopyData(&after);
        bytes = std::size_t(before.xml.size() + after.xml.size());
        benchmark::DoNotOptimize(bytes);
    }
    // The size of both documents in the last iteration. The writer peer reports the same counter,
    // which shows whether the two produce comparable output.
    state.counters["bytes"] = double(bytes);
}

void CaptionSnapshotsQXmlStreamWriter(benchmark::State& state)
{
    const std::vector<SXmlStep>& steps = boundCaptions().steps;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        // Two documents, standing for the snapshots before and after a keystroke.
        for (int document = 0; document < 2; ++document) {
            QByteArray out;
            QXmlStreamWriter writer(&out);
            writer.setAutoFormatting(true);
            writer.writeStartDocument();
            for (const SXmlStep& step : steps) {
                if (!step.open) {
                    writer.writeEndElement();
                    continue;
                }
                writer.writeStartElement(step.name);
                // Attributes can only be written directly after their element is opened, before
                // anything else goes into it.
                writer.writeAttributes(step.attributes);
            }
            writer.writeEndDocument();
            bytes += std::size_t(out.size());
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}

void CaptionStyleCopyTn(benchmark::State& state)
{
    SBoundCaptions& fixture = boundCaptions();
    // Calls the panel's copy step directly, without a text change, so neither snapshots nor typing
    // are in the time.
    for (auto _ : state)
        fixture.panel->spreadToBoundCaptions();
    int copied = 0;
    // The kept properties are grouped in two levels, so the inner sizes are added up to count
    // captions.
    for (const auto& byInPoint : fixture.panel->previousProperties())
        copied += byInPoint.size();
    state.counters["copied"] = copied;
}

void CaptionStyleCopySdkCalls(benchmark::State& state)
{
    SBoundCaptions& fixture = boundCaptions();
    // Read once from the edited caption, so the loop times only the writes.
    const STNCaptionProperty style = captionPropertyOf(*fixture.edited);
    // The references are fetched beforehand and held through the loop, which leaves the lookup out
    // of the measured time.
    std::vector<CVxRefPtr<CVxProjTimelineCaption>> captions(fixture.others.size());
    for (std::size_t index = 0; index < captions.size(); ++index)
        fixture.others[index]->getVxsCaption(&captions[index]);
    // The strings are converted once here; inside the loop the conversion would be repeated for
    // each of the 250 captions.
    const CVxString renderer = CVxString::fromQString(style.rendererId);
    const CVxString context = CVxString::fromQString(style.contextId);
    const CVxString family = CVxString::fromQString(style.fontFamily);
    for (auto _ : state) {
        for (const CVxRefPtr<CVxProjTimelineCaption>& caption : captions) {
            caption->applyCaptionRenderer(renderer);
            caption->applyCaptionContext(context);
            caption->setTextColor(style.textColor);
            caption->setFontFamily(family);
            caption->setDrawOutline(style.drawOutline);
            caption->setOutlineWidth(style.outlineWidth);
            caption->setOutlineColor(style.outlineColor);
            caption->setBackgroundColor(style.backgroundColor);
            caption->setBackgroundRadius(style.backgroundRadius);
            caption->setBold(style.bold);
            caption->setItalic(style.italic);
            caption->setUnderline(style.underline);
            caption->setRotationZ(style.rotation);
            caption->setScaleX(style.scaleX);
            caption->setScaleY(style.scaleY);
            caption->setCaptionTranslation(style.translation.x, style.translation.y);
            caption->setOpacity(style.opacity);
            // The SDK call takes a bool where the style holds a number: 1 gives true, other values
            // false.
            caption->setLetterSpacingType(style.letterSpacingType == 1);
            caption->setLetterSpacing(style.letterSpacing);
            caption->setLineSpacing(style.lineSpacing);
            caption->setTextAlignment(style.textAlignment);
            caption->setVerticalLayout(style.verticalLayout);
        }
    }
    // 250 here; the panel's benchmark reports its own count under the same name, so the two can be
    // checked against each other.
    state.counters["copied"] = double(captions.size());
}

} // namespace

// The part before the slash groups a benchmark with its peer, and both members of a pair use the
// same time unit so their ratio can be read directly.
BENCHMARK(CaptionKeystrokeTn)->Name("CaptionKeystroke/Tn")->Unit(benchmark::kMillisecond);
BENCHMARK(CaptionSnapshotsTn)->Name("CaptionSnapshots/Tn")->Unit(benchmark::kMicrosecond);
BENCHMARK(CaptionSnapshotsQXmlStreamWriter)->Name("CaptionSnapshots/QXmlStreamWriter")->Unit(benchmark::kMicrosecond);
BENCHMARK(CaptionStyleCopyTn)->Name("CaptionStyleCopy/Tn")->Unit(benchmark::kMillisecond);
BENCHMARK(CaptionStyleCopySdkCalls)->Name("CaptionStyleCopy/SdkCalls")->Unit(benchmark::kMillisecond);
