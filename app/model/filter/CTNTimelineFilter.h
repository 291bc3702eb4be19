#pragma once

#include "CTNFilter.h"

class CVxProjTimelineFilter;

// A timeline-level effect: the parameters of CTNFilter and the SDK timeline filter that applies
// them over a span of the timeline, with the values the timeline editor keeps for it. Times answer
// from the SDK filter while one is held, else from the copy kept here.
class CTNTimelineFilter : public CTNFilter {
    Q_OBJECT

public:
    CTNTimelineFilter(std::int64_t inPoint, std::int64_t duration, const QString& name);
    ~CTNTimelineFilter() override;

    // Holds one count of the filter; its z value, fx type and, when it has an instance, region
    // settings and instance become this wrapper's.
    void attach(CVxProjTimelineFilter* filter);
    // out receives the filter with a count of its own; left alone without one.
    void getVxsFx(CVxRefPtr<CVxProjTimelineFilter>* out) const;
    QString getAttachment(const QString& key) const;
    void setAttachment(const QString& key, const QString& value);

    std::int64_t getInPoint() const;
    std::int64_t getDuration() const;
    // The in point now kept; the kept duration stays.
    std::int64_t changeInPoint(std::int64_t inPoint);
    // The out point the SDK set; without an SDK filter the kept in point plus duration.
    std::int64_t changeOutPoint(std::int64_t outPoint);
    void movePosition(std::int64_t offset);
    int getZValue() const;
    void setZValue(int zValue);
    // The effect's display name for a built-in effect, its package id for a packaged one.
    QString getFxNameOrPackageId() const;
    // 0 built-in, 1 packaged.
    int getFxType() const { return m_fxType; }

    const QString& getDisplayName() const { return m_displayName; }
    void setDisplayName(const QString& name) { m_displayName = name; }
    // 0 filter, 1 effect.
    int getUiType() const { return m_uiType; }
    void setUiType(int type) { m_uiType = type; }
    // The effect's row in the timeline editor.
    int getUiIndex() const { return m_uiIndex; }
    void setUiIndex(int index) { m_uiIndex = index; }
    // The layer of that row among the rows above the video rows, 0 just above them.
    int getTrackIndex() const { return m_trackIndex; }
    void setTrackIndex(int index) { m_trackIndex = index; }
    // Put on the timeline by the material browser's preview, which takes it away again.
    bool isPreview() const { return m_preview; }
    void setPreview(bool preview) { m_preview = preview; }

private:
    CVxRefPtr<CVxProjTimelineFilter> m_filter;
    QString m_displayName;
    int m_uiType = 0;
    int m_fxType = 0;
    std::int64_t m_inPoint;
    std::int64_t m_duration;
    int m_zValue = 0;
    int m_uiIndex = 0;
    int m_trackIndex = 0;
    bool m_preview = false;
};
