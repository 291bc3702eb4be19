#pragma once

#include "CTNExportBackground.h"
#include "CTNExportPartFile.h"
#include "CTNHttpJobOutputs.h"
#include "CVxSettingsMap.h"
#include "ETNUPLOADTYPE.h"
#include "SExportInfo.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QPointer>

#include <cstdint>

class CTNEngineManager;
class CTNTimeline;
class QTimer;
struct CTNExportDialogForm;
struct STNWriteFailure;

// The modal dialog that exports a timeline into a video file: name, folder, resolution, quality,
// frame rate and container, the size estimate, then the compile's progress, remaining time and
// result. Clips on cloud playlists are pointed at their sources for the compile and back after it.
// The opener forwards the engine's compile notices (updateCompileProgress, compileFinished,
// compileCancelled) while the dialog is open; it deletes itself when it closes. While it compiles,
// the desktop's close asks as Cancel does, and a dialog deleted (the program quitting) ends the
// compile as a cancel does first.
//
// Topics: form, estimate and moving (CTNExportDialog.cpp), the local export (_compile.cpp), the
// server render (_server.cpp).
//
// Threads: GUI thread only.
class CTNExportDialog : public QDialog {
    Q_OBJECT

public:
    CTNExportDialog(const QImage& cover, CTNTimeline* timeline, QWidget* parent, const QString& name);
    ~CTNExportDialog() override;

    // The compile's progress in percent, fractions of one included; the bar and the remaining time
    // follow each of them.
    void updateCompileProgress(float percent);
    // The engine's result: a finished export takes the user's name, replacing a file there; a
    // failed one's partial file is removed, and the page says why it failed.
    void compileFinished(bool success);
    // A compile the engine ended early: shown as cancelled, its partial file removed.
    void compileCancelled();

    // The file the user named.
    const QString& outputPath() const { return m_outputPath; }
    // What a compile in software again after a failed hardware one needs; unchanged once the
    // compile has started. The compile writes the file the export is in until it is whole, beside
    // the one the user named.
    const QString& compilePath() const { return m_partFile.path(); }
    int compileHeight() const { return m_compileHeight; }
    const CVxSettingsMap& compileConfig() const { return m_compileConfig; }

    // The opener's report that the timeline has a standard aspect ratio (0 until set).
    int standardRatio = 0;

signals:
    void signalExportFinished();
    // A compile began; compilePath, compileHeight and compileConfig hold what it was given.
    void signalCompileStarted();
    void signalSubmitServer(SExportInfo info);
    void cancelTask();

public slots:
    void on_btn_Export_clicked();
    void on_btn_Cancel_clicked();
    void on_btn_Browse_clicked();
    void on_btn_closeDlg_clicked();
    void on_btn_open_clicked();
    void on_coderateBoxChange(int index);
    void calculateEstimatedsize();
    void on_fpsBoxChange(int index);
    void on_resBoxChange(int index);
    void on_btn_exportCloud_clicked();
    void on_VideoCreateOnServerFinish(QString taskid, QString jodid, bool bsucess, QString msg);
    void on_JobProgress(QString taskid, HTTP::CTNHttpJobProgressOutput progress, QString msg, ETNUPLOADTYPE type);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The desktop closing the window while the export runs (its close keys, the session's end) is a
    // Cancel, asked first; a close the user says no to is refused.
    void closeEvent(QCloseEvent* event) override;

private:
    int bitrateForSelection(int* shortSide) const;
    QString estimatedSizeText();
    std::int64_t timelineDuration() const;
    void fillCompileConfig(int bitrate);
    // A name the folder's disk takes as the export's; else a toast says what is wrong with it.
    bool acceptName(const QString& name, const QString& folder, const QString& suffix);
    // No media of the timeline is missing, or the user agreed to export with their placeholders.
    bool acceptMissingMedia();
    // The folder exists and takes files; else a toast says why.
    bool prepareFolder();
    // Why the compile failed, as far as the folder tells: gone, not writable, or a disk that cannot
    // take what the export needs.
    STNWriteFailure failureOfCompile() const;
    void showFailureReason(const QString& reason);
    void showCompilingPage();
    // The end state of the progress page with its text; the clips go back to their playlists and
    // the background to its length.
    void showCompileEnd(const QString& text);
    // Stops the engine, waits until it is idle, so that the writer has let the file go, and removes
    // what it wrote; a file of the user's under the chosen name stays as it was.
    void stopAndRemoveOutput();
    // After the Cancel question, when the user agrees: the compile stopped, its file gone and the
    // timeline as it was.
    bool stopCompileWhenAgreed();
    // The clips go back to their playlists and the background to its length, once per export.
    void restoreTimeline();

    CTNExportDialogForm* ui = nullptr;
    bool m_dragging = false;
    QPoint m_dragOffset;
    bool m_compiling = false;
    // From the compile's start until restoreTimeline: the clips point at their cloud sources and
    // the background may be left out.
    bool m_timelineAltered = false;
    // Set as the dialog goes: the notices of the compile it stops then are no longer its.
    bool m_going = false;
    QPointer<CTNEngineManager> m_engine;
    QPointer<CTNTimeline> m_timeline;
    QString m_outputPath;
    // What the compile writes until the export is whole.
    CTNExportPartFile m_partFile;
    int m_compileHeight = 1080;
    CVxSettingsMap m_compileConfig;
    // Left out of the compile while it runs, back when it ends or the dialog goes.
    CTNExportBackground m_background;
    // Since the export began; a software retry goes on from there.
    QElapsedTimer m_compileClock;
    QTimer* m_jobTimer = nullptr;
};
