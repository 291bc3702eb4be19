#include "CTNExportTemplateWaitingDlg.h"
#include "CTNWaitingDialog.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

// The dialogs belong to a white window that shows some text, so that the veil's shade shows.
class CTNWaitingDialogsTest : public TNWindowTest {
protected:
    void SetUp() override
    {
        m_window.setAutoFillBackground(true);
        QPalette white = m_window.palette();
        white.setColor(QPalette::Window, Qt::white);
        m_window.setPalette(white);
        auto* timeline = new QLabel(QStringLiteral("00:00:12:05   Main track   Caption track"), &m_window);
        timeline->setGeometry(20, 300, 600, 60);
        TNWindowTest::SetUp();
    }

    // The animation label's movie: it plays the art the build drew.
    static void expectPlaying(const QWidget* dialog, int frames)
    {
        const QMovie* movie = dialog->findChild<QMovie*>();
        ASSERT_TRUE(movie);
        EXPECT_TRUE(movie->isValid()) << movie->fileName().toStdString() << ": "
                                      << movie->lastErrorString().toStdString();
        EXPECT_EQ(movie->frameCount(), frames);
        EXPECT_EQ(movie->state(), QMovie::Running);
    }
};

TEST_F(CTNWaitingDialogsTest, TheExportWaitingDialogIgnoresEscapeAndCancelsOnce)
{
    QPointer<CTNExportTemplateWaitingDlg> dialog = new CTNExportTemplateWaitingDlg(&m_window);
    QSignalSpy cancelled(dialog.data(), &CTNExportTemplateWaitingDlg::cancelTask);
    QSignalSpy finished(dialog.data(), &QDialog::finished);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    expectPlaying(dialog, 8);
    saveScreenshot(dialog, QStringLiteral("waiting"));

    typeKeyAsUser(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(finished.isEmpty());

    clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_msg_cancel")));
    EXPECT_EQ(cancelled.count(), 1);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Rejected);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog) << "deleted on close";
}

TEST_F(CTNWaitingDialogsTest, WithoutItsCancelButtonOnlyTheCallerClosesIt)
{
    QPointer<CTNExportTemplateWaitingDlg> dialog = new CTNExportTemplateWaitingDlg(&m_window);
    dialog->setCancelVisible(false);
    QSignalSpy cancelled(dialog.data(), &CTNExportTemplateWaitingDlg::cancelTask);
    QSignalSpy finished(dialog.data(), &QDialog::finished);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_FALSE(dialog->findChild<QPushButton*>(QStringLiteral("btn_msg_cancel"))->isVisible());
    saveScreenshot(dialog, QStringLiteral("without-cancel"));
    typeKeyAsUser(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());

    dialog->on_close();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), QDialog::Accepted);
    EXPECT_EQ(cancelled.count(), 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog);
}

// The veil covers its screen and darkens it with black at alpha 150; its black box sits in the
// middle. What the user sees is the veil over the window.
TEST_F(CTNWaitingDialogsTest, TheVeilDarkensTheScreenAroundItsMessage)
{
    auto* veil = new CTNWaitingDialog(QStringLiteral("Caption identify..."), &m_window);
    veil->setAttribute(Qt::WA_DeleteOnClose);
    const QPointer<CTNWaitingDialog> guard(veil);
    QSignalSpy cancelled(veil, &CTNWaitingDialog::signalbtnCancelclicked);
    const QRect screen = m_window.screen()->geometry();
    EXPECT_EQ(veil->geometry(), screen);
    veil->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(veil));
    expectPlaying(veil, 9);

    const QImage shade = veil->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(shade.pixelColor(5, 5), QColor(0, 0, 0, 150));
    const QWidget* box = veil->findChild<QWidget*>(QStringLiteral("waitingCenterWidget"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->size(), QSize(160, 180));
    EXPECT_LE((box->geometry().center() - veil->rect().center()).manhattanLength(), 1);
    EXPECT_EQ(shade.pixelColor(box->geometry().center() + QPoint(0, 75)), QColor(0, 0, 0, 255));
    const QLabel* message = veil->findChild<QLabel*>(QStringLiteral("waitingidentifylabel"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), QStringLiteral("Caption identify..."));
    EXPECT_LE(std::abs(message->mapTo(veil, message->rect().center()).x() - veil->rect().center().x()), 1);

    // The white window under the veil turns to 255 x (255 - 150) / 255.
    const QImage seen = screenWith({ &m_window, veil });
    EXPECT_NEAR(seen.pixelColor(m_window.geometry().topLeft() - screen.topLeft() + QPoint(10, 10)).red(), 105, 1);
    saveScreenshot(seen, QStringLiteral("over-the-window"));

    clickAsUser(veil->findChild<QPushButton*>());
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_TRUE(!guard || !guard->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard);
}

} // namespace
