#pragma once

#include <QPointer>

#include <cstdint>

class CTNClip;
class CTNTimeline;

// The editor's timelines keep the black picture under everything on their track 0. An export
// draws it under every frame, a copy, a placement and a blend at the output size, only to give
// the black the frame has anyway under clips that draw normally: for such a timeline the export
// shortens it to its first frame and gives it its length back once the export has ended.
//
// Threads: GUI thread, around a compile of the timeline.
class CTNExportBackground {
public:
    CTNExportBackground() = default;
    CTNExportBackground(const CTNExportBackground&) = delete;
    CTNExportBackground& operator=(const CTNExportBackground&) = delete;
    ~CTNExportBackground() { bringBack(); }

    // Nothing when another blending mode or a timeline effect could show what lies under the
    // clips, where black and nothing differ, or when track 0 holds anything but the black picture.
    void leaveOut(CTNTimeline* timeline);
    void bringBack();
    bool isLeftOut() const { return !m_clip.isNull(); }

private:
    QPointer<CTNClip> m_clip;
    std::int64_t m_trimOut = 0;
};
