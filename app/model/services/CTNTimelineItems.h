/*
 * Declares the item side of the bridge interface as a class without fields: whatever a setter
 * changes lives in the wrappers that the items point to. A caller gets items from the list or add
 * methods, then passes them back for row, z value, start or reload. Items hold plain pointers, so
 * they must not outlive the wrappers.
 */
#pragma once

#include "ITNTimelineItems.h"

// The engine bridge's way to this library's captions, compound captions and stickers, installed
// before main (startup/TNModelStartup.cpp).
class CTNTimelineItems : public ITNTimelineItems {
public:
    // Captions first, then compound captions, then stickers.
    QList<STNTimelineItem> items(const CTNTimeline& timeline) const override;
    QList<STNTimelineItem> itemsAt(const CTNTimeline& timeline, std::int64_t time) const override;
    int uiIndex(const STNTimelineItem& item) const override;
    // Writes into the wrapper although the item is const; an empty item is ignored.
    void setUiIndex(const STNTimelineItem& item, int uiIndex) const override;
    int zValue(const STNTimelineItem& item) const override;
    void setZValue(const STNTimelineItem& item, int zValue) const override;
    std::int64_t inPoint(const STNTimelineItem& item) const override;
    // styleId counts only when modular is false. The item is empty when nothing was added.
    STNTimelineItem addCaption(CTNTimeline& timeline, const QString& text, std::int64_t inPoint, std::int64_t duration,
        bool modular, const QString& styleId) const override;
    STNTimelineItem addCompoundCaption(
        CTNTimeline& timeline, std::int64_t inPoint, std::int64_t duration, const QString& packageId) const override;
    STNTimelineItem addAnimatedSticker(
        CTNTimeline& timeline, std::int64_t inPoint, std::int64_t duration, const QString& packageId) const override;
    bool applyCaptionPackage(CTNTimelineCaption& caption, CaptionPackage kind, const QString& id) const override;
    bool applyStickerAnimation(CTNTimelineSticker& sticker, StickerAnimation kind, const QString& id) const override;
    CVxRefPtr<CVxProjTimelineCaption> vxsCaption(const CTNTimelineCaption& caption) const override;
    CVxRefPtr<CVxProjTimelineCompoundCaption> vxsCompoundCaption(
        const CTNTimelineCompoundCaption& caption) const override;
    CVxRefPtr<CVxProjTimelineAnimatedSticker> vxsSticker(const CTNTimelineSticker& sticker) const override;
    // Rebinds the wrapper to the SDK object it already holds; does nothing for an empty item.
    void reload(const STNTimelineItem& item) const override;
    QString displayName(const CTNTimelineCompoundCaption& caption) const override;
    void setDisplayName(CTNTimelineCompoundCaption& caption, const QString& name) const override;
    // compound chooses which of the two caption kinds is returned, never both. The pointers suit
    // the matching text setter below.
    QList<QObject*> trackCaptionsAt(const CTNTrack& track, std::int64_t time, bool compound) const override;
    bool setTrackCaptionText(QObject& caption, const QString& text) const override;
    bool setTrackCompoundCaptionItemText(QObject& caption, int index, const QString& text) const override;
};
