#pragma once

#include "CTNKeptFloatParam.h"

#include <QPointF>
#include <QPointer>
#include <QSize>

#include <vector>

class CTNVideoClip;

// A video clip's place in the frame as it is at the moment it is taken: its property effect's
// scale, anchor and translation (keyframes too), the translation its crop keeps and its mirror's
// anchor. The engine fits the clip's picture into the frame by the clip's fill, then scales and
// turns it about the anchor and moves it, in the frame's pixels: kept in pixels, a clip right of
// the centre of a wide frame would stand past the right edge of a narrow one.
//
// Written back for a new frame, the clip keeps its size and place relative to the old frame fitted
// into the new one, as captions and stickers do, so that what was whole inside the frame stays
// whole: its scale makes up for the new fit of its picture, its translation and anchor follow.
//
// Threads: GUI thread only.
class CTNClipPlacement {
public:
    // The clip's picture as the engine fits it (upright, before the clip's own quarter turns);
    // nothing is kept of a clip without a property effect or a picture.
    CTNClipPlacement(CTNVideoClip& clip, QSize picture);

    // Moved, scaled or turned, at some time: not the picture as the engine fits it alone.
    static bool hasOwnPlace(const CTNVideoClip& clip);
    void writeForFrame(const QSize& from, const QSize& to) const;

private:
    enum class ERole { ScaleX, ScaleY, AnchorX, AnchorY, TransX, TransY };
    struct SParam {
        CTNKeptFloatParam kept;
        ERole role;
    };
    // The picture's scale on each axis.
    struct SAxes {
        double x = 1;
        double y = 1;
    };

    SAxes pictureScale(const QSize& frame) const;
    void keep(CVxAppFxInstance* effect, const char* name, ERole role);

    QPointer<CTNVideoClip> m_clip;
    QSize m_picture;
    int m_fillMode = 0;
    double m_scan = 0;
    QPointF m_anchor;
    std::vector<SParam> m_params;
    QPointF m_cropTranslation;
    float m_cropScale = 1;
};
