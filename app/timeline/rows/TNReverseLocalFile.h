#pragma once

#include <QString>

class QWidget;

// A reversed copy of a local video, made while a progress dialog over the parent waits for it.
struct STNReverseLocalFile {
    enum EOutcome {
        // No convertor, not a video, no folder, or the convertor refused the task.
        NotStarted,
        // The user cancelled, or the parent went while the dialog waited.
        Cancelled,
        // The conversion ended with an error; the dialog has closed.
        Failed,
        Completed,
    };
    EOutcome outcome = NotStarted;
    // The copy, in the folder, named by the time it was started.
    QString outputPath;
};

// Runs the dialog's event loop: the parent may be gone when this returns (outcome Cancelled).
STNReverseLocalFile TNReverseLocalFile(QWidget* parent, const QString& sourcePath, const QString& folder);
