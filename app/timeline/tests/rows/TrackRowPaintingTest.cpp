// What a row draws, painted offscreen into pictures: the empty timeline's tip and the sound switch,
// bodies in their kinds' colours with square corners while selected, labels only on wide bodies,
// transition icons beside wide clips, labels as their text laid out in its box, thumbnail strips,
// waveform bands by volume, and keyframes of the selected item with the one under the needle
// marked.
#include "CTNClipData.h"
#include "CTNEditPanelWidgetManager.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"
#include "TNScreenshots.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const QColor kBackdrop(27, 27, 28);

QSharedPointer<CTNClipData> itemAt(int kind, std::int64_t in, std::int64_t out, const QString& name = QString())
{
    auto view = QSharedPointer<CTNClipData>::create();
    view->kind = kind;
    view->displayName = name;
    view->setTimeRange(in, out, false);
    view->trimOut = out - in;
    view->mediaLength = out - in;
    // Thumbnails and waveform as they arrive from the engines.
    view->waveformNeedsRequest = false;
    return view;
}

QImage solid(const QColor& colour)
{
    QImage image(CTNClipData::kThumbnailWidth, CTNClipData::kThumbnailHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// A waveform at full scale: every pair spans -1..1.
void deliverWaveform(CTNClipData& view, int pairs)
{
    view.leftSamples.assign(std::size_t(pairs) * 2, 0.0f);
    for (int pair = 0; pair < pairs; ++pair) {
        view.leftSamples[std::size_t(pair) * 2] = -1.0f;
        view.leftSamples[std::size_t(pair) * 2 + 1] = 1.0f;
    }
    view.rightSamples = view.leftSamples;
    view.samplesPerGroup = 1;
    view.audioSampleCount = pairs;
}

::testing::AssertionResult near(const QImage& picture, int x, int y, const QColor& expected, int tolerance = 10)
{
    const QColor found = picture.pixelColor(x, y);
    const int distance = std::abs(found.red() - expected.red()) + std::abs(found.green() - expected.green())
        + std::abs(found.blue() - expected.blue());
    if (distance <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << found.name().toStdString()
                                         << ", not " << expected.name().toStdString();
}

class TrackRowPaintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CTNTimelineWidgetManager::destroyInstance();
        CTNEditPanelWidgetManager::destroyInstance();
        // 100 pixels a second from x 98; the tiles' grid of 30 frames per ruler tick.
        state()->setScale(0.1);
        state()->setRulerStep(30);
        state()->setAllTracksEmpty(false);
    }
    void TearDown() override
    {
        CTNEditPanelWidgetManager::destroyInstance();
        CTNTimelineWidgetManager::destroyInstance();
    }
    static CTNTimelineWidgetManager* state() { return CTNTimelineWidgetManager::getInstance(); }
    static std::unique_ptr<CTNTrackWidget> rowOf(int kind, int height)
    {
        auto row = std::make_unique<CTNTrackWidget>(kind);
        row->resize(1000, height);
        return row;
    }
    static QImage paint(CTNTrackWidget& row, const QString& step)
    {
        QImage picture(row.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(kBackdrop);
        row.render(&picture, QPoint(), QRegion(), QWidget::RenderFlags());
        EXPECT_FALSE(saveScreenshot(picture, step).isEmpty());
        return picture;
    }
    // Pixels of the picture's part that are not the colour.
    static int othersIn(const QImage& picture, const QRect& area, const QColor& colour)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += near(picture, x, y, colour, 30) ? 0 : 1;
        return count;
    }
};

TEST_F(TrackRowPaintingTest, AnEmptyTimelineShowsOnlyTheTipAndOneClipAnywhereBringsTheSoundSwitch)
{
    auto main = rowOf(CTNTrackWidget::kMainRow, 70);
    state()->setAllTracksEmpty(true);
    QImage picture = paint(*main, QStringLiteral("empty"));
    EXPECT_TRUE(near(picture, 900, 35, QColor(39, 39, 42)));
    EXPECT_TRUE(near(picture, 60, 35, kBackdrop)) << "nothing left of the frame";
    // The icon and the grey text after it.
    EXPECT_GT(othersIn(picture, QRect(108, 25, 16, 20), QColor(39, 39, 42)), 20);
    EXPECT_GT(othersIn(picture, QRect(134, 25, 300, 20), QColor(39, 39, 42)), 50);
    EXPECT_TRUE(near(picture, 49, 35, kBackdrop));

    state()->setAllTracksEmpty(false);
    picture = paint(*main, QStringLiteral("sound-switch"));
    EXPECT_TRUE(near(picture, 900, 35, kBackdrop));
    EXPECT_EQ(main->muteButtonRect(), QRect(39, 25, 20, 20));
    EXPECT_GT(othersIn(picture, QRect(39, 25, 20, 20), kBackdrop), 200);
    state()->m_mainTrackMuted = true;
    const QImage muted = paint(*main, QStringLiteral("muted-switch"));
    EXPECT_NE(muted.copy(39, 25, 20, 20), picture.copy(39, 25, 20, 20));
}

TEST_F(TrackRowPaintingTest, BodiesTakeTheirKindsColourAndLoseTheirRoundCornersWhileSelected)
{
    struct SCase {
        int row;
        int height;
        int kind;
        QColor colour;
    };
    const SCase cases[] = {
        { CTNTrackWidget::kAudioRow, 50, STNClipViewFields::kAudioClip, QColor(13, 68, 88) },
        { CTNTrackWidget::kCaptionRow, 26, 4, QColor(139, 102, 65) },
        { CTNTrackWidget::kCaptionRow, 26, STNClipViewFields::kCompoundCaption, QColor(152, 60, 82) },
        { CTNTrackWidget::kCaptionRow, 26, 7, QColor(232, 160, 25) },
        { CTNTrackWidget::kCaptionRow, 26, 8, QColor(102, 75, 167) },
        { CTNTrackWidget::kStickerRow, 26, STNClipViewFields::kSticker, QColor(209, 161, 0) },
        { CTNTrackWidget::kEffectRow, 26, STNClipViewFields::kTimelineEffect, QColor(65, 134, 131) },
        { CTNTrackWidget::kEffectRow, 26, STNClipViewFields::kTimelineFilter, QColor(65, 68, 134) },
        { CTNTrackWidget::kAdjustmentRow, 26, STNClipViewFields::kAdjustment, QColor(38, 113, 160) },
    };
    for (const SCase& test : cases) {
        auto row = rowOf(test.row, test.height);
        const QSharedPointer<CTNClipData> view = itemAt(test.kind, 1000, 3000, QStringLiteral("Item"));
        row->insertClipData(0, view);
        const QString step = QStringLiteral("kind-%1").arg(test.kind);
        QImage picture = paint(*row, step);
        const QRect body = CTNTrackWidget::clipRect(view.data());
        ASSERT_EQ(body, QRect(198, 0, 200, view->viewHeight()));
        EXPECT_TRUE(near(picture, 390, test.height - 3, test.colour)) << step.toStdString();
        EXPECT_FALSE(near(picture, 198, 1, test.colour, 40)) << step.toStdString() << ": a round corner";
        // The label: an icon and a white name for the floating items, a duration box for sound.
        EXPECT_GT(othersIn(picture, QRect(203, 5, 60, 12), test.colour), 10) << step.toStdString();

        state()->addSelectedClipData(view.data());
        picture = paint(*row, step + QStringLiteral("-selected"));
        EXPECT_TRUE(near(picture, 198, 1, test.colour)) << step.toStdString() << ": a square corner";
        // The white trim handles outside the body.
        EXPECT_TRUE(near(picture, 193, test.height / 2 + 5, Qt::white)) << step.toStdString();
        EXPECT_TRUE(near(picture, 403, test.height / 2 + 5, Qt::white)) << step.toStdString();
        state()->clearSelection();
    }
}

TEST_F(TrackRowPaintingTest, NarrowBodiesShowOnlyTheirColourAndNarrowClipsNoTransitionIcon)
{
    auto captions = rowOf(CTNTrackWidget::kCaptionRow, 26);
    captions->insertClipData(0, itemAt(4, 1000, 1100, QStringLiteral("Wide enough? no")));
    captions->insertClipData(1, itemAt(4, 3000, 5000, QStringLiteral("Hello")));
    const QImage picture = paint(*captions, QStringLiteral("narrow-caption"));
    EXPECT_EQ(othersIn(picture, QRect(199, 2, 8, 22), QColor(139, 102, 65)), 0);
    EXPECT_GT(othersIn(picture, QRect(424, 5, 40, 16), QColor(139, 102, 65)), 10) << "the name";

    // Two wide touching clips get the empty-slot icon; beside a narrow clip there is none.
    auto video = rowOf(CTNTrackWidget::kVideoRow, 70);
    for (const auto& [in, out] : { std::pair(0, 2000), std::pair(2000, 4000), std::pair(4000, 4150) }) {
        const QSharedPointer<CTNClipData> view = itemAt(STNClipViewFields::kVideoClip, in, out);
        view->thumbnails.insert(0, { 0, solid(QColor(60, 60, 60)) });
        video->insertClipData(video->getClipCount(), view);
    }
    video->rebuildTransitions();
    ASSERT_EQ(video->transitionDatas().size(), 2);
    QImage joins = paint(*video, QStringLiteral("joins"));
    // The grey disc about x 298 and 498, where each join's 20 x 20 icon is centred.
    EXPECT_TRUE(near(joins, 298 + 4, 35 - 4, QColor(212, 212, 212), 30));
    EXPECT_FALSE(near(joins, 498 + 4, 35 - 4, QColor(212, 212, 212), 30));

    // Selected, the clip's frame takes the place of both its joins' icons.
    state()->addSelectedClipData(video->getClipDataByIndex(1));
    joins = paint(*video, QStringLiteral("joins-selected"));
    EXPECT_FALSE(near(joins, 298 + 4, 35 - 4, QColor(212, 212, 212), 30));
}

TEST_F(TrackRowPaintingTest, VideoClipsTileTheirThumbnailsUnlessTheirSourceIsTooShort)
{
    auto video = rowOf(CTNTrackWidget::kMainRow, 70);
    const QSharedPointer<CTNClipData> clip = itemAt(STNClipViewFields::kVideoClip, 0, 2000, QStringLiteral("long"));
    clip->thumbnails.insert(0, { 0, solid(QColor(200, 30, 30)) });
    clip->thumbnails.insert(1237500, { 0, solid(QColor(30, 200, 30)) });
    // 60 pixels show 600 ms: a tenth of a second is under 0.3 of that.
    const QSharedPointer<CTNClipData> shortClip = itemAt(STNClipViewFields::kVideoClip, 2000, 2150, QStringLiteral("s"));
    shortClip->thumbnails.insert(0, { 0, solid(QColor(200, 30, 30)) });
    deliverWaveform(*shortClip, 100);
    const QSharedPointer<CTNClipData> freeze = itemAt(STNClipViewFields::kVideoClip, 3000, 4500);
    freeze->isFreeze = true;
    freeze->thumbnails.insert(500000, { 0, solid(QColor(30, 30, 200)) });
    for (const QSharedPointer<CTNClipData>& view : { clip, shortClip, freeze })
        video->insertClipData(video->getClipCount(), view);
    const QImage picture = paint(*video, QStringLiteral("strips"));
    // Tiles from y 18 to 51 at 98 (the thumbnail at 0) and at 158, 218 and 278 (each the first at or
    // after its key on the grid of 123.75 ms, else the last one).
    EXPECT_TRUE(near(picture, 120, 30, QColor(200, 30, 30)));
    EXPECT_TRUE(near(picture, 180, 45, QColor(30, 200, 30)));
    EXPECT_TRUE(near(picture, 290, 30, QColor(30, 200, 30)));
    EXPECT_FALSE(near(picture, 120, 55, QColor(200, 30, 30), 60)) << "below the strip";
    // The short clip: its label alone, no tiles, no waveform.
    EXPECT_TRUE(near(picture, 302, 30, QColor(13, 41, 78)));
    EXPECT_TRUE(near(picture, 302, 66, QColor(13, 41, 78)));
    // The freeze frame repeats its one thumbnail over its whole body.
    for (int x : { 400, 460, 520, 545 })
        EXPECT_TRUE(near(picture, x, 30, QColor(30, 30, 200))) << x;
    EXPECT_FALSE(near(picture, 547, 30, QColor(30, 30, 200), 60)) << "the tiles stop inside the body";
}

TEST_F(TrackRowPaintingTest, ALabelLooksAsTheTextLaidOutInItsBox)
{
    const QColor body(139, 102, 65);
    auto captions = rowOf(CTNTrackWidget::kCaptionRow, 26);
    struct SCase {
        QString name;
        std::int64_t out;
    };
    // Two names that fit and one cut at its short body's end.
    const SCase cases[] = { { QStringLiteral("Hello there"), 5000 }, { QStringLiteral("Ågjy 00:00:02"), 5000 },
        { QStringLiteral("A name far longer than its body"), 1900 } };
    for (const SCase& test : cases) {
        captions->clearClipDatas();
        const QSharedPointer<CTNClipData> caption = itemAt(4, 1000, test.out, test.name);
        captions->insertClipData(0, caption);
        const QImage picture = paint(*captions, QStringLiteral("label"));
        // The name's box: 5 pixels after the 16-pixel icon, 16 pixels high at y 5, to the body's end.
        const QRect rect = CTNTrackWidget::clipRect(caption.data());
        const int iconRight = rect.x() + 5 + 16;
        const QRect box = QRect(iconRight + 5, 5, rect.x() + rect.width() - iconRight - 5, 16);
        QImage expected(picture.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(body);
        QPainter painter(&expected);
        QFont font;
        font.setPointSizeF(8);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignVCenter | Qt::TextSingleLine, test.name);
        painter.end();
        // Above and below the box, short of the body's rounded end; the box itself to its end.
        const QRect around = QRect(box.x(), 2, 150, 22).intersected(box.adjusted(0, -3, -5, 3));
        EXPECT_EQ(picture.copy(around), expected.copy(around)) << test.name.toStdString();
        EXPECT_EQ(picture.copy(box), expected.copy(box)) << test.name.toStdString();
    }
}

TEST_F(TrackRowPaintingTest, BadgesStandBetweenTheDurationAndTheNameEachTakingItsRoom)
{
    auto video = rowOf(CTNTrackWidget::kMainRow, 70);
    const QSharedPointer<CTNClipData> clip = itemAt(STNClipViewFields::kVideoClip, 0, 4000, QStringLiteral("Name"));
    clip->thumbnails.insert(0, { 0, solid(QColor(60, 60, 60)) });
    video->insertClipData(0, clip);
    // The last bright column of the label band: the name's end, which comes last.
    const auto nameEnd = [&](const QString& step) {
        const QImage picture = paint(*video, step);
        for (int x = 480; x > 98; --x)
            for (int y = 2; y < 16; ++y)
                if (picture.pixelColor(x, y).lightness() > 180)
                    return x;
        return -1;
    };
    const int plain = nameEnd(QStringLiteral("plain"));
    ASSERT_GT(plain, 0);
    clip->hasTaggedEffect = true;
    EXPECT_EQ(nameEnd(QStringLiteral("effect")), plain + 20);
    clip->hasTaggedFilter = true;
    EXPECT_EQ(nameEnd(QStringLiteral("effect-filter")), plain + 40);
    // A still takes no sound badge even when muted.
    clip->originalSoundOff = true;
    EXPECT_EQ(nameEnd(QStringLiteral("effect-filter-muted")), plain + 60);
    clip->isImage = true;
    EXPECT_EQ(nameEnd(QStringLiteral("still-muted")), plain + 40);
}

TEST_F(TrackRowPaintingTest, TemplateModeMarksReplaceableClipsAndTheirFootageGroup)
{
    const QColor mark(227, 71, 89);
    const QColor tile(60, 60, 60);
    auto video = rowOf(CTNTrackWidget::kMainRow, 70);
    const QSharedPointer<CTNClipData> clip = itemAt(STNClipViewFields::kVideoClip, 1000, 5000, QStringLiteral("a"));
    clip->thumbnails.insert(0, { 0, solid(tile) });
    clip->templateGroupLabel = QStringLiteral("Group 2");
    video->insertClipData(0, clip);
    // The body starts at x 198; the mark starts at (203, 25), 20 high and at least 65 wide, grown
    // to hold its whole word; the group box follows 5 pixels after it.
    QImage picture = paint(*video, QStringLiteral("editing"));
    EXPECT_TRUE(near(picture, 264, 26, tile));

    state()->m_templateEditMode = true;
    picture = paint(*video, QStringLiteral("template"));
    // Along its top band, clear of the rounded corners and of what it holds.
    int markEnd = 210;
    while (markEnd < picture.width() && near(picture, markEnd, 27, mark))
        ++markEnd;
    EXPECT_GE(markEnd - 203, 65);
    int lastText = 0;
    for (int x = 225; x < picture.width(); ++x)
        for (int y = 27; y < 43; ++y)
            if (picture.pixelColor(x, y).lightness() > 200 && x < markEnd + 5)
                lastText = x;
    EXPECT_GT(lastText, 230) << "the word is drawn";
    EXPECT_LE(lastText, markEnd - 3) << "the word ends inside the mark";
    EXPECT_TRUE(near(picture, markEnd + 2, 35, tile)) << "between the two boxes";
    EXPECT_TRUE(near(picture, markEnd + 9, 27, mark)) << "the group box";
    EXPECT_GT(picture.pixelColor(213, 30).lightness(), 200) << "the ticked box";

    clip->footageReplaceable = false;
    picture = paint(*video, QStringLiteral("template-fixed"));
    EXPECT_TRUE(near(picture, 214, 35, mark, 30)) << "the empty box shows the mark through it";
}

TEST_F(TrackRowPaintingTest, TheWaveformBandFollowsTheVolumeAndAMutedClipHasNone)
{
    const QColor soundBody(13, 68, 88);
    const QColor soundWave(QStringLiteral("#165A72"));
    auto audio = rowOf(CTNTrackWidget::kAudioRow, 50);
    const QSharedPointer<CTNClipData> loud = itemAt(STNClipViewFields::kAudioClip, 0, 2000);
    loud->waveformScale = 1.0f;
    const QSharedPointer<CTNClipData> silent = itemAt(STNClipViewFields::kAudioClip, 3000, 5000);
    silent->waveformScale = 0.0f;
    for (const QSharedPointer<CTNClipData>& view : { loud, silent }) {
        deliverWaveform(*view, 400);
        audio->insertClipData(audio->getClipCount(), view);
    }
    QImage picture = paint(*audio, QStringLiteral("sound"));
    // At volume 2 the band is 31 pixels (the row's 50 less 19), drawn from its middle less 3 down.
    EXPECT_TRUE(near(picture, 200, 40, soundWave, 25));
    EXPECT_TRUE(near(picture, 200, 31, soundWave, 25));
    EXPECT_TRUE(near(picture, 200, 28, soundBody));
    EXPECT_TRUE(near(picture, 500, 40, soundBody));
    // Turned down, the band shrinks on the next paint.
    loud->waveformScale = 0.5f;
    picture = paint(*audio, QStringLiteral("sound-turned-down"));
    EXPECT_TRUE(near(picture, 200, 40, soundWave, 25));
    EXPECT_TRUE(near(picture, 200, 31, soundBody));

    const QColor videoBody(13, 41, 78);
    const QColor videoWave(QStringLiteral("#1D4983"));
    auto main = rowOf(CTNTrackWidget::kMainRow, 70);
    const QSharedPointer<CTNClipData> clip = itemAt(STNClipViewFields::kVideoClip, 0, 2000);
    const QSharedPointer<CTNClipData> muted = itemAt(STNClipViewFields::kVideoClip, 2000, 4000);
    muted->originalSoundOff = true;
    for (const QSharedPointer<CTNClipData>& view : { clip, muted }) {
        view->thumbnails.insert(0, { 0, solid(QColor(60, 60, 60)) });
        deliverWaveform(*view, 400);
        main->insertClipData(main->getClipCount(), view);
    }
    picture = paint(*main, QStringLiteral("video-sound"));
    // At volume 1 the band is 8 pixels, from y 62 to the body's foot.
    EXPECT_TRUE(near(picture, 200, 65, videoWave, 25));
    EXPECT_TRUE(near(picture, 200, 58, videoBody));
    EXPECT_TRUE(near(picture, 400, 65, videoBody));
    // The muted clip's badge beside its duration box.
    EXPECT_GT(othersIn(picture, QRect(298 + 8 + 60, 1, 30, 16), videoBody), 10);
}

TEST_F(TrackRowPaintingTest, OnlyTheSelectedItemShowsKeyframesAndTheOneUnderTheNeedleStandsOut)
{
    const QColor white(Qt::white);
    const QColor current(QStringLiteral("#F6C344"));
    const QColor chosen(QStringLiteral("#E34759"));
    auto captions = rowOf(CTNTrackWidget::kCaptionRow, 26);
    const QSharedPointer<CTNClipData> caption = itemAt(4, 1000, 3000, QStringLiteral("Keys"));
    for (std::int64_t key : { 200000, 500000, 1500000 })
        caption->keyframes.insert(key, {});
    caption->selectedKeyframes = { 1500000 };
    captions->insertClipData(0, caption);
    // Keys at 1.2 s, 1.5 s and 2.5 s: x 218, 248 and 348, centred on y 13.
    QImage picture = paint(*captions, QStringLiteral("keys-unselected"));
    EXPECT_FALSE(near(picture, 248, 13, white, 60));

    state()->addSelectedClipData(caption.data());
    CTNEditPanelWidgetManager::getInstance()->setObjectStart(1000 * 1000);
    state()->m_needleTime = 1500;
    picture = paint(*captions, QStringLiteral("keys"));
    EXPECT_TRUE(near(picture, 218, 13, white, 30));
    EXPECT_TRUE(near(picture, 248, 13, current, 40));
    EXPECT_TRUE(near(picture, 348, 13, chosen, 40));

    caption->trimming = true;
    caption->keyframeDragOffset = -500000;
    caption->draggedKeyframes = { 1500000 };
    picture = paint(*captions, QStringLiteral("keys-trimming"));
    EXPECT_TRUE(near(picture, 248, 13, white, 30)) << "no needle mark while trimming";
    EXPECT_TRUE(near(picture, 298, 13, chosen, 40)) << "the dragged copy at its offset";
}

} // namespace
