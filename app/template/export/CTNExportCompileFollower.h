#pragma once

#include "TNCompileRetry.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class CTNExportDialog;
class CTNTimeline;

// Follows the video exports of the window that opens the export dialog. The engine's compile
// notices, from whatever thread they come, are taken to the GUI thread; a hardware attempt whose
// writer could not start or failed while writing is compiled once more in software to the same
// file before anyone hears of its end; then the end goes to the followed dialog (a cancelled
// compile as cancelled) and out by compileFinished.
//
// Threads: the notices from any thread; everything else on the GUI thread.
class CTNExportCompileFollower : public QObject {
    Q_OBJECT

public:
    // The exported timeline and the duration a software attempt compiles; a null timeline when
    // it has gone.
    using ExportedSpan = std::function<std::pair<CTNTimeline*, std::int64_t>()>;

    CTNExportCompileFollower(ExportedSpan span, QObject* parent);

    // The dialog's compiles are followed while it lives.
    void follow(CTNExportDialog* dialog);
    // The export that runs, for its software attempt.
    void setRunningExport(const STNExportRequest& request);
    void clearRunningExport();
    // From the export's start to its last attempt's end.
    bool isExportRunning() const { return m_running.has_value(); }

    // The engine's notices.
    void postProgress(float percent);
    void postCompleted(bool hardwareEncoder, int completionCode, const QString& outputPath);

signals:
    void compileProgress(float percent);
    // 0 done, 1 cancelled, 2 the writer could not start, 3 writing failed; only the last attempt.
    void compileFinished(int completionCode);

private:
    void finishCompile(bool hardwareEncoder, int completionCode, const QString& outputPath);
    void retryInSoftware(const QString& failedOutputPath);

    ExportedSpan m_span;
    std::optional<STNExportRequest> m_running;
};
