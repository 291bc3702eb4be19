#pragma once

// Test-only: the editor's rows over the bridge's main timeline, the edits built as the editor's
// gestures will build them, and the checks that rows, frozen copy and model agree.

#include "BridgeTesting.h"
#include "CTNCmdTrimClip.h"
#include "CTNTrackListWidget.h"

#include <QImage>
#include <QRandomGenerator>
#include <QSharedPointer>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>

class CTNClipData;
class CTNCommand;
class CTNTimeline;
class CTNTrack;
class CTNTimelineObj;

// The test clips: two seconds of the quarter picture and of sound.
constexpr std::int64_t kVideoLength = 2000;
constexpr std::int64_t kSoundLength = 2000;

// A clip's caption list as a set: the pairs of one z value keep the order they were written in.
std::set<std::pair<int, std::int64_t>> pairsOf(const TNAutoCaptionList& list);

// An item's view over its whole length, from time 0.
QSharedPointer<CTNClipData> newView(int kind, const QString& path, const QString& name, std::int64_t length);

// The row's searched answers (the view at a time, the index of the first view starting after it,
// whether a view fits over a span) agree with a scan of its views at each edge and beside it, and
// before and after all: the searched copy of the spans is never stale, whoever moved the views.
::testing::AssertionResult searchesAgreeWithViews(const CTNTrackWidget& row);

class TimelineEditorTest : public BridgeTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The bridge's main timeline with its background track and an empty main track.
    void createEmptyTimeline();
    // The main track with the clips a, b and c, a video track with d and an audio track with s.
    void loadStartingTimeline();
    QString videoPath() const;
    QString soundPath() const;
    // A still picture.
    QString picturePath() const;
    // Two seconds of frames at the size, with a sound track when asked, in the test's folder.
    QString generatedVideo(const QString& name, int width, int height, bool withAudio) const;
    // Generated once per test: a 720p video with sound and a silent portrait one.
    QString wideVideoPath() const;
    QString portraitVideoPath() const;

    // Runs the command through the manager; true when it was recorded.
    bool execute(const QSharedPointer<CTNCommand>& command);

    // The gestures' commands, over list rows as the editor numbers them; each one records its
    // command and answers whether the manager did.
    // The drop may land on the main row's frozen copy.
    bool addVideoToMainRow(int index, const QString& name, bool onFrozenCopy = false);
    bool addToNewRow(int kind, int row, int dropSide, const QString& name);
    bool deleteItem(int row, int index);
    bool deleteTransition(int row, int clipIndex);
    bool addTransition(int row, int clipIndex, const QString& name, std::int64_t length);
    bool moveInMainRow(int from, int to);
    // From one row to a time of another, or of the same one.
    bool moveToRow(int fromRow, int fromIndex, int toRow, std::int64_t start);
    bool trim(int row, int index, bool inSide, std::int64_t delta);
    bool split(int row, int index, std::int64_t time);
    bool freeze(int row, int index, std::int64_t time);
    bool pasteAtEnd(int fromRow, int fromIndex, int toRow);
    bool changeVolume(int row, int index, float gain);

    int mainRow() const;
    int firstRowOfKind(int kind) const;

    // Random gestures for the property tests: a row that holds media, its clip count and a clip's
    // times, and one random edit of every kind the gestures make.
    int rowOf(int kind) const;
    int anyMediaRow(QRandomGenerator& random) const;
    int clipsIn(int row) const;
    std::int64_t startOf(int row, int index) const;
    std::int64_t endOf(int row, int index) const;
    // One random gesture; false when it made no edit (nothing fits, or the builder refused).
    bool randomEdit(QRandomGenerator& random, std::string& what);

    // A new row of the kind at the top of the list with a view of the kind that shows the
    // timeline-level item where it lies.
    CTNTrackWidget* putItemInNewRow(int rowKind, int viewKind, CTNTimelineObj& item);
    // A timeline-level item made by the row from a view of the material, as a drop from the
    // browser makes it, over the span (milliseconds); null when the row made none.
    CTNTimelineObj* addAsTheRowsDo(
        CTNTrackWidget& row, int viewKind, const QString& material, std::int64_t startMs, std::int64_t lengthMs);
    // The timeline's captions made into rows by loading it again: the topmost row, which must be
    // a caption row (null, the test failed, when it is not).
    CTNTrackWidget* reloadIntoCaptionRow();

    // The timeline exported whole into the test's folder, at 360 lines in software.
    QString exported(const QString& name);
    // The exported file's frame at the time, decoded through a timeline of its own.
    QImage frameOf(const QString& file, std::int64_t time);
    // The number of the generated source frame shown there, read after flipping the picture back
    // when asked; -1 when unreadable.
    int frameNumberAt(const QString& file, std::int64_t time, bool flippedBack = false);

    // The model as text: tracks, clips, trims, names, gains, transitions and timeline effects.
    QString modelState() const;
    // Every row shows its model track's clips and transitions, the frozen copy the main row's.
    ::testing::AssertionResult rowsAgreeWithModel() const;
    // The video tracks, then the audio tracks.
    QList<CTNTrack*> mediaTracks() const;
    // Each caption's tag names a clip whose list holds its caption, and each listed pair a live
    // caption tagged with that clip.
    ::testing::AssertionResult bindingsHold() const;
    // The gesture records its command; three rounds of undo and redo give back each state (the
    // model state unless another is given).
    void runThrough(
        const char* what, const std::function<bool()>& gesture, const std::function<QString()>& state = nullptr);

    QSharedPointer<CTNTimeline> timeline;
    std::unique_ptr<CTNTrackListWidget> list;
    QTemporaryDir folder;
    CRecordingContextCallback callback;
};
