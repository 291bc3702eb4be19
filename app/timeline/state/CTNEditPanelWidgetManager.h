#pragma once

#include <QObject>

#include <cstdint>
#include <memory>

// The relay between the edit panels, the preview and the timeline, one of the process, made on
// first use. So far what the timeline's rows ask of it: whether the needle stands on a time of the
// item whose panel is shown.
//
// Threads: GUI thread only.
class CTNEditPanelWidgetManager : public QObject {
    Q_OBJECT

public:
    static CTNEditPanelWidgetManager* getInstance();
    static void destroyInstance();
    ~CTNEditPanelWidgetManager() override;

    // The in point of the item whose panel is shown, microseconds; -1 while none is.
    std::int64_t getObjectStart() const { return m_objectStart; }
    void setObjectStart(std::int64_t start) { m_objectStart = start; }
    // The keyframe selected in the shown panel, microseconds from the item's start; -1 while none is.
    std::int64_t selectedKeyframeTime() const { return m_selectedKeyframeTime; }
    void setSelectedKeyframeTime(std::int64_t time) { m_selectedKeyframeTime = time; }
    // Whether the needle stands on the time (milliseconds from the item's start): within 14 ms of
    // it, or on the same pixel column of the timeline.
    bool isNeedleAtTime(std::int64_t time) const;

signals:
    // The timeline changed the keyframes of the item whose panel is shown.
    void signalTimelineKeyFrameChange();

private:
    CTNEditPanelWidgetManager() = default;

    std::int64_t m_objectStart = -1;
    std::int64_t m_selectedKeyframeTime = -1;
    static std::unique_ptr<CTNEditPanelWidgetManager> s_instance;
};
