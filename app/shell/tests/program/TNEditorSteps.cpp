#include "TNEditorSteps.h"

#include "CTNExportDialog.h"
#include "CTNMainEditWindow.h"
#include "CTNPlayerPanel.h"
#include "CTNTitlePushBtn.h"
#include "CVxLiveWindowWidget.h"
#include "TNModalAnswer.h"
#include "TNProgramSession.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

void answerFileDialogWith(const QString& folder, const QStringList& names, const QString& step)
{
    answerNextModal([folder, names, step](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog) << "the import asks with Qt's own file dialog";
        chooseFilesAsUser(dialog, folder, names, step);
    });
}

QImage monitorPicture(CTNMainEditWindow* editor)
{
    CVxLiveWindowWidget* live = editor->playerPanel()->liveWindow();
    const QImage whole = editor->screen()->grabWindow(editor->winId()).toImage();
    return whole.copy(QRect(live->mapTo(editor, QPoint(0, 0)), live->size()));
}

QString exportThroughDialog(CTNMainEditWindow* editor, int resolution, const QString& step)
{
    const QString exports = QDir::home().filePath(QStringLiteral("Videos/Tarnelo"));
    QString output;
    QString finished;
    answerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<CTNExportDialog*>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(QDir(dialog->findChild<QLineEdit*>(QStringLiteral("lineEdit_Path"))->text()), QDir(exports));
        auto* resolutions = dialog->findChild<QComboBox*>(QStringLiteral("comboBox_res"));
        clickAsUser(resolutions);
        ASSERT_TRUE(QTest::qWaitFor([&] { return resolutions->view()->isVisible(); }, 5000));
        QAbstractItemView* choices = resolutions->view();
        clickAsUser(choices->viewport(), choices->visualRect(choices->model()->index(resolution, 0)).center());
        EXPECT_EQ(resolutions->currentIndex(), resolution);
        saveScreenshot(dialog, step + QStringLiteral("-settings"));
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_Export")));
        auto* info = dialog->findChild<QLabel*>(QStringLiteral("label_info"));
        // The entry function installs the program's English texts over the dialog's keys.
        const QString done = QCoreApplication::translate("CTNExportDialog", "finised");
        EXPECT_TRUE(QTest::qWaitFor([&] { return info->text() == done; }, 120000)) << info->text().toStdString();
        finished = info->text();
        output = dialog->outputPath();
        saveScreenshot(dialog, step + QStringLiteral("-finished"));
        EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("btn_closeDlg"))->text(), QStringLiteral("Close"));
        EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("btn_open"))->text(), QStringLiteral("Open folder"));
        clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_closeDlg")));
    });
    CTNTitlePushBtn* exportButton = nullptr;
    for (auto* button : editor->titleWidget()->findChildren<CTNTitlePushBtn*>(QStringLiteral("btn_purple")))
        if (button->titleLabel()->text() == QStringLiteral("Export"))
            exportButton = button;
    if (!exportButton) {
        ADD_FAILURE() << "no Export on the title bar";
        return {};
    }
    clickAsUser(exportButton);
    if (!QTest::qWaitFor([&] { return !finished.isEmpty() && !editor->findChild<CTNExportDialog*>(); }, 150000)) {
        ADD_FAILURE() << "the export dialog did not finish and close";
        return {};
    }
    EXPECT_TRUE(output.startsWith(exports)) << output.toStdString();
    return output;
}
