#pragma once

#include "CTNExportBackground.h"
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

// The modal dialog that exports a timeline into a video file: name, folder, resolution, quality,
// frame rate and container, the size estimate, then the compile's progress, remaining time and
// result. Clips on cloud playlists are pointed at their sources for the compile and back after it.
// The opener forwards the engine's compile notices (updateCompileProgress, compileFinished,
// compileCancelled) while the dialog is open; it deletes itself when it closes.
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
    // The engine's result; a failed compile's partial file is removed.
    void compileFinished(bool success);
    // A compile the engine ended early: shown as cancelled, its partial file removed.
    void compileCancelled();

    // What a compile in software again after a failed hardware one needs; unchanged once the
    // compile has started.
    const QString& outputPath() const { return m_outputPath; }
    int compileHeight() const { return m_compileHeight; }
    const CVxSettingsMap& compileConfig() const { return m_compileConfig; }

    // The opener's report that the timeline has a standard aspect ratio (0 until set).
    int standardRatio = 0;

signals:
    void signalExportFinished();
    // A compile began; outputPath, compileHeight and compileConfig hold what it was given.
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

private:
    int bitrateForSelection(int* shortSide) const;
    QString estimatedSizeText();
    std::int64_t timelineDuration() const;
    void fillCompileConfig(int bitrate);
    // The folder exists and takes files; else a toast says why.
    bool prepareFolder();
    void showCompilingPage();
    // The end state of the progress page with its text; the clips go back to their playlists and
    // the background to its length.
    void showCompileEnd(const QString& text);
    // Stops the engine, waits until it is idle, so that the writer has let the file go, and removes
    // what it wrote.
    void stopAndRemoveOutput();

    CTNExportDialogForm* ui = nullptr;
    bool m_dragging = false;
    QPoint m_dragOffset;
    bool m_compiling = false;
    QPointer<CTNEngineManager> m_engine;
    QPointer<CTNTimeline> m_timeline;
    QString m_outputPath;
    int m_compileHeight = 1080;
    CVxSettingsMap m_compileConfig;
    // Left out of the compile while it runs, back when it ends or the dialog goes.
    CTNExportBackground m_background;
    // Since the export began; a software retry goes on from there.
    QElapsedTimer m_compileClock;
    QTimer* m_jobTimer = nullptr;
};
