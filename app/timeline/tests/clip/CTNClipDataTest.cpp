// The clip view's own steps: its span with the captions bound to it, its size in a row, the copy
// for another row and the thumbnail cut of a picture.
#include "CTNClipData.h"

#include "CTNTimelineWidgetManager.h"
#include "CTNTrackWidget.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

class CTNClipDataTest : public ::testing::Test {
protected:
    void TearDown() override { CTNTimelineWidgetManager::destroyInstance(); }

    CTNClipData* caption(std::int64_t in, std::int64_t out)
    {
        auto* view = new CTNClipData;
        view->kind = 4;
        view->setTimeRange(in, out, false);
        m_captions.emplace_back(view);
        clip.boundItems.append(view);
        return view;
    }
    QString captionSpans() const
    {
        QStringList spans;
        for (const CTNClipData* view : clip.boundItems)
            spans << QStringLiteral("%1-%2").arg(view->inPoint).arg(view->outPoint);
        return spans.join(' ');
    }

    CTNClipData clip;
    std::vector<std::unique_ptr<CTNClipData>> m_captions;
};

TEST_F(CTNClipDataTest, BoundCaptionsFollowTheClipButNeverBelowZeroAndNotDuringATrim)
{
    clip.setTimeRange(1000, 5000, false);
    caption(1500, 2000);
    caption(1200, 1400);
    CTNClipData* nested = caption(3000, 3500);
    auto inner = std::make_unique<CTNClipData>();
    inner->kind = STNClipViewFields::kVideoClip;
    // A caption carries no bound items of its own; only clip views move theirs.
    nested->boundItems.append(inner.get());

    clip.setTimeRange(1500, 5500, true);
    EXPECT_EQ(captionSpans(), "2000-2500 1700-1900 3500-4000");
    EXPECT_EQ(inner->inPoint, 0);

    CTNTimelineWidgetManager::getInstance()->m_trimInProgress = true;
    clip.setTimeRange(1600, 5500, true);
    EXPECT_EQ(captionSpans(), "2000-2500 1700-1900 3500-4000");
    CTNTimelineWidgetManager::getInstance()->m_trimInProgress = false;

    // Left by more than the first caption's start: the clip does not land at 0, so the walk stops.
    clip.setTimeRange(1500, 5500, false);
    clip.shiftBoundItems(-1800);
    EXPECT_EQ(captionSpans(), "2000-2500 1700-1900 3500-4000");
    // The clip lands at 0: the first caption is held at 0, the rest move as far as it did.
    clip.setTimeRange(1800, 5800, false);
    clip.setTimeRange(0, 4000, true);
    EXPECT_EQ(captionSpans(), "300-800 0-200 1800-2300");
}

TEST_F(CTNClipDataTest, AViewIsAsWideAsItsShownSourceAtTheZoomAndAsHighAsItsKind)
{
    CTNTimelineWidgetManager::getInstance()->setScale(0.1);
    const struct {
        int kind;
        std::int64_t trimIn, trimOut;
        float speed;
        int width, height;
    } cases[] = {
        { 0, 0, 2000, 1.0f, 200, 70 },
        { 1, 500, 2000, 2.0f, 75, 50 },
        { 0, 0, 1999, 1.0f, 199, 70 },
        { 3, 0, 1000, 1.0f, 100, 70 },
        { 9, 0, 1000, 1.0f, 100, 26 },
        { 0, -1, 1000, 1.0f, 0, 70 },
        { 0, 1000, 1000, 1.0f, 0, 70 },
        { 0, 0, 0, 1.0f, 0, 70 },
    };
    for (const auto& c : cases) {
        CTNClipData view;
        view.kind = c.kind;
        view.trimIn = c.trimIn;
        view.trimOut = c.trimOut;
        view.speed = c.speed;
        EXPECT_EQ(view.viewWidth(), c.width) << c.kind << " " << c.trimIn << ".." << c.trimOut;
        EXPECT_EQ(view.viewHeight(), c.height) << c.kind;
    }
    CTNClipData placed;
    placed.trimOut = 1000;
    placed.setTimeRange(500, 1500, false);
    EXPECT_EQ(CTNTrackWidget::clipRect(&placed), QRect(148, 0, 100, 70));
    EXPECT_EQ(CTNTrackWidget::clipColor(&placed), QColor(13, 41, 78));
}

TEST_F(CTNClipDataTest, ACopyForAnotherRowTakesTheItemButNotItsRowState)
{
    CTNTrackWidget row(CTNTrackWidget::kMainRow, nullptr);
    clip.ownerTrack = &row;
    clip.hasTaggedFilter = true;
    clip.selected = true;
    clip.visible = false;
    clip.footageReplaceable = false;
    clip.stickerIcon = QPixmap(16, 16);
    caption(0, 100);
    const CTNClipData copy(clip);
    EXPECT_TRUE(copy.hasTaggedFilter);
    EXPECT_EQ(copy.stickerIcon.size(), QSize(16, 16));
    EXPECT_FALSE(copy.selected);
    EXPECT_TRUE(copy.visible);
    EXPECT_TRUE(copy.footageReplaceable);
    EXPECT_TRUE(copy.boundItems.isEmpty());
    // A view of a caption row has no model clip; neither has a view without a model track.
    EXPECT_EQ(copy.getModelClip(), nullptr);
    EXPECT_EQ(copy.getFootageId(), QString());
    EXPECT_EQ(m_captions.front()->getModelClip(), nullptr);
}

TEST_F(CTNClipDataTest, AThumbnailIsTheCentreOfThePictureAtItsAspect)
{
    // Left quarter red, middle half green, right quarter blue.
    QImage wide(400, 100, QImage::Format_RGB32);
    wide.fill(Qt::green);
    QPainter painter(&wide);
    painter.fillRect(0, 0, 100, 100, Qt::red);
    painter.fillRect(300, 0, 100, 100, Qt::blue);
    painter.end();
    const QImage thumbnail = CTNClipData::scaleThumbnail(wide, 60, 34);
    ASSERT_EQ(thumbnail.size(), QSize(60, 34));
    EXPECT_EQ(QColor(thumbnail.pixel(3, 17)), QColor(Qt::green)) << "the sides are cut";
    EXPECT_EQ(QColor(thumbnail.pixel(56, 17)), QColor(Qt::green));

    // Smaller than a thumbnail: the whole of it, scaled up.
    QImage small(20, 10, QImage::Format_RGB32);
    small.fill(Qt::red);
    const QImage grown = CTNClipData::scaleThumbnail(small, 60, 34);
    EXPECT_FALSE(grown.isNull());
    EXPECT_LE(grown.width(), 60);
    EXPECT_EQ(QColor(grown.pixel(grown.width() / 2, grown.height() / 2)), QColor(Qt::red));
    EXPECT_TRUE(CTNClipData::scaleThumbnail(QImage(), 60, 34).isNull());
}

} // namespace
