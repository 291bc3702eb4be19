#pragma once

#include "CTNKeptFloatParam.h"

#include <vector>

class CVxProjAnimatedSticker;
class CVxProjCaption;
class CVxProjCompoundCaption;

// The transform of a caption, compound caption or sticker as it is at the moment it is taken: plain
// values, keyframes and their control points. Written back scaled by k, every point of the item
// lands at k times its place about the frame's centre, as large as k times its size: what was whole
// inside a frame is whole inside that frame scaled by k about its centre. k is in the item's own
// units, its scene's: the scale on the canvas times the item's scene factor before over after.
// An item without its effect keeps nothing and writes nothing.
//
// What a new item holds (a unit scale, no translation) scaled the same way is where a new item
// stands in a frame that takes the 16:9 frame by k.
//
// Threads: GUI thread only.
class CTNItemTransform {
public:
    explicit CTNItemTransform(const CVxProjCaption& caption);
    explicit CTNItemTransform(const CVxProjCompoundCaption& compound);
    explicit CTNItemTransform(const CVxProjAnimatedSticker& sticker);

    void writeScaled(double k) const;
    // The parameter's new-item value scaled by k; 0 for a parameter not kept.
    double newItemValueScaled(const char* name, double k) const;

private:
    // One float parameter as it was, written back mapped by v -> k (v + pivot) - pivot: scaled by k
    // about -pivot. A size scales about 0, a translation that moves an item's anchor to its place
    // about the anchor.
    struct SParam {
        CTNKeptFloatParam kept;
        double pivot = 0;
        double newItemValue = 0;

        SParam(CVxAppFxInstance* instance, const char* param, double pivotValue, double newValue);
        double mapped(double k, double v) const { return k * (v + pivot) - pivot; }
        void writeScaled(double k) const { kept.writeMapped(k, (k - 1) * pivot); }
    };

    void keepCaptionItem(CVxAppFxInstance* effect, bool refImageCenter);

    std::vector<SParam> m_params;
};
