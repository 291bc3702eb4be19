#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class CTNClipData;

// The timeline editor's shared state, one of the process: the selection (clip views in selection
// order), whether every track is empty, the main track's mute state, and the signals through which
// the panels follow the editor. Made on first use.
//
// Threads: GUI thread only, the instance getter included.
class CTNTimelineWidgetManager : public QObject {
    Q_OBJECT

public:
    static CTNTimelineWidgetManager* getInstance();
    static void destroyInstance();
    ~CTNTimelineWidgetManager() override;

    // The views still alive, in selection order.
    QList<CTNClipData*> selection() const;
    bool isClipDataSelected(const CTNClipData* view) const;
    void addSelectedClipData(CTNClipData* view);
    void removeSelectedClipData(CTNClipData* view);
    void clearSelection();

    bool isTimelineAllTrackEmpty() const { return m_allTracksEmpty; }
    void setTimelineAllTrackIsEmpty(bool empty);
    bool isMainTrackMuted() const { return m_mainTrackMuted; }
    void setMainTrackMuted(bool muted) { m_mainTrackMuted = muted; }

signals:
    // Null: no single current item.
    void signalClipClicked(CTNClipData* view);
    void signalDeleteClip();
    void timelineAllTrackIsEmpty(bool empty);

private:
    CTNTimelineWidgetManager() = default;

    // Guarded: a view may go while it is selected.
    QList<QPointer<CTNClipData>> m_selection;
    bool m_allTracksEmpty = true;
    bool m_mainTrackMuted = false;
    static std::unique_ptr<CTNTimelineWidgetManager> s_instance;
};
