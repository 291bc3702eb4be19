#include "TNEditorSteps.h"

#include "CTNBrowserPanel.h"
#include "CTNClipEditPanel.h"
#include "CTNExportDialog.h"
#include "CTNIconItem.h"
#include "CTNMainEditWindow.h"
#include "CTNPageAsset.h"
#include "CTNPlayerPanel.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTitlePushBtn.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CVxLiveWindowWidget.h"
#include "TNDisplayPointer.h"
#include "TNModalAnswer.h"
#include "TNProgramSession.h"
#include "TNScreenshots.h"
#include "TNUserInput.h"
#include "VxTestMedia.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDrag>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

bool monitorShowsAPicture(CTNMainEditWindow* editor)
{
    const QImage shown = monitorPicture(editor);
    return !shown.isNull() && qGray(shown.pixel(shown.rect().center())) > 16;
}

int monitorFrameNumber(CTNMainEditWindow* editor, QSize clipSize)
{
    const QImage monitor = monitorPicture(editor);
    const QRect box = pictureBox(monitor);
    if (box.isEmpty())
        return -1;
    const QImage luma = monitor.copy(box)
                            .scaled(clipSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_Grayscale8);
    return VxTestFrameNumber(luma.constBits(), luma.bytesPerLine(), 1);
}

QRect pictureBox(const QImage& monitor)
{
    std::vector<int> rows(monitor.height()), columns(monitor.width());
    for (int y = 0; y < monitor.height(); ++y)
        for (int x = 0; x < monitor.width(); ++x) {
            const QRgb pixel = monitor.pixel(x, y);
            const int spread = std::max({ qRed(pixel), qGreen(pixel), qBlue(pixel) })
                - std::min({ qRed(pixel), qGreen(pixel), qBlue(pixel) });
            const bool grey = qGray(pixel) > 48 && qGray(pixel) < 224 && spread < 24;
            rows[y] += grey;
            columns[x] += grey;
        }
    QRect box;
    for (int y = 0; y < monitor.height(); ++y)
        for (int x = 0; x < monitor.width(); ++x)
            if (rows[y] > monitor.width() / 10 && columns[x] > monitor.height() / 10)
                box |= QRect(x, y, 1, 1);
    return box;
}

QSize fittedSize(const QImage& monitor, QSize shape, QSize frame)
{
    return shape.scaled(frame.scaled(monitor.size(), Qt::KeepAspectRatio), Qt::KeepAspectRatio);
}

int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); y += 2)
        for (int x = 0; x < a.width(); x += 2)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

QString userClipsFolder()
{
    const QString folder = QDir::home().filePath(QStringLiteral("clips"));
    QDir().mkpath(folder);
    return folder;
}

bool dropAtMainRowEnd(CTNMainEditWindow* editor, const QString& path)
{
    CTNIconItem* tile = mediaTile(editor->browserPanel()->assetPage(), path);
    CTNTrackWidget* row = editor->timelineWidget()->trackListWidget()->mainTrackWidget();
    if (!tile || !row) {
        ADD_FAILURE() << "no tile of " << path.toStdString() << " or no main row";
        return false;
    }
    const int count = row->getClipCount();
    const int end = count == 0 ? CTNTimelineWidgetManager::getInstance()->timeToRowX(0)
                               : CTNTrackWidget::clipRect(row->getClipDataByIndex(count - 1)).right();
    const QPoint to = row->mapToGlobal(QPoint(end + 30, row->height() / 2));
    // Never longer than this, whatever the display does.
    QTimer::singleShot(40000, [] { QDrag::cancel(); });
    const bool taken = dragOnDisplay(tile->mapToGlobal(tile->rect().center()), to)
        && QTest::qWaitFor([&] { return row->getClipCount() == count + 1; }, 5000);
    EXPECT_TRUE(taken) << "the drop of " << path.toStdString() << " was not taken";
    return taken;
}

bool restPointerOnPlayer(CTNMainEditWindow* editor)
{
    return movePointerOnDisplay(editor->playerPanel()->mapToGlobal(QPoint(20, 10)));
}

bool importAsUser(CTNMainEditWindow* editor, const QString& folder, const QStringList& names, const QString& step)
{
    CTNPageAsset* media = editor->browserPanel()->assetPage();
    answerFileDialogWith(folder, names, step);
    clickAsUser(media->importTile());
    const bool imported = QTest::qWaitFor(
        [&] {
            return !media->hasPendingProbes() && std::all_of(names.begin(), names.end(), [&](const QString& name) {
                return mediaTile(media, QDir(folder).filePath(name)) != nullptr;
            });
        },
        30000);
    EXPECT_TRUE(imported) << "the import gave every file its tile";
    return imported;
}

bool wheelIntoView(QWidget* widget, QScrollArea* area)
{
    QWidget* viewport = area->viewport();
    const auto shown = [&] { return QRect(widget->mapTo(viewport, QPoint(0, 0)), widget->size()); };
    for (int turn = 0; turn < 30 && (shown().bottom() >= viewport->height() || shown().top() < 0); ++turn)
        turnWheelAsUser(viewport, QPoint(6, viewport->height() / 2), shown().top() < 0);
    return viewport->rect().contains(shown());
}

bool wheelIntoView(QWidget* widget)
{
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up))
            return wheelIntoView(widget, area);
    return true;
}

void typeNumberAsUser(QAbstractSpinBox* box, const QString& value)
{
    ASSERT_TRUE(box);
    clickAsUser(box);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000));
    typeKeyAsUser(box, Qt::Key_A, Qt::ControlModifier);
    typeTextAsUser(box, value);
    typeKeyAsUser(box, Qt::Key_Return);
}

bool runFfmpeg(const QStringList& arguments)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList { "-v", "error", "-y" } + arguments);
    const bool ran
        = ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
    EXPECT_TRUE(ran) << ffmpeg.readAllStandardError().toStdString();
    return ran;
}

QString exportThroughDialog(QWidget* window, int resolution, const QString& step)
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
        saveScreenshot(screenWith({ dialog, choices->window() }), step + QStringLiteral("-resolutions"));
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
    for (auto* button : window->findChildren<CTNTitlePushBtn*>(QStringLiteral("btn_purple")))
        if (button->isVisible() && button->titleLabel()->text() == QStringLiteral("Export"))
            exportButton = button;
    if (!exportButton) {
        ADD_FAILURE() << "no Export on the title bar";
        return {};
    }
    clickAsUser(exportButton);
    if (!QTest::qWaitFor([&] { return !finished.isEmpty() && !window->findChild<CTNExportDialog*>(); }, 150000)) {
        ADD_FAILURE() << "the export dialog did not finish and close";
        return {};
    }
    EXPECT_TRUE(output.startsWith(exports)) << output.toStdString();
    return output;
}

QToolButton* clipPanelTab(CTNClipEditPanel* panel, const char* text)
{
    for (QToolButton* tab : panel->findChildren<QToolButton*>(QStringLiteral("btn_12px")))
        if (tab->text() == QLatin1String(text))
            return tab;
    return nullptr;
}
