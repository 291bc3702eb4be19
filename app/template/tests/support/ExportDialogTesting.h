#pragma once

// Test-only: the export dialog over the bridge's main timeline, opened over a window as the edit
// window opens it, with the engine's compile notices forwarded to it as its opener does.

#include "BridgeTesting.h"
#include "CTNExportDialog.h"
#include "TNFileDialogs.h"
#include "TNProgramLookTest.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <optional>

// Forwards the engine's compile notices to the open dialog: a completion code 0 is a finished
// compile, 1 a cancelled one, anything else a failure.
class CExportOpener : public CVxDummyStreamingContextCallback {
public:
    void onCompileFloatProgress(CVxProjTimeline* timeline, float percent) override;
    void onCompileCompleted(CVxProjTimeline* timeline, bool hardwareEncoder, std::int32_t completionCode,
        const CVxString& outputPath, std::int32_t value) override;

    QPointer<CTNExportDialog> dialog;
    std::function<void(float percent)> onProgress;
    int progressNotices = 0;
    int completions = 0;
    std::int32_t lastCompletionCode = -1;
    bool lastHardwareEncoder = true;
};

// Drives an open export dialog as a user does: the folder typed, Export clicked, and "Finished"
// waited for up to waitMs, each text the state label shows on the way kept in shownStates when
// given; then a screenshot under the name and Close. The file the dialog wrote.
QString exportThroughOpenDialog(
    CTNExportDialog& dialog, const QString& folder, const QString& shot, int waitMs, QStringList* shownStates = nullptr);

// Answers the folder chooser with the folder it was given while it lives.
class CFolderAnswer : public ITNFileDialogProvider {
public:
    explicit CFolderAnswer(const QString& folder)
        : m_folder(folder)
        , m_previous(setFileDialogProvider(this))
    {
    }
    ~CFolderAnswer() override { setFileDialogProvider(m_previous); }
    QString selectFile(const QString&, const QString&) override { return QString(); }
    QStringList selectFiles(const QString&, const QString&) override { return {}; }
    QString selectExportPath(const QString&) override { return m_folder; }

private:
    QString m_folder;
    ITNFileDialogProvider* m_previous;
};

class ExportDialogTest : public BridgeTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The main timeline with clips of the frame count on its main track, one after the other.
    QSharedPointer<CTNTimeline> timelineWithClips(int clipCount, int framesEach);
    // The dialog over the window, shown, with the opener forwarding to it.
    CTNExportDialog* openDialog(CTNTimeline* timeline, const QString& name);
    // The dialog's child of that name and type; the test fails without one.
    template <typename Widget> Widget* part(const char* name) const
    {
        Widget* widget = opener.dialog ? opener.dialog->findChild<Widget*>(QLatin1String(name)) : nullptr;
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Pumps events until the compile ends (or the wait's bound).
    bool waitForCompletion(int completionsBefore);
    // Whether the dialog has closed.
    bool dialogClosed();

    QTemporaryDir folder;
    CExportOpener opener;
    std::optional<TNProgramLook> look;
    QWidget window;
};

// ffprobe's value of the entry ("format_tags=major_brand", "stream=pix_fmt") of the file's first
// video stream; empty when ffprobe cannot read it.
QString probeEntry(const QString& path, const QString& entry);
// The frame at the time of the file, scaled to 1280 x 720 by ffmpeg; null when it cannot be read.
QImage decodedFrame(const QString& path, double seconds);
