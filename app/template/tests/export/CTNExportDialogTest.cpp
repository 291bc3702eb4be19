// The export dialog as a user meets it before and around an export: the estimate follows the
// choices, bad names and folders are refused with a toast and nothing written, Escape never
// closes it, Cancel before an export cancels the task, and the server slots move its pages.
#include "CExportingProgram.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNLoopbackHttpsServer.h"
#include "CTNReminderWidget.h"
#include "CTNSDKCommonInterface.h"
#include "ExportDialogTesting.h"
#include "TNAppSettings.h"
#include "TNFileDialogs.h"
#include "TNModalAnswer.h"
#include "TNNetworkTestSupport.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

namespace {

// Adds two readers of the dialog's visible state to the shared fixture: the page now shown and the
// text of a toast.
class CTNExportDialogTest : public ExportDialogTest {
protected:
    QString currentPage() { return part<QStackedWidget>("stackedWidget")->currentWidget()->objectName(); }
    // Toasts are looked for below the window rather than the dialog. Hidden ones are passed over,
    // and the first label of a visible one gives the text; with no visible toast the result is
    // empty, which fails a comparison with an expected message.
    QString toastText()
    {
        for (CTNReminderWidget* toast : window.findChildren<CTNReminderWidget*>())
            for (QLabel* label : toast->findChildren<QLabel*>())
                if (toast->isVisible())
                    return label->text();
        return QString();
    }
};

TEST_F(CTNExportDialogTest, TheSettingsPageStartsAtItsDefaultsAndTheEstimateFollowsTheChoices)
{
    const QSharedPointer<CTNTimeline> timeline = timelineWithClips(1, 10);
    openDialog(timeline.data(), QStringLiteral("holiday"));
    EXPECT_EQ(opener.dialog->size(), QSize(720, 392));
    EXPECT_EQ(currentPage(), QStringLiteral("page_setting"));
    EXPECT_EQ(part<QLineEdit>("lineEdit")->text(), QStringLiteral("holiday"));
    EXPECT_EQ(
        part<QLineEdit>("lineEdit_Path")->text(), CTNSDKCommonInterface::getMoviesDir() + QStringLiteral("/Tarnelo/"));
    EXPECT_EQ(part<QComboBox>("comboBox_res")->currentText(), QStringLiteral("1080P"));
    EXPECT_EQ(part<QComboBox>("comboBox_rate")->currentText(), QStringLiteral("Medium"));
    EXPECT_EQ(part<QComboBox>("comboBox_fps")->currentText(), QStringLiteral("30fps"));
    EXPECT_EQ(part<QComboBox>("comboBox_format")->currentText(), QStringLiteral("mp4"));
    for (const char* hidden : { "btn_closeDlg", "btn_open", "btn_exportCloud" })
        EXPECT_FALSE(part<QPushButton>(hidden)->isVisible()) << hidden;
    // 10 frames at 25 per second: 0.4 s at 16 Mbit/s and the sound's 128 kbit/s.
    EXPECT_EQ(part<QLabel>("label_duration")->text(), QStringLiteral("0.4s"));
    // 0.4 s * (16,000,000 + 128,000) bits is 6,451,200 bits, or 806,400 bytes; divided by 1024
    // that is 787.5 KB.
    EXPECT_EQ(part<QLabel>("label_size")->text(), QStringLiteral("787.5 KB"));
    saveScreenshot(opener.dialog, QStringLiteral("settings"));

    QComboBox* quality = part<QComboBox>("comboBox_rate");
    // The key goes to the box itself, with its list closed: Down then moves the choice one entry
    // on, as it does for a user at the keyboard.
    quality->setFocus();
    typeKeyAsUser(quality, Qt::Key_Down);
    EXPECT_EQ(quality->currentText(), QStringLiteral("High"));
    // The larger estimate is shown in M rather than KB.
    EXPECT_EQ(part<QLabel>("label_size")->text(), QStringLiteral("1 M"));
    QComboBox* resolution = part<QComboBox>("comboBox_res");
    resolution->setFocus();
    // Two steps up lead from 1080P past one entry to 480P.
    typeKeyAsUser(resolution, Qt::Key_Up);
    typeKeyAsUser(resolution, Qt::Key_Up);
    EXPECT_EQ(resolution->currentText(), QStringLiteral("480P"));
    // The quality is still High here. 494.531 KB is 506,400 bytes in 0.4 s, which is 10 Mbit/s of
    // picture and the same 128 kbit/s of sound.
    EXPECT_EQ(part<QLabel>("label_size")->text(), QStringLiteral("494.531 KB"));

    // Escape is swallowed; the dialog stays.
    typeKeyAsUser(opener.dialog, Qt::Key_Escape);
    // A close could also happen through a queued event, so events run for a moment before the
    // dialog is checked.
    QTest::qWait(50);
    EXPECT_TRUE(opener.dialog && opener.dialog->isVisible());
}

// The choices' lists read whatever the desktop's palette: a dark one, or one that only makes the
// text light (as dark themes do for the windows they paint themselves), must not leave light text
// on a light ground.
TEST_F(CTNExportDialogTest, TheChoicesListsReadInADarkDesktopPaletteToo)
{
    const QSharedPointer<CTNTimeline> timeline = timelineWithClips(1, 10);
    // The palette belongs to the whole application, so the original is kept and put back at the
    // end for the tests that follow.
    const QPalette desktop = QApplication::palette();
    // lightText changes the three text roles and leaves the grounds alone; dark starts from it and
    // darkens the grounds as well.
    QPalette lightText = desktop;
    for (const QPalette::ColorRole role : { QPalette::Text, QPalette::WindowText, QPalette::ButtonText })
        lightText.setColor(role, Qt::white);
    QPalette dark = lightText;
    for (const auto& [role, colour] :
        { std::pair { QPalette::Window, QColor(45, 45, 48) }, std::pair { QPalette::Base, QColor(30, 30, 30) },
            std::pair { QPalette::AlternateBase, QColor(40, 40, 40) },
            std::pair { QPalette::Button, QColor(53, 53, 53) } })
        dark.setColor(role, colour);
    const std::pair<QPalette, const char*> palettes[]
        = { { desktop, "desktop" }, { lightText, "light-text" }, { dark, "dark" } };
    for (const auto& [palette, shot] : palettes) {
        SCOPED_TRACE(shot);
        // The palette is set before the dialog is built, so that the dialog starts out under it as
        // it would on such a desktop.
        QApplication::setPalette(palette);
        openDialog(timeline.data(), QStringLiteral("lists"));
        auto* resolutions = part<QComboBox>("comboBox_res");
        clickAsUser(resolutions);
        ASSERT_TRUE(QTest::qWaitFor([&] { return resolutions->view()->isVisible(); }, 5000));
        QAbstractItemView* list = resolutions->view();
        // The open list is a window of its own, so a shot of the dialog alone would not show it.
        saveScreenshot(
            screenWith({ opener.dialog.data(), list->window() }), QStringLiteral("resolution-list-%1").arg(shot));
        const QImage shown = list->grab().toImage();
        // An item that is not the current one: its text against its ground.
        const QRect item = list->visualRect(list->model()->index(0, 0)).intersected(shown.rect());
        // Both start at the opposite end of the grey range, so the first pixel sets them. Were the
        // rectangle empty, the difference would be 0 - 255 and the check below would fail rather
        // than pass unnoticed.
        int darkest = 255;
        int lightest = 0;
        for (int y = item.top(); y <= item.bottom(); ++y)
            for (int x = item.left(); x <= item.right(); ++x) {
                darkest = std::min(darkest, qGray(shown.pixel(x, y)));
                lightest = std::max(lightest, qGray(shown.pixel(x, y)));
            }
        EXPECT_GT(lightest - darkest, 120) << "the item's text stands out from its ground";
        // Escape closes the open list; the dialog is then deleted so that the next round builds a
        // new one under its own palette.
        typeKeyAsUser(list, Qt::Key_Escape);
        delete opener.dialog.data();
    }
    QApplication::setPalette(desktop);
}

TEST_F(CTNExportDialogTest, BadNamesAndUnwritableFoldersAreRefusedWithAToastAndNothingWritten)
{
    const QSharedPointer<CTNTimeline> timeline = timelineWithClips(1, 10);
    // A folder cannot be made below a plain file whatever rights the user has, so this case also
    // fails for a user whom permissions do not stop.
    QFile blocker(folder.filePath(QStringLiteral("a-file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct SCase {
        const char* what;
        QString name;
        QString exportFolder;
        const char* toast;
    };
    // A file name may take 255 bytes on the usual file systems, and ".mp4" needs 4 of them. 270 +
    // 4 = 274 is 19 too many, and 252 + 4 = 256 is one too many; the messages must name exactly
    // these differences.
    const SCase cases[] = {
        { "empty name", QString(), folder.path(), "The name cannot be empty!" },
        { "spaces alone", QStringLiteral("   "), folder.path(), "The name cannot be spaces alone!" },
        { "name with a slash", QStringLiteral("../up"), folder.path(), "The name cannot contain \"/\"!" },
        { "the folder above", QStringLiteral(".."), folder.path(), "The name cannot be dots alone!" },
        { "the folder itself", QStringLiteral("."), folder.path(), "The name cannot be dots alone!" },
        { "a name of 270 bytes", QString(270, QLatin1Char('a')), folder.path(),
            "The name is too long for this folder: make it 19 characters shorter!" },
        { "a name one byte too long", QString(252, QLatin1Char('a')), folder.path(),
            "The name is too long for this folder: make it one character shorter!" },
        { "folder under a file", QStringLiteral("clip"), blocker.fileName() + QStringLiteral("/sub"),
            "The folder cannot be written: " },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        openDialog(timeline.data(), c.name);
        // The answer for the folder dialog has to be in place before the click on Browse, because
        // the click opens that dialog and returns only when it is closed.
        CFolderAnswer answer(c.exportFolder);
        clickAsUser(part<QPushButton>("btn_Browse"));
        EXPECT_EQ(part<QLineEdit>("lineEdit_Path")->text(), c.exportFolder);
        // Browsing stores the folder as the export path as well as showing it, even when the
        // folder later turns out to be unusable.
        EXPECT_EQ(getExportPath(), c.exportFolder);
        clickAsUser(part<QPushButton>("btn_Export"));
        // The start of the text is compared, since the message for the unwritable folder goes on
        // after its colon.
        EXPECT_TRUE(toastText().startsWith(QString::fromUtf8(c.toast))) << toastText().toStdString();
        EXPECT_EQ(currentPage(), QStringLiteral("page_setting"));
        // No progress notice means that the export was refused before it began, not broken off
        // later.
        EXPECT_EQ(opener.progressNotices, 0);
        if (QString::fromUtf8(c.what) == QStringLiteral("name with a slash")
            || QString::fromUtf8(c.what) == QStringLiteral("a name of 270 bytes")
            || QString::fromUtf8(c.what) == QStringLiteral("spaces alone")) {
            QList<QWidget*> shown { &window, opener.dialog };
            for (CTNReminderWidget* toast : window.findChildren<CTNReminderWidget*>())
                shown << toast;
            // The length of the name tells the three pictures apart: 3 for the spaces, 5 for
            // "../up" and 270 for the long one.
            saveScreenshot(screenWith(shown), QStringLiteral("refused-name-") + QString::number(int(c.name.size())));
        }
        // Each case gets a dialog of its own, so that no field or page carries over.
        delete opener.dialog.data();
    }
    // After all the cases the folder holds just these two files, so neither a target nor a part
    // file was left behind by a refusal.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
        (QStringList { QStringLiteral("a-file"), QStringLiteral("clip-10.mp4") }));
}

// The dialog opened on a folder where a killed program's export left its file clears that file, and
// only it: a file of the user's named as the program names its own stays.
TEST_F(CTNExportDialogTest, OpeningOnAFolderClearsWhatAKilledExportLeftThere)
{
    const QSharedPointer<CTNTimeline> timeline = timelineWithClips(1, 10);
    // This file matches the naming pattern of an export's part file but was not made by an export,
    // so a clean-up that went by the name alone would delete it.
    const QString lookAlike = folder.filePath(QStringLiteral("tarnelo-export-AbCdEfGh.part.mp4"));
    QFile user(lookAlike);
    ASSERT_TRUE(user.open(QIODevice::WriteOnly) && user.write("the user's") == 10);
    user.close();
    // The holder is a separate process that reports the path of its part file. SIGKILL gives it no
    // chance to tidy up, which leaves the file as a real crash would.
    CExportingProgram killed(folder.filePath(QStringLiteral("holiday.mp4")));
    killed.kill();
    // Without this check the later one could pass simply because no part file had ever been there.
    ASSERT_TRUE(QFileInfo::exists(killed.partPath())) << "a killed export leaves its file";
    // The folder is set before the dialog opens, because the clearing happens on opening and looks
    // at the folder the dialog starts with.
    setExportPath(folder.path());
    openDialog(timeline.data(), QStringLiteral("holiday"));
    EXPECT_FALSE(QFileInfo::exists(killed.partPath()));
    EXPECT_TRUE(QFileInfo::exists(lookAlike));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
        (QStringList { QStringLiteral("clip-10.mp4"), QStringLiteral("tarnelo-export-AbCdEfGh.part.mp4") }));
}

TEST_F(CTNExportDialogTest, AnExistingFileIsKeptUnlessTheUserAgreesToOverwriteIt)
{
    const QSharedPointer<CTNTimeline> timeline = timelineWithClips(1, 10);
    setExportPath(folder.path());
    QFile existing(folder.filePath(QStringLiteral("kept.mp4")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    openDialog(timeline.data(), QStringLiteral("kept"));
    // The answer is arranged before the click: the message box is modal, so the click does not
    // return until something closes the box.
    answerNextModal([](QWidget* box) {
        EXPECT_TRUE(box->findChild<QLabel*>(QStringLiteral("label_12px"))
                        ->text()
                        .contains(QStringLiteral("File already exists")));
        EXPECT_EQ(box->size(), QSize(310, 140));
        // Declining leads back to the settings page with no export begun, and the file keeps its
        // content, as the checks below show.
        clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_cancel")));
    });
    clickAsUser(part<QPushButton>("btn_Export"));
    EXPECT_EQ(currentPage(), QStringLiteral("page_setting"));
    EXPECT_EQ(opener.progressNotices, 0);
    // The file is opened afresh and read, since its mere existence would not show whether it had
    // been overwritten.
    QFile kept(existing.fileName());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
}

TEST_F(CTNExportDialogTest, CancelBeforeAnExportCancelsTheTask)
{
    const QSharedPointer<CTNTimeline> timeline = timelineWithClips(1, 10);
    openDialog(timeline.data(), QStringLiteral("never"));
    QSignalSpy cancelled(opener.dialog.data(), &CTNExportDialog::cancelTask);
    QSignalSpy rejected(opener.dialog.data(), &QDialog::rejected);
    clickAsUser(part<QPushButton>("btn_Cancel"));
    // cancelTask tells the program that the task is off, while rejected is the dialog's own
    // ending; one click must give each of them once.
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_TRUE(dialogClosed());
}

TEST_F(CTNExportDialogTest, ACompileTheEngineRefusesShowsFailed)
{
    // Nothing on the timeline: nothing to compile.
    const QSharedPointer<CTNTimeline> timeline = bridge()->createMainTimeline(true);
    ASSERT_TRUE(timeline);
    setExportPath(folder.path());
    openDialog(timeline.data(), QStringLiteral("empty"));
    clickAsUser(part<QPushButton>("btn_Export"));
    // The failure is shown some time after the click, so events are run until the label changes;
    // the label's last text is printed if it never does.
    EXPECT_TRUE(VxPumpUntil([&] { return part<QLabel>("label_info")->text() == QStringLiteral("Failed"); }))
        << part<QLabel>("label_info")->text().toStdString();
    // Once the attempt has ended, the close button takes the place of Cancel.
    EXPECT_TRUE(part<QPushButton>("btn_closeDlg")->isVisible());
    EXPECT_FALSE(part<QPushButton>("btn_Cancel")->isVisible());
    // A failed export must not leave a file under the target's name, which a user could take for a
    // finished video.
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("empty.mp4"))));
}

TEST_F(CTNExportDialogTest, DraggingTheDialogMovesIt)
{
    const QSharedPointer<CTNTimeline> timeline = timelineWithClips(1, 10);
    openDialog(timeline.data(), QStringLiteral("moved"));
    const QPoint before = opener.dialog->pos();
    // The grab point is in the middle of the 720 wide dialog, near its top edge. The dialog has to
    // move by the same offset as the pointer, 30 left and 20 down.
    dragAsUser(opener.dialog, QPoint(360, 24), QPoint(-30, 20));
    EXPECT_EQ(opener.dialog->pos(), before + QPoint(-30, 20));
}

// The server render: its button stays hidden, so its slots are reached through the meta-object
// system, as the publishing code reaches them.
TEST_F(CTNExportDialogTest, TheServerRenderPagesFollowTheSubmissionAndTheJobsProgress)
{
    // The spy below keeps the signal's argument as a QVariant, which needs the type to be
    // registered first.
    qRegisterMetaType<SExportInfo>("SExportInfo");
    const QSharedPointer<CTNTimeline> timeline = timelineWithClips(1, 10);
    openDialog(timeline.data(), QStringLiteral("cloud"));
    // No standard ratio is set yet, so the first attempt ends in this message box and stays on the
    // settings page. As with any modal box, its answer has to be arranged before the call.
    answerNextModal([](QWidget* box) {
        EXPECT_TRUE(
            box->findChild<QLabel*>(QStringLiteral("label_12px"))->text().contains(QStringLiteral("standard ratio")));
        clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
    });
    // The slot is called by its name, so renaming it would still compile and show up here as a
    // false result.
    ASSERT_TRUE(QMetaObject::invokeMethod(opener.dialog, "on_btn_exportCloud_clicked"));
    EXPECT_EQ(currentPage(), QStringLiteral("page_setting"));

    // With a standard ratio set, the same slot now goes through and hands over the submission.
    opener.dialog->standardRatio = 1;
    QSignalSpy submitted(opener.dialog.data(), &CTNExportDialog::signalSubmitServer);
    ASSERT_TRUE(QMetaObject::invokeMethod(opener.dialog, "on_btn_exportCloud_clicked"));
    EXPECT_EQ(currentPage(), QStringLiteral("page_submitServer"));
    ASSERT_EQ(submitted.count(), 1);
    // The first argument of the one emission carries the choices from the page; "1080P" arrives as
    // the number 1080.
    const auto info = submitted.at(0).at(0).value<SExportInfo>();
    EXPECT_EQ(info.name, QStringLiteral("cloud"));
    EXPECT_EQ(info.resolution, 1080);
    EXPECT_EQ(info.format, QStringLiteral("mp4"));
    saveScreenshot(opener.dialog, QStringLiteral("submitted"));

    // A local HTTPS server takes the cloud's place. Its authority must be trusted, its address set
    // and its reply scripted before the job is reported as created, because the polling starts
    // from that point.
    CTNLoopbackHttpsServer server;
    trustTestAuthority(server);
    setSettingValue(QStringLiteral("Network/CloudServer"), server.baseUrl());
    // Status 0 is also what the job still in progress carries further down, so the poll's reply
    // does not end the job while the test delivers progress by hand.
    server.answer(QStringLiteral("/job/info"), STNScriptedReply::withBody(R"({"code":0,"data":{"status":0}})"));
    ASSERT_TRUE(QMetaObject::invokeMethod(opener.dialog, "on_VideoCreateOnServerFinish", Q_ARG(QString, "7"),
        Q_ARG(QString, "J7"), Q_ARG(bool, true), Q_ARG(QString, QString())));
    EXPECT_EQ(currentPage(), QStringLiteral("page_progress"));
    EXPECT_TRUE(part<QPushButton>("btn_closeDlg")->isVisible());
    EXPECT_FALSE(part<QPushButton>("btn_Cancel")->isVisible());
    EXPECT_EQ(part<QLabel>("label_fullName")->text(), QStringLiteral("cloud.mp4"));
    // The poll asks for the job once a second.
    EXPECT_TRUE(VxPumpUntil([&] { return !server.requestsTo(QStringLiteral("/job/info")).isEmpty(); }));
    // The job's id, J7, is what the poll sends, not the 7 passed before it.
    EXPECT_EQ(server.requestsTo(QStringLiteral("/job/info")).value(0).query.toString(), QStringLiteral("id=J7"));

    HTTP::CTNHttpJobProgressOutput job;
    job.status = 0;
    // The label cuts the fraction off: 40.7 shows as 40%, where rounding would give 41%.
    job.progress = 40.7;
    // The job is captured by reference, so each call sends the values it holds at that moment. An
    // assertion that fails in here leaves the lambda, not the whole test.
    const auto deliver = [&](ETNUPLOADTYPE type) {
        ASSERT_TRUE(QMetaObject::invokeMethod(opener.dialog, "on_JobProgress", Q_ARG(QString, "J7"),
            Q_ARG(HTTP::CTNHttpJobProgressOutput, job), Q_ARG(QString, "late"), Q_ARG(ETNUPLOADTYPE, type)));
    };
    deliver(UPLOADTYPE_VIDEO_CREATE);
    EXPECT_EQ(part<QLabel>("label_info")->text(), QStringLiteral("40%"));
    job.status = 1;
    job.progress = 100;
    // Another kind's job changes nothing.
    deliver(UPLOADTYPE_REVERSE);
    EXPECT_EQ(part<QLabel>("label_info")->text(), QStringLiteral("40%"));
    // The same finished job counts once it comes under the type this dialog waits for.
    deliver(UPLOADTYPE_VIDEO_CREATE);
    EXPECT_EQ(part<QLabel>("label_info")->text(), QStringLiteral("Finished"));
    EXPECT_TRUE(part<QPushButton>("btn_closeDlg")->isVisible());
    EXPECT_FALSE(part<QPushButton>("btn_open")->isVisible());
    // Status 2 is a failure: the job's message, "late", is joined straight onto the fixed text,
    // with nothing between them.
    job.status = 2;
    deliver(UPLOADTYPE_VIDEO_CREATE);
    EXPECT_EQ(toastText(), QStringLiteral("Server packaging errorlate"));
    // The server's address and the trust in its authority reach beyond this dialog, so both are
    // taken back before the server goes at the end of the test.
    setSettingValue(QStringLiteral("Network/CloudServer"), QString());
    forgetTestAuthority();
}

} // namespace
