/*
 * Carries the engine's playback notices over to the GUI thread. Each override wraps its panel call
 * in a lambda, which post queues on m_receiver, so the engine's thread never touches a panel. The
 * panels are looked up only when the queued call runs, so a panel set meanwhile counts.
 */
#include "CTNPlayerNotices.h"

#include "CTNPlayerPanel.h"
#include "CTNTimeline.h"
#include "CVxProjTimeline.h"

#include <QMetaObject>

namespace {

bool shows(const CTNPlayerPanel* panel, const CVxProjTimeline* timeline)
{
    // A destroyed panel reads as null through its QPointer, and one without a timeline takes no
    // notice.
    if (!panel || !panel->timeline())
        return false;
    CVxRefPtr<CVxProjTimeline> shown;
    panel->timeline()->getVxsTimeline(&shown);
    return shown.get() == timeline;
}

} // namespace

CTNPlayerNotices::CTNPlayerNotices() = default;

CTNPlayerNotices::~CTNPlayerNotices() = default;

void CTNPlayerNotices::setPanels(CTNPlayerPanel* monitor, CTNPlayerPanel* fullScreenCopy)
{
    m_monitor = monitor;
    m_fullScreenCopy = fullScreenCopy;
}

// The timeline is only compared, never used: it may be gone when the notice runs.
template <typename Notice> void CTNPlayerNotices::post(CVxProjTimeline* timeline, Notice notice)
{
    // With m_receiver as the context, Qt drops calls still queued when it is destroyed; the
    // captured this relies on that.
    QMetaObject::invokeMethod(
        &m_receiver,
        [this, timeline, notice] {
            for (CTNPlayerPanel* panel : { m_monitor.data(), m_fullScreenCopy.data() })
                if (shows(panel, timeline))
                    notice(panel);
        },
        Qt::QueuedConnection);
}

void CTNPlayerNotices::onPlaybackTimelinePosition(CVxProjTimeline* timeline, std::int64_t position)
{
    post(timeline, [position](CTNPlayerPanel* panel) { panel->onPlaybackPosition(position); });
}

void CTNPlayerNotices::onPlaybackStopped(CVxProjTimeline* timeline)
{
    post(timeline, [](CTNPlayerPanel* panel) { panel->onPlaybackStopped(); });
}

void CTNPlayerNotices::onPlaybackEOF(CVxProjTimeline* timeline)
{
    post(timeline, [](CTNPlayerPanel* panel) { panel->onPlaybackEOF(); });
}
