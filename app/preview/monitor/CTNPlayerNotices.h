#pragma once

#include "IVxStreamingContextCallback.h"

#include <QObject>
#include <QPointer>

class CTNPlayerPanel;

// The streaming context's playback notices for the monitors: the engine calls them on its own
// threads; each is posted to the GUI thread and handed there to the panels that show the timeline
// it concerns (the monitor and, while it exists, its full-screen copy). Whoever installs it as the
// context's callback takes it back before destroying it.
//
// Threads: the notices come from any thread; everything else is the GUI thread's.
class CTNPlayerNotices : public CVxDummyStreamingContextCallback {
public:
    CTNPlayerNotices();
    ~CTNPlayerNotices() override;

    void setPanels(CTNPlayerPanel* monitor, CTNPlayerPanel* fullScreenCopy);

    void onPlaybackTimelinePosition(CVxProjTimeline* timeline, std::int64_t position) override;
    void onPlaybackStopped(CVxProjTimeline* timeline) override;
    void onPlaybackEOF(CVxProjTimeline* timeline) override;

private:
    template <typename Notice> void post(CVxProjTimeline* timeline, Notice notice);

    // Lives on the GUI thread: the posted notices run in its thread and go with it.
    QObject m_receiver;
    QPointer<CTNPlayerPanel> m_monitor;
    QPointer<CTNPlayerPanel> m_fullScreenCopy;
};
