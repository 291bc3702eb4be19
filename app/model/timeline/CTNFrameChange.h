#pragma once

#include "CTNClipPlacement.h"

#include <QHash>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

class CTNTimeline;
class CTNVideoClip;

// A new frame size for a timeline keeps its picture: the old frame fitted into the new one at its
// centre. Every clip's picture is fitted into the new frame by the engine anyway; this keeps what
// lies over the pictures and on them with them: captions, compound captions, stickers, the clips of
// the rows over the main row and the main-row clips the user moved, scaled or turned keep their size
// and place relative to the fitted old frame (CTNClipPlacement), so that what was whole inside the
// old frame is whole inside the new one, and every clip's mask keeps its shape, size and place on
// the clip's picture. Panoramic captions and stickers have no place in the frame and stay as they
// are, and a main-row clip the engine places by its fill alone is that fill's in the new frame too.
//
// Made before the SDK timeline takes the new size, applied once it took it.
//
// Threads: GUI thread only.
class CTNFrameChange {
public:
    // What the timeline holds at its present size.
    CTNFrameChange(const CTNTimeline& timeline, QSize to);
    ~CTNFrameChange();
    CTNFrameChange(const CTNFrameChange&) = delete;
    CTNFrameChange& operator=(const CTNFrameChange&) = delete;

    // Everything back in its place in the timeline's new frame.
    void apply();

    // A caption, compound caption or sticker as it was (the .cpp's own).
    struct SKeptItem;

private:
    void keepItems();
    void keepClips();
    QSize pictureOf(const CTNVideoClip& clip);
    void moveMasks();

    const CTNTimeline& m_timeline;
    const QSize m_from;
    const QSize m_to;
    std::vector<std::unique_ptr<SKeptItem>> m_items;
    std::vector<CTNClipPlacement> m_clips;
    // The pictures of the files probed so far.
    QHash<QString, QSize> m_pictures;
};
