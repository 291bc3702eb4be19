// Speech to caption as one edit over the real track list: the caption row that has room (or a
// new one), the captions bound to their clips, the old bound captions replaced when asked and
// back after undo, a refused row leaving everything as it was.
#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNCmdIdentifyCaption.h"
#include "CTNCommandManager.h"
#include "CTNSpeechCaptionRows.h"
#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "TimelineEditorTesting.h"

namespace {

// The list's own answers, but no new row can be had.
class CNoNewRows : public ITNSpeechCaptionRows {
public:
    explicit CNoNewRows(CTNSpeechCaptionRows* rows)
        : m_rows(rows)
    {
    }
    TNClipViewPtr newCaptionView(const QString& text, std::int64_t start, std::int64_t duration) override
    {
        return m_rows->newCaptionView(text, start, duration);
    }
    CTNTrackWidget* insertCaptionRow(int) override { return nullptr; }
    bool isFreeForCaptions(CTNTrackWidget*, std::int64_t, std::int64_t) const override { return false; }
    void renumberRows() override { m_rows->renumberRows(); }

private:
    CTNSpeechCaptionRows* m_rows;
};

class SpeechCaptionCommandTest : public TimelineEditorTest {
protected:
    void SetUp() override
    {
        TimelineEditorTest::SetUp();
        loadStartingTimeline();
        speechRows = std::make_unique<CTNSpeechCaptionRows>(list.get());
    }

    // A caption of the clip at the index of the main track (track 1, video).
    static SSpeechCaption record(const QString& text, int start, int duration, int clipIndex)
    {
        SSpeechCaption caption;
        caption.text = text;
        caption.start = start;
        caption.duration = duration;
        caption.clipIndexInTrack = clipIndex;
        caption.trackIndex = 1;
        caption.clipType = 0;
        return caption;
    }
    QSharedPointer<CTNClipData> mainView(int index) const
    {
        return list->mainTrackWidget()->getSharedClipDataByIndex(index);
    }
    bool run(const QList<SSpeechCaption>& records, const QList<TNClipViewPtr>& views, bool deleteOld,
        int pictureHeight = 0, ITNSpeechCaptionRows* rows = nullptr)
    {
        return execute(QSharedPointer<CTNCommand>(new CTNCmdIdentifyCaption(
            list.get(), list.get(), rows ? rows : speechRows.get(), records, views, deleteOld, pictureHeight)));
    }
    // The rows from the top as "kind:caption texts", and each main clip's number of bound pairs.
    QString state() const
    {
        QStringList rows;
        for (int listRow = 1; CTNTrackWidget* row = list->trackWidgetAt(listRow); ++listRow) {
            QStringList texts;
            for (int index = 0; index < row->getClipCount(); ++index)
                if (row->getTrackType() == CTNTrackWidget::kCaptionRow)
                    texts << row->getClipDataByIndex(index)->displayName;
            rows << QStringLiteral("%1:%2").arg(row->getTrackType()).arg(texts.join(QLatin1Char(',')));
        }
        QStringList bound;
        for (int index = 0; index < list->mainTrackWidget()->getClipCount(); ++index)
            bound << QString::number(mainView(index)->getModelClip()->getAutoCaptionList().size());
        return rows.join(QLatin1Char(' ')) + QStringLiteral(" | ") + bound.join(QLatin1Char(','));
    }
    QList<CTNTimelineCaption*> captions() const
    {
        QList<CTNTimelineCaption*> all;
        for (CTNTimelineCaption* caption = timeline->getFirstCaption(); caption;
             caption = timeline->getNextCaption(caption))
            all << caption;
        return all;
    }

    std::unique_ptr<CTNSpeechCaptionRows> speechRows;
};

TEST_F(SpeechCaptionCommandTest, ANewCaptionRowUnderTheTopSpacerHoldsCaptionsBoundToTheirClips)
{
    EXPECT_EQ(state(), QStringLiteral("1: 0: 2: | 0,0,0"));
    runThrough(
        "speech to caption",
        [&] {
            return run({ record(QStringLiteral("你好"), 100, 800, 0), record(QString(), 900, 800, 0),
                           record(QStringLiteral("再见"), 2100, 800, 1) },
                { mainView(0), mainView(1) }, false, -100);
        },
        [&] { return state(); });
    // The record without a text made nothing.
    EXPECT_EQ(state(), QStringLiteral("3:你好,再见 1: 0: 2: | 1,1,0"));
    EXPECT_TRUE(bindingsHold());
    const QList<CTNTimelineCaption*> made = captions();
    ASSERT_EQ(made.size(), 2);
    for (CTNTimelineCaption* caption : made) {
        EXPECT_FLOAT_EQ(caption->getScaleX(), 0.4f);
        EXPECT_FLOAT_EQ(caption->getScaleY(), 0.4f);
        EXPECT_TRUE(caption->isBold());
        EXPECT_EQ(caption->getAttachment(QStringLiteral("isAllApply")), QStringLiteral("true"));
        // An empty main track's -100 lowers them by a quarter of it.
        EXPECT_FLOAT_EQ(caption->getCaptionTranslation().y, 25.0f);
    }
    EXPECT_EQ(made[0]->getClipTag(), QStringLiteral("0|1|0"));
    EXPECT_EQ(made[1]->getClipTag(), QStringLiteral("1|1|0"));
}

TEST_F(SpeechCaptionCommandTest, TheFirstCaptionRowTakesThemWhenFreeElseANewRowGoesAboveIt)
{
    struct SCase {
        const char* name;
        std::int64_t oldStart;
        QString expected;
    };
    const SCase cases[] = {
        { "an old caption inside the span", 2500, QStringLiteral("3:新 3:旧") },
        { "an old caption after the span", 5000, QStringLiteral("3:新,旧") },
    };
    for (const SCase& test : cases) {
        CTNTimelineCaption* old
            = timeline->addCaption(QStringLiteral("旧"), test.oldStart * 1000, 100000, false, QString());
        ASSERT_TRUE(old);
        CTNTrackWidget* row = putItemInNewRow(CTNTrackWidget::kCaptionRow, STNClipViewFields::kFirstCaption, *old);
        row->getClipDataByIndex(0)->displayName = QStringLiteral("旧");
        ASSERT_TRUE(run({ record(QStringLiteral("新"), 2000, 1500, 0) }, { mainView(0) }, false));
        EXPECT_TRUE(state().startsWith(test.expected + QLatin1Char(' '))) << test.name << ": " << state().toStdString();
        CTNCommandManager::instance()->undo();
        list->removeAllClipData(list->trackWidgetAt(1));
        list->removeEmptyTracks(true);
    }
}

TEST_F(SpeechCaptionCommandTest, ReplacedBoundCaptionsComeBackWhereTheyWereOnUndo)
{
    ASSERT_TRUE(run({ record(QStringLiteral("旧"), 100, 800, 0) }, { mainView(0) }, false));
    const QString once = state();
    ASSERT_TRUE(run({ record(QStringLiteral("新"), 200, 800, 0) }, { mainView(0) }, true));
    // The old caption's row went with it; the clip names only the new one.
    EXPECT_EQ(state(), QStringLiteral("3:新 1: 0: 2: | 1,0,0"));
    EXPECT_TRUE(bindingsHold());
    CTNCommandManager::instance()->undo();
    EXPECT_EQ(state(), once);
    EXPECT_TRUE(bindingsHold());
    ASSERT_EQ(captions().size(), 1);
    EXPECT_EQ(captions().first()->getText(), QStringLiteral("旧"));
    CTNCommandManager::instance()->redo();
    EXPECT_EQ(state(), QStringLiteral("3:新 1: 0: 2: | 1,0,0"));

    // Without the delete flag the earlier ones stay bound beside the new ones.
    CTNCommandManager::instance()->undo();
    ASSERT_TRUE(run({ record(QStringLiteral("又"), 3000, 800, 0) }, { mainView(0) }, false));
    EXPECT_TRUE(state().endsWith(QStringLiteral("| 2,0,0"))) << state().toStdString();
    CTNCommandManager::instance()->undo();
    EXPECT_EQ(state(), once);
}

TEST_F(SpeechCaptionCommandTest, ARefusedRowRecordsNothingAndPutsTheOldCaptionsBack)
{
    ASSERT_TRUE(run({ record(QStringLiteral("旧"), 100, 800, 0) }, { mainView(0) }, false));
    const QString once = state();
    CNoNewRows refusing(speechRows.get());
    EXPECT_FALSE(run({ record(QStringLiteral("新"), 5000, 800, 0) }, { mainView(0) }, true, 0, &refusing));
    EXPECT_EQ(state(), once);
    EXPECT_TRUE(bindingsHold());
    ASSERT_EQ(captions().size(), 1);
    EXPECT_EQ(captions().first()->getText(), QStringLiteral("旧"));
}

TEST_F(SpeechCaptionCommandTest, RaisesCaptionsByAQuarterOfThePictureAndListsOneCaptionPerStartAndKind)
{
    // Two clips' captions at one start and kind: both are made, the later one is listed.
    ASSERT_TRUE(run({ record(QStringLiteral("甲"), 100, 800, 0), record(QStringLiteral("乙"), 100, 800, 1) },
        { mainView(0), mainView(1) }, false, 1080));
    ASSERT_EQ(captions().size(), 2);
    for (CTNTimelineCaption* caption : captions())
        EXPECT_FLOAT_EQ(caption->getCaptionTranslation().y, -270.0f);
    EXPECT_TRUE(state().endsWith(QStringLiteral("| 0,1,0"))) << state().toStdString();
}

} // namespace
