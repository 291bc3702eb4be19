/*
 * Lets the bridge handle captions, compound captions and stickers through one item record that
 * points to the wrapper it stands for. The itemOf overloads build the record, and objectOf and
 * uiIndexOf take it apart again by testing which typed pointer is set, so an empty record is a
 * valid argument and reads as 0. Lists and newly added objects come back as such records, while
 * package, animation and name calls take the wrapper itself. Captions that belong to a track are
 * kept apart from this and travel as plain QObject pointers.
 */
#include "CTNTimelineItems.h"

#include "CTNTimeline.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "CTNTrackCaption.h"
#include "CTNTrackCompoundCaption.h"
#include "CTNVideoTrack.h"
#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTimelineCompoundCaption.h"

namespace {

// Sets one typed pointer, which is how objectOf, uiIndexOf and reload later recognise the kind,
// and stores the same wrapper in object for code that needn't know the kind.
STNTimelineItem itemOf(CTNTimelineCaption* caption)
{
    STNTimelineItem item;
    item.caption = caption;
    item.object = caption;
    return item;
}

STNTimelineItem itemOf(CTNTimelineCompoundCaption* caption)
{
    STNTimelineItem item;
    item.compoundCaption = caption;
    item.object = caption;
    return item;
}

STNTimelineItem itemOf(CTNTimelineSticker* sticker)
{
    STNTimelineItem item;
    item.sticker = sticker;
    item.object = sticker;
    return item;
}

// The static type of the list's pointers picks the itemOf overload, so a further kind needs an
// overload of its own declared above.
template <typename Wrapper> void appendItems(QList<STNTimelineItem>& items, const QList<Wrapper*>& wrappers)
{
    for (Wrapper* wrapper : wrappers) {
        // Null entries are dropped, so the result can be shorter than the wrapper list: three
        // wrappers with one null among them give two items.
        if (wrapper)
            items.append(itemOf(wrapper));
    }
}

// The three kinds share the span and z value; each keeps its own row.
CTNTimelineObj* objectOf(const STNTimelineItem& item)
{
    if (item.caption)
        return item.caption;
    if (item.compoundCaption)
        return item.compoundCaption;
    // Also the answer for an empty item: the sticker pointer is then null, and the callers test
    // for that.
    return item.sticker;
}

// Returns the address of the wrapper's own field, so reading and writing share one choice of kind.
// The pointer is valid only as long as the wrapper lives.
int* uiIndexOf(const STNTimelineItem& item)
{
    if (item.caption)
        return &item.caption->uiIndex;
    if (item.compoundCaption)
        return &item.compoundCaption->uiIndex;
    // The test is needed because an empty item reaches this line, and a field's address must not
    // be formed through a null pointer.
    return item.sticker ? &item.sticker->uiIndex : nullptr;
}

} // namespace

QList<STNTimelineItem> CTNTimelineItems::items(const CTNTimeline& timeline) const
{
    QList<CTNTimelineCaption*> captions;
    QList<CTNTimelineCompoundCaption*> compoundCaptions;
    QList<CTNTimelineSticker*> stickers;
    timeline.getAllCaptions(captions);
    timeline.getAllCompoundCaptions(compoundCaptions);
    timeline.getAllAnimatedStickers(stickers);
    QList<STNTimelineItem> items;
    // The order is fixed by kind, not by time or z value: two captions and one sticker give
    // caption, caption, sticker. A caller that needs another order has to sort.
    appendItems(items, captions);
    appendItems(items, compoundCaptions);
    appendItems(items, stickers);
    return items;
}

QList<STNTimelineItem> CTNTimelineItems::itemsAt(const CTNTimeline& timeline, std::int64_t time) const
{
    QList<CTNTimelineCaption*> captions;
    QList<CTNTimelineCompoundCaption*> compoundCaptions;
    QList<CTNTimelineSticker*> stickers;
    timeline.getCaptionByPosition(time, captions);
    timeline.getCompoundCaptionsByPosition(time, compoundCaptions);
    timeline.getAnimatedStickersByPosition(time, stickers);
    QList<STNTimelineItem> items;
    // Grouped by kind in the same order as items(), so the two lists can be read the same way.
    appendItems(items, captions);
    appendItems(items, compoundCaptions);
    appendItems(items, stickers);
    return items;
}

int CTNTimelineItems::uiIndex(const STNTimelineItem& item) const
{
    const int* row = uiIndexOf(item);
    // An empty item reads as row 0, which can't be told from a real row 0.
    return row ? *row : 0;
}

void CTNTimelineItems::setUiIndex(const STNTimelineItem& item, int uiIndex) const
{
    if (int* row = uiIndexOf(item))
        *row = uiIndex;
}

int CTNTimelineItems::zValue(const STNTimelineItem& item) const
{
    const CTNTimelineObj* object = objectOf(item);
    return object ? object->getZValue() : 0;
}

void CTNTimelineItems::setZValue(const STNTimelineItem& item, int zValue) const
{
    if (CTNTimelineObj* object = objectOf(item))
        object->setZValue(zValue);
}

std::int64_t CTNTimelineItems::inPoint(const STNTimelineItem& item) const
{
    const CTNTimelineObj* object = objectOf(item);
    return object ? object->getInPoint() : 0;
}

STNTimelineItem CTNTimelineItems::addCaption(CTNTimeline& timeline, const QString& text, std::int64_t inPoint,
    std::int64_t duration, bool modular, const QString& styleId) const
{
    // A modular caption takes no style, so styleId is ignored on that path and matters only for a
    // plain caption.
    CTNTimelineCaption* caption = modular ? timeline.addModularCaption(text, inPoint, duration)
                                          : timeline.addCaption(text, inPoint, duration, false, styleId);
    // When the timeline adds nothing, the caller gets an item with no wrapper in it and has to
    // check for that.
    return caption ? itemOf(caption) : STNTimelineItem();
}

STNTimelineItem CTNTimelineItems::addCompoundCaption(
    CTNTimeline& timeline, std::int64_t inPoint, std::int64_t duration, const QString& packageId) const
{
    CTNTimelineCompoundCaption* caption = timeline.addCompoundCaption(inPoint, duration, packageId);
    return caption ? itemOf(caption) : STNTimelineItem();
}

STNTimelineItem CTNTimelineItems::addAnimatedSticker(
    CTNTimeline& timeline, std::int64_t inPoint, std::int64_t duration, const QString& packageId) const
{
    // The two flags and the last string are fixed here, so the bridge can choose only the span and
    // the package.
    CTNTimelineSticker* sticker = timeline.addAnimatedSticker(inPoint, duration, packageId, false, false, QString());
    return sticker ? itemOf(sticker) : STNTimelineItem();
}

bool CTNTimelineItems::applyCaptionPackage(CTNTimelineCaption& caption, CaptionPackage kind, const QString& id) const
{
    // There is no default label, which lets a compiler warn when an enumerator is added without a
    // case here.
    switch (kind) {
    case CaptionPackage::Renderer:
        return caption.applyCaptionRenderer(id);
    case CaptionPackage::Context:
        return caption.applyCaptionContext(id);
    case CaptionPackage::Animation:
        return caption.applyCaptionAnimation(id);
    case CaptionPackage::InAnimation:
        return caption.applyCaptionInAnimation(id);
    case CaptionPackage::OutAnimation:
        return caption.applyCaptionOutAnimation(id);
    }
    // Reached only by a value that matches none of the cases; nothing has been applied then.
    return false;
}

bool CTNTimelineItems::applyStickerAnimation(
    CTNTimelineSticker& sticker, StickerAnimation kind, const QString& id) const
{
    switch (kind) {
    case StickerAnimation::In:
        return sticker.applyStickerInAnimation(id);
    case StickerAnimation::Out:
        return sticker.applyStickerOutAnimation(id);
    case StickerAnimation::Period:
        return sticker.applyStickerPeriodAnimation(id);
    }
    // As in applyCaptionPackage, a kind without a case applies nothing and reports failure.
    return false;
}

CVxRefPtr<CVxProjTimelineCaption> CTNTimelineItems::vxsCaption(const CTNTimelineCaption& caption) const
{
    // Filled through the out argument and returned with its count, so the SDK caption stays alive
    // for the caller even if the wrapper lets go of it.
    CVxRefPtr<CVxProjTimelineCaption> sdkCaption;
    caption.getVxsCaption(&sdkCaption);
    return sdkCaption;
}

CVxRefPtr<CVxProjTimelineCompoundCaption> CTNTimelineItems::vxsCompoundCaption(
    const CTNTimelineCompoundCaption& caption) const
{
    CVxRefPtr<CVxProjTimelineCompoundCaption> sdkCaption;
    caption.getVxsCompoundCaption(&sdkCaption);
    return sdkCaption;
}

CVxRefPtr<CVxProjTimelineAnimatedSticker> CTNTimelineItems::vxsSticker(const CTNTimelineSticker& sticker) const
{
    CVxRefPtr<CVxProjTimelineAnimatedSticker> sdkSticker;
    sticker.getVxsSticker(&sdkSticker);
    return sdkSticker;
}

// Hands the wrapper the SDK object it already has, so that its setter runs its binding again; for
// a sticker that means the look, the filter and the effect instance.
void CTNTimelineItems::reload(const STNTimelineItem& item) const
{
    // The temporary reference lives until the end of the whole statement, so the SDK object
    // survives the setter even if the wrapper drops its own count on the way.
    if (item.caption)
        item.caption->setVxsCaption(vxsCaption(*item.caption).get());
    else if (item.compoundCaption)
        item.compoundCaption->setVxsCompoundCaption(vxsCompoundCaption(*item.compoundCaption).get());
    else if (item.sticker)
        item.sticker->setVxsSticker(vxsSticker(*item.sticker).get());
}

QString CTNTimelineItems::displayName(const CTNTimelineCompoundCaption& caption) const
{
    return caption.displayName;
}

void CTNTimelineItems::setDisplayName(CTNTimelineCompoundCaption& caption, const QString& name) const
{
    caption.displayName = name;
}

QList<QObject*> CTNTimelineItems::trackCaptionsAt(const CTNTrack& track, std::int64_t time, bool compound) const
{
    QList<QObject*> found;
    // Captions are looked up on video tracks only; any other track gives an empty list rather than
    // an error.
    const auto* videoTrack = qobject_cast<const CTNVideoTrack*>(&track);
    if (!videoTrack)
        return found;
    if (compound) {
        // The lookup needs a list of the exact wrapper type, so the results are copied one by one
        // into the QObject list.
        QList<CTNTrackCompoundCaption*> captions;
        videoTrack->getCompoundCaptionsByPosition(time, captions);
        for (CTNTrackCompoundCaption* caption : captions)
            found.append(caption);
    } else {
        QList<CTNTrackCaption*> captions;
        videoTrack->getCaptionsByPosition(time, captions);
        for (CTNTrackCaption* caption : captions)
            found.append(caption);
    }
    return found;
}

bool CTNTimelineItems::setTrackCaptionText(QObject& caption, const QString& text) const
{
    // The caption comes in as a plain QObject, so its kind is checked here; a compound caption is
    // refused and left unchanged.
    auto* trackCaption = qobject_cast<CTNTrackCaption*>(&caption);
    if (!trackCaption)
        return false;
    trackCaption->setText(text);
    return true;
}

bool CTNTimelineItems::setTrackCompoundCaptionItemText(QObject& caption, int index, const QString& text) const
{
    auto* trackCaption = qobject_cast<CTNTrackCompoundCaption*>(&caption);
    // False has two meanings: the object is not a compound caption, or setItemText itself returned
    // false for this index and text.
    return trackCaption && trackCaption->setItemText(index, text);
}
