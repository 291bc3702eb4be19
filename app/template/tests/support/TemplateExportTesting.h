#pragma once

// Test-only: the draft of template mode the template export dialog is opened over, and the
// engine's playback notices handed to the open dialog as the edit window hands them.

#include "CTNTemplateExportDialog.h"
#include "IVxStreamingContextCallback.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class CTNEngineManager;
class CTNTrack;

// Posts each playback notice to the GUI thread and hands it to the dialog open then. A notice
// still queued when the opener goes goes with it.
class CPreviewOpener : public CVxDummyStreamingContextCallback {
public:
    void onPlaybackTimelinePosition(CVxProjTimeline* timeline, std::int64_t position) override;
    void onPlaybackStopped(CVxProjTimeline* timeline) override;
    void onPlaybackEOF(CVxProjTimeline* timeline) override;

    QPointer<CTNTemplateExportDialog> dialog;
    // Counted on the GUI thread.
    int ends = 0;

private:
    void post(const std::function<void(CTNTemplateExportDialog*)>& call);

    QObject m_context;
};

// The main timeline of template mode: the black background on track 0 and clips of the quarters,
// 25 frames (one second) each, on track 1; saved as the default ratio's ("16v9") timeline and as
// each further ratio's. The clips' track; null when the timeline cannot be made.
CTNTrack* makeTemplateDraft(CTNEngineManager& bridge, const QString& clipPath, int clipCount,
    const QStringList& furtherRatios);

// A local playlist of a web picture (320 x 180), as the cloud hands them out; its path, empty when
// it cannot be written.
QString writeWebPicturePlaylist(const QString& path);
