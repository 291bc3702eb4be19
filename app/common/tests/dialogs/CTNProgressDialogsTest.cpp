#include "CTNCopyProgressDialog.h"
#include "CTNReverseDialog.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <thread>
#include <utility>
#include <vector>

namespace {

using CTNProgressDialogsTest = TNWindowTest;

// Reports progress from a thread of its own, as the import's copy thread does. (A std::thread,
// whose end ThreadSanitizer sees, where QThread's wait happens in an uninstrumented Qt.)
class CProgressThread : public QObject {
    Q_OBJECT

public:
    explicit CProgressThread(std::vector<std::pair<int, int>> steps) : m_steps(std::move(steps)) {}
    ~CProgressThread() override { wait(); }

    void start()
    {
        m_thread = std::thread([this] {
            for (const auto& step : m_steps)
                emit signalPrograss(step.first, step.second);
        });
    }
    void wait()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

signals:
    void signalPrograss(int totalProgress, int singleProgress);

private:
    const std::vector<std::pair<int, int>> m_steps;
    std::thread m_thread;
};

QStringList labelTexts(const QWidget* dialog)
{
    QStringList texts;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        texts.append(label->text());
    return texts;
}

// The dialog closes itself at a total of 100, whatever the current file shows; short of it, only
// the user closes it (Escape), and the copy it showed is not its business.
TEST_F(CTNProgressDialogsTest, TheCopyDialogFollowsTheCopyThreadAndClosesAtTheEnd)
{
    const struct {
        std::vector<std::pair<int, int>> steps;
        int result;
        QStringList last;
    } cases[] = {
        { { { 0, 10 }, { 25, 100 }, { 60, 30 }, { 100, 40 } }, QDialog::Accepted,
            { "Total progress...100%", "Single progress...40%" } },
        { { { 10, 50 }, { 99, 100 } }, QDialog::Rejected, { "Total progress...99%", "Single progress...100%" } },
    };
    for (const auto& c : cases) {
        auto* dialog = new CTNCopyProgressDialog(&m_window);
        EXPECT_EQ(labelTexts(dialog), QStringList({ "Total progress...%0", "Single progress...%0" }));
        CProgressThread copy(c.steps);
        QObject::connect(&copy, &CProgressThread::signalPrograss, dialog, &CTNCopyProgressDialog::updateProgress);
        QStringList shown;
        QObject::connect(dialog, &QDialog::finished, [&] { shown = labelTexts(dialog); });
        answerNextModal([&](QWidget*) {
            saveScreenshot(dialog, QStringLiteral("start"));
            copy.start();
            // Short of 100 the dialog stays until the user leaves it.
            if (c.result == QDialog::Rejected) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return labelTexts(dialog) == c.last; }));
                // The dialog grows to show the longer texts whole.
                EXPECT_TRUE(QTest::qWaitFor([&] {
                    const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
                    return std::all_of(labels.begin(), labels.end(),
                        [](const QLabel* label) { return label->width() >= label->sizeHint().width(); });
                }));
                saveScreenshot(dialog, QStringLiteral("at-99"));
                typeKeyAsUser(dialog, Qt::Key_Escape);
            }
        });
        EXPECT_EQ(dialog->exec(), c.result);
        EXPECT_EQ(shown, c.last);
        copy.wait();
    }
}

// A cancelled reversal answers true to every later progress and keeps its text; Escape closes the
// dialog too but leaves it to the caller to stop the conversion.
TEST_F(CTNProgressDialogsTest, TheReverseDialogTellsItsCallerToStopOnceCancelled)
{
    const struct {
        const char* how;
        bool cancelled;
    } cases[] = { { "cancel button", true }, { "Escape", false } };
    for (const auto& c : cases) {
        CTNReverseDialog dialog(&m_window);
        const QLabel* message = dialog.findChild<QLabel*>(QStringLiteral("label_15px_MsgDetailInfo"));
        ASSERT_TRUE(message);
        EXPECT_EQ(message->text(), QStringLiteral("Clip is being reversed...0%"));
        answerNextModal([&](QWidget*) {
            EXPECT_FALSE(dialog.setReverseProgress(42));
            EXPECT_EQ(message->text(), QStringLiteral("Clip is being reversed...42%"));
            saveScreenshot(&dialog, QStringLiteral("42"));
            if (c.cancelled)
                clickAsUser(dialog.findChild<QPushButton*>(QStringLiteral("btn_msg_cancel")));
            else
                typeKeyAsUser(&dialog, Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected) << c.how;
        EXPECT_EQ(dialog.setReverseProgress(60), c.cancelled) << c.how;
        EXPECT_EQ(message->text(),
            c.cancelled ? QStringLiteral("Clip is being reversed...42%")
                        : QStringLiteral("Clip is being reversed...60%"))
            << c.how;
    }
}

} // namespace

#include "CTNProgressDialogsTest.moc"
