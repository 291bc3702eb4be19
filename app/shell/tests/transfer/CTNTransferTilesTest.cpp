/*
 * Drives the two transfer widgets as a user would and checks what they display. One test feeds a
 * project row a table of byte counts and percentages, then clicks its stop button and reads the
 * signal; the other pushes three files through the upload list and follows rows, tabs and heights.
 * Reports build on one another in both tests, so their order matters.
 */
#include "CTNProgressWidget.h"
#include "CTNProjectProgressWidget.h"
#include "CTNUploadProgressWidget.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using CTNTransferTilesTest = TNWindowTest;

TEST_F(CTNTransferTilesTest, ProjectRowShowsItsProgress)
{
    CTNProjectProgressWidget row(&m_window);
    row.setTitle(QStringLiteral("/cloud/projects/Holiday.zip"));
    auto* bar = row.findChild<QProgressBar*>();
    // The order follows creation: title, status, then the labels inside the byte-count box. Index
    // 2 is therefore a label whose parent is that box, which the visibility check below relies on.
    const QList<QLabel*> labels = row.findChildren<QLabel*>(QStringLiteral("uploadprogresslabel"));
    QLabel* status = labels.at(1);
    const struct {
        qint64 current;
        qint64 total;
        float percent;
        const char* status;
        bool countsShown;
    } cases[] = {
        { 5, 10, -1, "(50%)", true },
        { 5, 10, 150, "(100%)", true },
        { 0, 0, -1, "(0%)", true },
        { 5, -1, -1, "(0%)", true }, // nothing to show: the last state stays
        { 5, -1, 40, "(40%)", false },
    };
    row.show();
    for (const auto& c : cases) {
        row.setProgress(c.current, c.total, c.percent);
        EXPECT_EQ(status->text(), QLatin1String(c.status)) << c.status;
        // Stripping one character in front and two behind turns "(50%)" into 50, so bar and text
        // are checked against the same number.
        EXPECT_EQ(bar->value(), QString::fromLatin1(c.status).mid(1).chopped(2).toInt()) << c.status;
        EXPECT_EQ(labels.at(2)->parentWidget()->isVisible(), c.countsShown) << c.status;
    }
    EXPECT_EQ(labels.at(0)->text(), QStringLiteral("Holiday.zip"));
    row.isDownload = true;
    row.taskId = QStringLiteral("P-1");
    QSignalSpy stop(&row, &CTNProjectProgressWidget::signalStopTask);
    clickAsUser(row.findChild<QPushButton*>());
    ASSERT_EQ(stop.size(), 1);
    EXPECT_EQ(stop.first().at(0).toString(), QStringLiteral("P-1"));
    EXPECT_TRUE(stop.first().at(1).toBool());
    saveScreenshot(&row, QStringLiteral("row"));
}

// Rows move to the finished tab past 0.99, never backwards, and the pop-up fits the rows shown.
TEST_F(CTNTransferTilesTest, UploadListMovesFinishedFilesAndFitsItsPopUp)
{
    QWidget host;
    auto* uploads = new CTNUploadProgressWidget(&host, &host);
    host.show();
    EXPECT_EQ(uploads->height(), 120) << "no task";
    EXPECT_EQ(host.height(), 124);
    for (const char* name : { "a.mp4", "b.mp4", "c.mp4" })
        uploads->updateUploadProgress(QLatin1String(name), 0.5f);
    // Three rows give 3 * 40 + 50 = 170; the later heights follow the same sum, 130 for two rows
    // and 90 for one.
    EXPECT_EQ(uploads->height(), 170);
    uploads->updateUploadProgress(QStringLiteral("a.mp4"), 0.3f);
    const QList<QListWidget*> lists = uploads->findChildren<QListWidget*>();
    ASSERT_EQ(lists.size(), 2);
    // Which list comes first is not assumed: the one holding the three rows just added is the
    // running list.
    QListWidget* running = lists[0]->count() == 3 ? lists[0] : lists[1];
    QListWidget* finished = running == lists[0] ? lists[1] : lists[0];
    auto* rowA = running->itemWidget(running->item(0));
    EXPECT_EQ(rowA->findChildren<QLabel*>().at(1)->text(), QStringLiteral("50.00%")) << "no going back";
    uploads->updateUploadProgress(QStringLiteral("b.mp4"), 0.99f);
    EXPECT_EQ(running->count(), 3) << "0.99 still runs";
    uploads->updateUploadProgress(QStringLiteral("b.mp4"), 0.991f);
    // By now the file has left the running list and is known as finished, so this report must
    // change neither list.
    uploads->updateUploadProgress(QStringLiteral("b.mp4"), 1.0f);
    EXPECT_EQ(running->count(), 2);
    int rowsShown = 0;
    for (const QWidget* row : running->findChildren<CTNProgressWidget*>())
        rowsShown += row->isVisible() ? 1 : 0;
    EXPECT_EQ(rowsShown, 2) << "the finished file's row leaves the running list";
    EXPECT_EQ(uploads->height(), 130);
    saveScreenshot(&host, QStringLiteral("uploading"));
    clickAsUser(uploads->findChild<QPushButton*>(QStringLiteral("m_btnUploadfinish")));
    EXPECT_EQ(finished->count(), 1) << "a second finished report adds nothing";
    EXPECT_EQ(uploads->height(), 90);
    EXPECT_EQ(host.height(), 94);
    saveScreenshot(&host, QStringLiteral("finished"));
}

} // namespace
