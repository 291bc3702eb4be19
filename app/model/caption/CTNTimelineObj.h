#pragma once

#include <QObject>

#include <cstdint>

class CVxProjTimelineFilter;

// What the timeline-level items (captions, compound captions, stickers) share: the span of the
// timeline they cover and the z value that orders their drawing and names their editor row.
// Times answer from the SDK filter while the item holds one, else from the copy kept at binding
// and by the changes here; without an SDK filter the changes do nothing and answer -1.
//
// Threads: GUI thread only.
class CTNTimelineObj : public QObject {
    Q_OBJECT

public:
    ~CTNTimelineObj() override;

    virtual void setZValue(int zValue);
    // The SDK filter's z value truncated.
    virtual int getZValue() const;

    std::int64_t getInPoint() const;
    std::int64_t getDuration() const;
    // The in point set.
    std::int64_t changeInPoint(std::int64_t inPoint);
    // The out point set.
    std::int64_t changeOutPoint(std::int64_t outPoint);
    void movePosition(std::int64_t offset);
    bool isClipAffinityEnabled() const;
    void setClipAffinityEnabled(bool enabled);

protected:
    CTNTimelineObj(std::int64_t inPoint, std::int64_t duration);
    // The item's own count keeps the filter alive; null forgets it and keeps the copy.
    void bindFilter(CVxProjTimelineFilter* filter);

private:
    CVxProjTimelineFilter* m_filter = nullptr;
    std::int64_t m_inPoint;
    std::int64_t m_duration;
    int m_zValue = 0;
    bool m_clipAffinity = false;
};
