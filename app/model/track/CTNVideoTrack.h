#pragma once

#include "CTNTrack.h"

#include <QList>
#include <QSharedPointer>

class CTNTrackCaption;
class CTNTrackCompoundCaption;
class CTNTrackSticker;
class CVxProjTrackAnimatedSticker;
class CVxProjTrackCaption;
class CVxProjTrackCompoundCaption;

// A video track of the application's timeline, with the captions, compound captions and stickers
// an older draft keeps on it.
class CTNVideoTrack : public CTNTrack {
    Q_OBJECT

public:
    // The carried kinds of a transparent clip under a track sticker, caption or compound caption.
    static constexpr int kCarriedSticker = 1;
    static constexpr int kCarriedCaption = 4;
    static constexpr int kCarriedCompoundCaption = 5;

    CTNVideoTrack();
    ~CTNVideoTrack() override;

    // Null when the SDK refuses, or, for the plain caption, without a text or style to add; what
    // they add keeps off the moves of the clips.
    CTNTrackCaption* addCaption(const QString& text, std::int64_t inPoint, std::int64_t duration, bool panoramic,
        const QString& captionStyleId);
    CTNTrackCaption* addModularCaption(const QString& text, std::int64_t inPoint, std::int64_t duration);
    CTNTrackCompoundCaption* addCompoundCaption(std::int64_t inPoint, std::int64_t duration, const QString& packageId);
    CTNTrackSticker* addAnimatedSticker(std::int64_t inPoint, std::int64_t duration, const QString& packageId,
        bool custom, const QString& customImagePath, bool panoramic);
    // In the order of creation.
    QList<CTNTrackCaption*> getCaptions() const;
    // In the SDK track's order; null after the last, for an object of another track and without
    // an SDK track.
    CTNTrackCompoundCaption* getFirstCompoundCaption() const;
    CTNTrackCompoundCaption* getNextCompoundCaption(const CTNTrackCompoundCaption* caption) const;
    CTNTrackSticker* getFirstSticker() const;
    CTNTrackSticker* getNextSticker(const CTNTrackSticker* sticker) const;
    // Appended: those over the time, the captions in the order of creation, the others in the SDK
    // track's order.
    void getCaptionsByPosition(std::int64_t time, QList<CTNTrackCaption*>& out) const;
    void getCompoundCaptionsByPosition(std::int64_t time, QList<CTNTrackCompoundCaption*>& out) const;
    void getAnimatedStickersByPosition(std::int64_t time, QList<CTNTrackSticker*>& out) const;
    // The object leaves the SDK track and the list; the wrapper now at its place in the list, or
    // null. One of another track changes nothing.
    CTNTrackCaption* removeCaption(CTNTrackCaption* caption);
    CTNTrackCompoundCaption* removeCompoundCaption(CTNTrackCompoundCaption* caption);
    CTNTrackSticker* removeAnimatedSticker(CTNTrackSticker* sticker);
    // The track's wrappers made again from what the SDK track holds (rebuildTrack), with one for
    // each of its captions, compound captions and stickers. A template's track gets one
    // transparent clip under its objects, lasting to the content end (as long as a clip may be,
    // without content); a project's track a transparent clip under each object, which carries it.
    void rebuildVideoTrack(std::int64_t contentEnd, bool forProject);

private:
    CTNTrackCaption* appendCaption(
        const QString& text, std::int64_t inPoint, std::int64_t duration, CVxProjTrackCaption* sdkCaption);
    CTNTrackCompoundCaption* appendCompoundCaption(
        std::int64_t inPoint, std::int64_t duration, const QString& packageId, CVxProjTrackCompoundCaption* sdkCaption);
    CTNTrackSticker* appendSticker(
        std::int64_t inPoint, std::int64_t duration, const QString& packageId, CVxProjTrackAnimatedSticker* sdkSticker);

    QList<QSharedPointer<CTNTrackSticker>> m_stickers;
    QList<QSharedPointer<CTNTrackCaption>> m_captions;
    QList<QSharedPointer<CTNTrackCompoundCaption>> m_compoundCaptions;
};
