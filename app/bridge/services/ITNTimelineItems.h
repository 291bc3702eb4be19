#pragma once

#include "CVxRefCountedObjBase.h"

#include <QList>
#include <QString>

#include <cstdint>

class CTNTimeline;
class CTNTrack;
class CTNTimelineCaption;
class CTNTimelineCompoundCaption;
class CTNTimelineSticker;
class CVxProjTimelineAnimatedSticker;
class CVxProjTimelineCaption;
class CVxProjTimelineCompoundCaption;
class QObject;

// One caption, compound caption or sticker of a timeline: exactly one of the three is set, and
// object is that wrapper as a QObject (for the properties the bridge keeps on it).
struct STNTimelineItem {
    CTNTimelineCaption* caption = nullptr;
    CTNTimelineCompoundCaption* compoundCaption = nullptr;
    CTNTimelineSticker* sticker = nullptr;
    QObject* object = nullptr;
};

// What the bridge asks of the model's captions, compound captions and stickers, which live above
// it: walk them, number their rows, add them, and reach their SDK objects. The model implements it
// and installs it before main.
class ITNTimelineItems {
public:
    virtual ~ITNTimelineItems() = default;

    // The captions, then the compound captions, then the stickers, each in the timeline's order.
    virtual QList<STNTimelineItem> items(const CTNTimeline& timeline) const = 0;
    // Those that cover the time, in the same order, each kind in the SDK's order.
    virtual QList<STNTimelineItem> itemsAt(const CTNTimeline& timeline, std::int64_t time) const = 0;
    virtual int uiIndex(const STNTimelineItem& item) const = 0;
    virtual void setUiIndex(const STNTimelineItem& item, int uiIndex) const = 0;
    // The SDK object's z value truncated, else the one kept.
    virtual int zValue(const STNTimelineItem& item) const = 0;
    virtual void setZValue(const STNTimelineItem& item, int zValue) const = 0;
    virtual std::int64_t inPoint(const STNTimelineItem& item) const = 0;

    // The adders of the timeline; no pointer set when the SDK refuses. A modular caption takes no
    // style.
    virtual STNTimelineItem addCaption(CTNTimeline& timeline, const QString& text, std::int64_t inPoint,
        std::int64_t duration, bool modular, const QString& styleId) const = 0;
    virtual STNTimelineItem addCompoundCaption(
        CTNTimeline& timeline, std::int64_t inPoint, std::int64_t duration, const QString& packageId) const = 0;
    virtual STNTimelineItem addAnimatedSticker(
        CTNTimeline& timeline, std::int64_t inPoint, std::int64_t duration, const QString& packageId) const = 0;

    // The caption's packages by kind: false when the package does not apply.
    enum class CaptionPackage { Renderer, Context, Animation, InAnimation, OutAnimation };
    virtual bool applyCaptionPackage(CTNTimelineCaption& caption, CaptionPackage kind, const QString& id) const = 0;
    enum class StickerAnimation { In, Out, Period };
    virtual bool applyStickerAnimation(CTNTimelineSticker& sticker, StickerAnimation kind, const QString& id) const = 0;

    // The SDK objects with a count of the caller's own; null without one.
    virtual CVxRefPtr<CVxProjTimelineCaption> vxsCaption(const CTNTimelineCaption& caption) const = 0;
    virtual CVxRefPtr<CVxProjTimelineCompoundCaption> vxsCompoundCaption(
        const CTNTimelineCompoundCaption& caption) const = 0;
    virtual CVxRefPtr<CVxProjTimelineAnimatedSticker> vxsSticker(const CTNTimelineSticker& sticker) const = 0;
    // The name the user sees of a compound caption.
    virtual QString displayName(const CTNTimelineCompoundCaption& caption) const = 0;
    virtual void setDisplayName(CTNTimelineCompoundCaption& caption, const QString& name) const = 0;
    // The wrapper reads again what it keeps of its SDK object, after the bridge changed that.
    virtual void reload(const STNTimelineItem& item) const = 0;

    // The track captions (compound: compound captions) of a video track that cover the time.
    virtual QList<QObject*> trackCaptionsAt(const CTNTrack& track, std::int64_t time, bool compound) const = 0;
    // The text of a caption an older draft keeps on a track, and of an item of such a compound
    // caption, with the SDK object's; false when the object is none of that kind (or the item is
    // not there).
    virtual bool setTrackCaptionText(QObject& caption, const QString& text) const = 0;
    virtual bool setTrackCompoundCaptionItemText(QObject& caption, int index, const QString& text) const = 0;
};

// Installed once, before main, by the model; null until then.
void installTimelineItems(const ITNTimelineItems* items);
const ITNTimelineItems* timelineItems();
