// The editor's keys as a user presses them in the main edit window, over a draft of one clip with
// a caption: "+", "=" and "-" zoom the ruler by a step that shows; every key of the shortcut list
// acts after a click on any part of the window but a text field being typed into (a greyed field
// of the panel keeps the keys that would have edited its text), and a key the editor takes is not
// the focused control's too.
#include "BridgeTesting.h"
#include "CTNBlankPanel.h"
#include "CTNBrowserPanel.h"
#include "CTNCaptionEditPanel.h"
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNClipEditPanel.h"
#include "CTNCommandManager.h"
#include "CTNEditPanel.h"
#include "CTNEngineManager.h"
#include "CTNIconPushBtn.h"
#include "CTNListWidget.h"
#include "CTNPageAsset.h"
#include "CTNPlayerPanel.h"
#include "CTNTimeLineRuler.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoTrack.h"
#include "CVxLiveWindowWidget.h"
#include "TNEditWindowTest.h"
#include "TNModalAnswer.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>

#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace {

constexpr std::int64_t kCaptionStart = 1000;
// Where a click picks the caption: away from the needle, which would take the click.
constexpr std::int64_t kCaptionPick = 1200;

class CTNMainEditWindowKeysTest : public TNEditWindowTest {
protected:
    // The window over a draft of a clip of that many frames at 25 per second (two seconds unless
    // told) and a caption over its second second, shown at the zoom of its length once the
    // window's first show has set up its views.
    CTNMainEditWindow* showDraft(int frames = 50)
    {
        m_window = new CTNMainEditWindow(nullptr);
        QSignalSpy shown(m_window.data(), &CTNMainEditWindow::signalOpenDraft);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty(); }, 5000));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.data()));
        // Wider than the test screen, so that the edit panel shows its pages' fields.
        m_window->showNormal();
        m_window->setGeometry(0, 0, 1440, 900);
        QSharedPointer<CTNTimeline> main = CTNEngineManager::instance()->getMainTimeline();
        const QString clip = m_folder.filePath(QStringLiteral("clip.mp4"));
        EXPECT_TRUE(writeQuarterClip(clip, frames));
        CTNVideoTrack* track = main->appendVideoTrack();
        EXPECT_TRUE(track && track->appendClip(clip));
        EXPECT_NE(main->addModularCaption(QStringLiteral("words"), kCaptionStart * 1000, 1000000), nullptr);
        m_window->timelineWidget()->setScrollLengthFromDuration(main->getMaxOutPointExceptBackgroundTrack());
        m_window->loadTimelineIntoViews(main.data());
        m_window->timelineWidget()->resetZoom();
        EXPECT_TRUE(focusWindowAsWindowManager(m_window.data()));
        QTest::qWait(50);
        return m_window.data();
    }
    CTNTrackListWidget* rows() const { return m_window->timelineWidget()->trackListWidget(); }
    CTNTrackWidget* rowOfKind(int kind) const
    {
        // The main row, or its frozen copy where that shows in its place.
        if (kind == CTNTrackWidget::kMainRow)
            return rows()->frozenTrackWidget()->isVisible() ? rows()->frozenTrackWidget() : rows()->mainTrackWidget();
        for (int index = 0; index < rows()->rowCount(); ++index)
            if (CTNTrackWidget* row = rows()->trackWidgetAt(index); row && row->getTrackType() == kind)
                return row;
        ADD_FAILURE() << "no row of kind " << kind;
        return nullptr;
    }
    // A click on the row at the time, as on the item there or on the empty space: the rows pass
    // the mouse to the list under them.
    static void clickRow(CTNTrackWidget* row, std::int64_t ms)
    {
        if (!row)
            return;
        clickAsUser(row, QPoint(CTNTimelineWidgetManager::getInstance()->timeToRowX(ms), row->height() / 2));
    }
    void clickRuler(std::int64_t ms)
    {
        auto* ruler = m_window->timelineWidget()->findChild<CTNTimeLineRuler*>(QStringLiteral("ruler"));
        clickAsUser(ruler, QPoint(CTNTimelineWidgetManager::getInstance()->timeToX(ms), ruler->height() / 2));
    }
    static int captionCount()
    {
        QSharedPointer<CTNTimeline> main = CTNEngineManager::instance()->getMainTimeline();
        int captions = 0;
        for (const CTNTimelineCaption* at = main->getFirstCaption(); at; at = main->getNextCaption(at))
            ++captions;
        return captions;
    }
    static int clipCount()
    {
        QSharedPointer<CTNTimeline> main = CTNEngineManager::instance()->getMainTimeline();
        int clips = 0;
        for (int index = 0; index < main->getVideoTrackCount(); ++index)
            clips += main->getVideoTrackByIndex(index)->getClipCount();
        return clips;
    }
};

TEST_F(CTNMainEditWindowKeysTest, PlusEqualsAndMinusZoomTheRulerByAStepThatShows)
{
    CTNMainEditWindow* window = showDraft();
    CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    clickRow(rowOfKind(CTNTrackWidget::kCaptionRow), 3000);
    // Fully zoomed out, where a step of the slider's range showed nothing.
    const double outermost = state->getScale();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers held;
        int steps;
        const char* what;
    } presses[] = {
        { Qt::Key_Plus, Qt::ShiftModifier, 1, "+" },
        { Qt::Key_Equal, Qt::NoModifier, 2, "=" },
        { Qt::Key_Plus, Qt::KeypadModifier, 3, "the keypad's +" },
        { Qt::Key_Minus, Qt::NoModifier, 2, "-" },
    };
    for (const auto& press : presses) {
        typeKeyAsUser(window, press.key, press.held);
        EXPECT_NEAR(state->getScale() / outermost, std::pow(1.2, press.steps), 0.03) << press.what;
    }
    EXPECT_FALSE(saveScreenshot(window->timelineWidget(), QStringLiteral("zoomed-by-keys")).isEmpty());

    window->timelineWidget()->resetZoom();
    ASSERT_DOUBLE_EQ(state->getScale(), outermost);
    clickAsUser(window->timelineWidget()->findChild<CTNIconPushBtn*>(QStringLiteral("smallSlider")));
    EXPECT_NEAR(state->getScale() / outermost, 1.2, 0.03) << "the toolbar's zoom-in button";
}

// Where the user clicked last before pressing a key.
enum class EFocus { Timeline, Monitor, PanelLabel, DraftPage, GreyedField, TextField, MediaTile };

// What a key changes in the editor when it acts.
enum class EEffect { None, Edit, Zoom, Play, Needle, Copy, Select, Deselect, SelectTiles, AskAndKeepTile, DeleteTile };

struct SShortcut {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers held;
    EEffect effect;
};

// Every key of the shortcut list but template mode's grouping and the full-screen player's Esc, and
// what it does with the selected clip under the needle.
const SShortcut kShortcuts[] = {
    { "Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, EEffect::Edit },
    { "Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, EEffect::Edit },
    { "+", Qt::Key_Plus, Qt::ShiftModifier, EEffect::Zoom },
    { "=", Qt::Key_Equal, Qt::NoModifier, EEffect::Zoom },
    { "-", Qt::Key_Minus, Qt::NoModifier, EEffect::Zoom },
    { "Space", Qt::Key_Space, Qt::NoModifier, EEffect::Play },
    { "B", Qt::Key_B, Qt::NoModifier, EEffect::Edit },
    { "Right", Qt::Key_Right, Qt::NoModifier, EEffect::Needle },
    { "Left", Qt::Key_Left, Qt::NoModifier, EEffect::Needle },
    { "Up", Qt::Key_Up, Qt::NoModifier, EEffect::Needle },
    { "Down", Qt::Key_Down, Qt::NoModifier, EEffect::Needle },
    { "Ctrl+C", Qt::Key_C, Qt::ControlModifier, EEffect::Copy },
    { "Ctrl+X", Qt::Key_X, Qt::ControlModifier, EEffect::Edit },
    { "Ctrl+V", Qt::Key_V, Qt::ControlModifier, EEffect::Edit },
    { "Del", Qt::Key_Delete, Qt::NoModifier, EEffect::Edit },
    { "Backspace", Qt::Key_Backspace, Qt::NoModifier, EEffect::Edit },
    { "Ctrl+A", Qt::Key_A, Qt::ControlModifier, EEffect::Select },
    { "Esc", Qt::Key_Escape, Qt::NoModifier, EEffect::Deselect },
    { "[", Qt::Key_BracketLeft, Qt::NoModifier, EEffect::Edit },
    { "]", Qt::Key_BracketRight, Qt::NoModifier, EEffect::Edit },
};

struct SFocusState {
    EFocus focus;
    const char* what;
    // The item the user picks first, by a click on its row at the time (nothing, beside the
    // caption), and where the needle is put then.
    int pickedRow;
    std::int64_t pickedAt;
    std::int64_t needle;
    // The keys whose effect differs there from the list's, and what they do instead.
    std::map<std::string, EEffect> differs;
};

constexpr int kOnMainRow = CTNTrackWidget::kMainRow;
constexpr int kOnCaptionRow = CTNTrackWidget::kCaptionRow;
// Where the clip goes on past the caption; the needle before the caption greys its transform.
constexpr std::int64_t kPastTheCaption = 2500;
constexpr std::int64_t kOnTheCaption = 1500;

// The editor's keys act wherever the user clicked, but in a text field being typed into: select-all
// picks only in the list that has the keyboard, and after a press on a greyed field the keys that
// would have edited its text remove nothing. Keys that need a selected clip find none after a click
// on the draft page or a tile, and none trims a caption the needle is not on.
const SFocusState kFocusStates[] = {
    { EFocus::Timeline, "the timeline", kOnMainRow, kPastTheCaption, kOnTheCaption, {} },
    // The monitor takes no keyboard: the timeline clicked before keeps it.
    { EFocus::Monitor, "the monitor", kOnMainRow, kPastTheCaption, kOnTheCaption, {} },
    { EFocus::PanelLabel, "a label of the clip page", kOnMainRow, kPastTheCaption, kOnTheCaption,
        { { "Ctrl+A", EEffect::None } } },
    { EFocus::DraftPage, "the draft page", kOnCaptionRow, 3000, kOnTheCaption,
        { { "Ctrl+C", EEffect::None }, { "Ctrl+X", EEffect::None }, { "Del", EEffect::None },
            { "Backspace", EEffect::None }, { "Ctrl+A", EEffect::None }, { "Esc", EEffect::None },
            { "[", EEffect::None }, { "]", EEffect::None } } },
    { EFocus::GreyedField, "the caption page's greyed blend slider", kOnCaptionRow, kCaptionPick, kCaptionStart / 2,
        { { "Ctrl+X", EEffect::None }, { "Del", EEffect::None }, { "Backspace", EEffect::None },
            { "Ctrl+A", EEffect::None }, { "[", EEffect::None }, { "]", EEffect::None } } },
    { EFocus::TextField, "the caption's text box", kOnCaptionRow, kCaptionPick, kOnTheCaption, {} },
    // The clip picked first: the tile's click takes the selection to the browser.
    { EFocus::MediaTile, "a media tile", kOnMainRow, kPastTheCaption, kOnTheCaption,
        { { "Ctrl+C", EEffect::None }, { "Ctrl+X", EEffect::None }, { "Del", EEffect::AskAndKeepTile },
            { "Backspace", EEffect::DeleteTile }, { "Ctrl+A", EEffect::SelectTiles }, { "Esc", EEffect::None },
            { "[", EEffect::None }, { "]", EEffect::None } } },
};

EEffect effectOf(const SFocusState& state, const SShortcut& key)
{
    if (state.focus == EFocus::TextField)
        return EEffect::None;
    const auto differs = state.differs.find(key.name);
    return differs == state.differs.end() ? key.effect : differs->second;
}

// What the user sees of the editor that a key may change.
struct SEditorShown {
    std::string items;
    bool playing = false;
    std::int64_t needle = 0;
    double scale = 0;
    int selected = 0;
    int tiles = 0;
    int selectedTiles = 0;
    std::int32_t copiedKind = -1;
    int asked = 0;
};

bool changed(const SEditorShown& before, const SEditorShown& after, EEffect effect)
{
    switch (effect) {
    case EEffect::None:
        return before.items != after.items || before.playing != after.playing || before.needle != after.needle
            || before.scale != after.scale || before.selected != after.selected || before.tiles != after.tiles
            || before.selectedTiles != after.selectedTiles || before.copiedKind != after.copiedKind
            || before.asked != after.asked;
    case EEffect::Edit:
        return before.items != after.items;
    case EEffect::Zoom:
        return before.scale != after.scale;
    case EEffect::Play:
        return after.playing != before.playing;
    case EEffect::Needle:
        return before.needle != after.needle;
    case EEffect::Copy:
        return after.copiedKind != before.copiedKind;
    case EEffect::Select:
        return after.selected > before.selected;
    case EEffect::Deselect:
        return after.selected == 0 && before.selected > 0;
    case EEffect::SelectTiles:
        return after.selectedTiles > before.selectedTiles;
    case EEffect::AskAndKeepTile:
        return after.asked > before.asked && after.tiles == before.tiles;
    case EEffect::DeleteTile:
        return after.asked > before.asked && after.tiles < before.tiles;
    }
    return false;
}

// The keys of the shortcut list pressed after a click on each part of the window.
class CTNMainEditWindowFocusKeysTest : public CTNMainEditWindowKeysTest {
protected:
    void SetUp() override
    {
        CTNMainEditWindowKeysTest::SetUp();
        // Four seconds: the clip goes on past the caption.
        showDraft(100);
        m_tileFile = m_folder.filePath(QStringLiteral("tile.mp4"));
        ASSERT_TRUE(writeQuarterClip(m_tileFile, 25));
        ASSERT_NO_FATAL_FAILURE(importTile());
        m_madeItems = itemsOnTimeline();
        // A question nobody expects is answered no, and counted.
        QObject::connect(&m_questions, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (!m_expectingQuestion) {
                    ++m_asked;
                    ADD_FAILURE() << "an unexpected question: " << modal->metaObject()->className();
                    modal->close();
                }
            }
        });
        m_questions.start(50);
    }
    void TearDown() override
    {
        m_questions.stop();
        CTNMainEditWindowKeysTest::TearDown();
    }

    // The media page holds the import tile and the tile of the file.
    void importTile()
    {
        CTNPageAsset* page = m_window->browserPanel()->assetPage();
        page->addAssetItem(m_tileFile, true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->hasPendingProbes() && tiles()->count() == 2; }, 20000));
    }
    CTNListWidget* tiles() const
    {
        return static_cast<CTNListWidget*>(m_window->browserPanel()->assetPage()->getCurrentListWidget());
    }
    static std::string itemsOnTimeline()
    {
        QSharedPointer<CTNTimeline> main = CTNEngineManager::instance()->getMainTimeline();
        std::string items;
        for (int index = 1; index < main->getVideoTrackCount(); ++index) {
            const CTNVideoTrack* track = main->getVideoTrackByIndex(index);
            for (int clip = 0; clip < track->getClipCount(); ++clip)
                items += "clip " + std::to_string(track->getClipByIndex(clip)->getInPoint()) + "-"
                    + std::to_string(track->getClipByIndex(clip)->getOutPoint()) + "; ";
        }
        for (const CTNTimelineCaption* at = main->getFirstCaption(); at; at = main->getNextCaption(at))
            items += "caption " + std::to_string(at->getInPoint()) + "+" + std::to_string(at->getDuration()) + "; ";
        return items;
    }
    SEditorShown shown() const
    {
        const CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
        const QList<STNCopyData>& copied = CTNEngineManager::instance()->copyDataList();
        return { itemsOnTimeline(), m_window->playerPanel()->isPlaying(), m_window->timelineWidget()->needleTime(),
            state->getScale(), int(state->selection().size()), tiles()->count(),
            int(tiles()->multiSelectedTiles().size()), copied.isEmpty() ? -1 : copied.first().kind, m_asked };
    }

    // The draft as it was made, nothing played, copied or selected, the zoom the draft's.
    void resetEditor()
    {
        if (m_window->playerPanel()->isPlaying())
            m_window->playerPanel()->on_btnClicked();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_window->playerPanel()->isPlaying(); }, 5000));
        while (CTNCommandManager::instance()->canUndo())
            m_window->timelineWidget()->on_btn_undo_clicked();
        ASSERT_EQ(itemsOnTimeline(), m_madeItems);
        if (tiles()->count() < 2)
            ASSERT_NO_FATAL_FAILURE(importTile());
        // As the window manager does once the tile's question has gone.
        if (!m_window->isActiveWindow())
            ASSERT_TRUE(focusWindowAsWindowManager(m_window.data()));
        tiles()->clearMultiSelection(false);
        m_window->timelineWidget()->clearClipSelection();
        // Once the rows have been laid out again after the undo.
        QTest::qWait(0);
        m_window->timelineWidget()->resetZoom();
        CTNEngineManager::instance()->copyRecordsToClipboard({ STNCopyData {} });
    }
    // What a key needs to show its effect: an edit to undo, one to make again, a clip to paste,
    // a zoom to come back from.
    void prepareFor(const SShortcut& key)
    {
        CTNTimeLineWidget* timeline = m_window->timelineWidget();
        const std::string name = key.name;
        if (name == "Ctrl+Z" || name == "Ctrl+Y") {
            clickRuler(300);
            timeline->splitClip(false);
            ASSERT_TRUE(CTNCommandManager::instance()->canUndo());
            if (name == "Ctrl+Y")
                timeline->on_btn_undo_clicked();
        } else if (name == "Ctrl+V") {
            clickRow(rowOfKind(CTNTrackWidget::kCaptionRow), kCaptionPick);
            timeline->copySelectedClip();
            ASSERT_EQ(CTNEngineManager::instance()->copyDataList().first().kind, STNCopyData::kCaption);
        } else if (name == "-") {
            timeline->on_smallSlider_clicked();
        }
    }
    // The clicks that pick the item and put the needle for the state, then the click on its part
    // of the window; the widget clicked last.
    QWidget* enter(const SFocusState& state)
    {
        clickRow(rowOfKind(state.pickedRow), state.pickedAt);
        clickRuler(state.needle);
        CTNEditPanel* panels = m_window->editPanel();
        QWidget* part = nullptr;
        QPoint at;
        switch (state.focus) {
        case EFocus::Timeline:
            part = rowOfKind(kOnMainRow);
            at = QPoint(CTNTimelineWidgetManager::getInstance()->timeToRowX(state.pickedAt), part->height() / 2);
            break;
        case EFocus::Monitor:
            part = m_window->playerPanel()->liveWindow();
            at = QPoint(part->width() / 10, part->height() / 10);
            break;
        case EFocus::PanelLabel:
            part = panels->clipEditPanel()->findChild<QWidget*>(QStringLiteral("label_opacity"));
            break;
        case EFocus::DraftPage:
            part = panels->blankPanel();
            at = QPoint(part->width() / 2, part->height() - 20);
            break;
        case EFocus::GreyedField:
            part = panels->captionEditPanel()->findChild<QWidget*>(QStringLiteral("slider_mixture_Opacity"));
            break;
        case EFocus::TextField:
            part = panels->captionEditPanel()->findChild<QTextEdit*>(QStringLiteral("captionEdit"));
            break;
        case EFocus::MediaTile:
            part = tiles()->itemWidget(tiles()->item(1));
            break;
        }
        if (part)
            clickAsUser(part, at.isNull() ? part->rect().center() : at);
        return part;
    }
    // Answers the question the key asks about the tile, keeping or deleting it.
    void expectTileQuestion(bool deleteIt)
    {
        m_expectingQuestion = true;
        answerNextModal([this, deleteIt](QWidget* modal) {
            ++m_asked;
            saveScreenshot(screenWith({ m_window.data(), modal }), QStringLiteral("tile question"));
            clickAsUser(modal->findChild<QPushButton*>(
                deleteIt ? QStringLiteral("btn_msg_ok") : QStringLiteral("btn_msg_cancel")));
            m_expectingQuestion = false;
        });
    }

    QString m_tileFile;
    std::string m_madeItems;
    QTimer m_questions;
    bool m_expectingQuestion = false;
    int m_asked = 0;
};

TEST_F(CTNMainEditWindowFocusKeysTest, EveryKeyActsAfterAClickAnywhereButInATextFieldBeingTypedInto)
{
    CTNMainEditWindow* window = m_window.data();
    for (const SFocusState& state : kFocusStates) {
        bool shot = false;
        for (const SShortcut& key : kShortcuts) {
            SCOPED_TRACE(std::string(key.name) + " after a click on " + state.what);
            ASSERT_NO_FATAL_FAILURE(resetEditor());
            ASSERT_NO_FATAL_FAILURE(prepareFor(key));
            QWidget* clicked = enter(state);
            ASSERT_NE(clicked, nullptr);
            ASSERT_FALSE(clicked->visibleRegion().isEmpty()) << "the part clicked shows";
            if (!shot) {
                saveScreenshot(window, QStringLiteral("clicked %1").arg(QLatin1String(state.what)));
                shot = true;
            }
            const EEffect effect = effectOf(state, key);
            if (effect == EEffect::AskAndKeepTile || effect == EEffect::DeleteTile)
                expectTileQuestion(effect == EEffect::DeleteTile);
            const SEditorShown before = shown();
            typeKeyAsUser(window, key.key, key.held);
            if (effect == EEffect::None) {
                QTest::qWait(100);
                EXPECT_FALSE(changed(before, shown(), EEffect::None))
                    << "the key did something; focus on "
                    << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                    : "nothing");
            } else {
                EXPECT_TRUE(QTest::qWaitFor([&] { return changed(before, shown(), effect); }, 5000))
                    << "the key did nothing; focus on "
                    << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                    : "nothing");
            }
        }
    }
}

// A key the editor takes is not the focused control's as well: the media list clicked keeps its
// current tile while Left steps the needle.
TEST_F(CTNMainEditWindowFocusKeysTest, TheFocusedListDoesNotTakeTheEditorsKeyToo)
{
    CTNMainEditWindow* window = m_window.data();
    clickRuler(1500);
    clickAsUser(tiles()->itemWidget(tiles()->item(1)));
    ASSERT_EQ(QApplication::focusWidget(), tiles());
    ASSERT_EQ(tiles()->currentRow(), 1);
    const std::int64_t needle = window->timelineWidget()->needleTime();
    typeKeyAsUser(window, Qt::Key_Left);
    EXPECT_LT(window->timelineWidget()->needleTime(), needle);
    EXPECT_EQ(tiles()->currentRow(), 1) << "the list took Left too";
}

TEST_F(CTNMainEditWindowKeysTest, TypingIntoAPanelsBoxEditsTheBoxOnly)
{
    CTNMainEditWindow* window = showDraft();
    clickRow(rowOfKind(CTNTrackWidget::kCaptionRow), 1500);
    auto* text = window->editPanel()->captionEditPanel()->findChild<QTextEdit*>(QStringLiteral("captionEdit"));
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->isVisible());
    clickAsUser(text);
    typeKeyAsUser(window, Qt::Key_End);
    typeKeyAsUser(window, Qt::Key_Space);
    typeTextAsUser(window, QStringLiteral("ok"));
    typeKeyAsUser(window, Qt::Key_Home);
    typeKeyAsUser(window, Qt::Key_Delete);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("ords ok"));
    EXPECT_FALSE(window->playerPanel()->isPlaying());
    EXPECT_EQ(captionCount(), 1);
    EXPECT_FALSE(saveScreenshot(window, QStringLiteral("typed")).isEmpty());
}

} // namespace
