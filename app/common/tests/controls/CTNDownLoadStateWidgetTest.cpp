// The download indicator through a download: the icon, the animation while it runs, and after it
// either nothing or the reload icon; and the loading bar of the lists that holds it.
#include "CTNDownLoadStateWidget.h"
#include "CTNLoadWaitingWidget.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"

#include <QLabel>
#include <QMovie>
#include <QTest>
#include <QVBoxLayout>

namespace {

using CTNDownLoadStateWidgetTest = TNWindowTest;

TEST_F(CTNDownLoadStateWidgetTest, ADownloadShowsTheAnimationThenHidesTheIconOrOffersItAgain)
{
    auto* layout = new QVBoxLayout(&m_window);
    const struct {
        int style;
        QSize size;
        const char* animation;
    } cases[] = { { 1, QSize(100, 20), ":/res/images/common/loading.gif" },
        { 2, QSize(100, 30), ":/res/images/startWindow/cloudloading.gif" },
        { 7, QSize(100, 20), ":/res/images/common/loading.gif" } };
    for (const auto& c : cases) {
        auto* state = new CTNDownLoadStateWidget(c.style, 132, &m_window);
        layout->addWidget(state);
        EXPECT_EQ(state->size(), c.size) << c.style;
        EXPECT_TRUE(state->isDownloadIconVisible());
        EXPECT_FALSE(state->isLoading());
        state->setLoading(true);
        EXPECT_TRUE(state->isLoading());
        EXPECT_FALSE(state->isDownloadIconVisible());
        const QMovie* movie = state->findChild<QLabel*>()->movie();
        ASSERT_NE(movie, nullptr);
        EXPECT_EQ(movie->fileName(), QString::fromLatin1(c.animation));
        EXPECT_TRUE(movie->isValid()) << "the animation exists";
    }
    saveScreenshot(&m_window, QStringLiteral("loading"));

    auto* failed = new CTNDownLoadStateWidget(1, 2, &m_window);
    layout->addWidget(failed);
    failed->setLoading(true);
    failed->setLoading(false);
    failed->setDownloadResult(false);
    EXPECT_FALSE(failed->isLoading());
    EXPECT_TRUE(failed->isDownloadIconVisible()) << "a failed download is offered again";
    failed->setDownloadResult(true);
    EXPECT_FALSE(failed->isDownloadIconVisible());
    failed->setDownloaded(false);
    EXPECT_TRUE(failed->isDownloadIconVisible());

    CTNLoadWaitingWidget bar;
    EXPECT_EQ(bar.height(), 50);
    EXPECT_TRUE(bar.stateWidget()->isVisibleTo(&bar));
    bar.setLoading(true);
    EXPECT_TRUE(bar.stateWidget()->isLoading());
    bar.setLoading(false);
    bar.setDownloadResult(true);
    EXPECT_FALSE(bar.stateWidget()->isDownloadIconVisible());
}

} // namespace
