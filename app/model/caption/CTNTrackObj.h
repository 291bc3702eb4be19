#pragma once

#include <QObject>

#include <cstdint>

class CVxProjTrackFilter;

// What the items an older draft keeps on a video track (captions, compound captions, stickers)
// share: the span of the timeline they cover, the z value and the clip affinity of their track
// filter. Values answer from the filter while the item holds one, else from the copy kept at
// binding and by the changes here; without a filter the changes do nothing.
//
// Threads: GUI thread only.
class CTNTrackObj : public QObject {
    Q_OBJECT

public:
    ~CTNTrackObj() override;

    std::int64_t getInPoint() const;
    std::int64_t getDuration() const;
    void movePosition(std::int64_t offset);
    // The copy keeps it truncated.
    void setZValue(float zValue);
    float getZValue() const;
    bool isClipAffinityEnabled() const;
    void setClipAffinityEnabled(bool enabled);

protected:
    CTNTrackObj(std::int64_t inPoint, std::int64_t duration);
    // The item's own count keeps the filter alive; null forgets it and keeps the copy.
    void bindFilter(CVxProjTrackFilter* filter);

private:
    CVxProjTrackFilter* m_filter = nullptr;
    std::int64_t m_inPoint;
    std::int64_t m_duration;
    int m_zValue = 0;
    bool m_clipAffinity = false;
};
