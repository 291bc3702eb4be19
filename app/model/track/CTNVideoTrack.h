#pragma once

#include "CTNTrack.h"

#include <QList>
#include <QSharedPointer>

class CTNTrackCaption;
class CVxProjTrackCaption;

// A video track of the application's timeline, with the captions an older draft keeps on it.
class CTNVideoTrack : public CTNTrack {
    Q_OBJECT

public:
    // The carried kind of a transparent clip under a track caption.
    static constexpr int kCarriedCaption = 4;

    CTNVideoTrack();
    ~CTNVideoTrack() override;

    // Null when the SDK refuses, or, for the plain caption, without a text or style to add; what
    // they add keeps off the moves of the clips.
    CTNTrackCaption* addCaption(const QString& text, std::int64_t inPoint, std::int64_t duration, bool panoramic,
        const QString& captionStyleId);
    CTNTrackCaption* addModularCaption(const QString& text, std::int64_t inPoint, std::int64_t duration);
    // In the order of creation.
    QList<CTNTrackCaption*> getCaptions() const;
    // The caption leaves the SDK track and the list; one of another track changes nothing.
    void removeCaption(CTNTrackCaption* caption);
    // The track's wrappers made again from what the SDK track holds (rebuildTrack), with one for
    // each of its captions. A template's track gets one transparent clip under its captions,
    // lasting to the content end (as long as a clip may be, without content); a project's track a
    // transparent clip under each caption, which carries it.
    void rebuildVideoTrack(std::int64_t contentEnd, bool forProject);

private:
    CTNTrackCaption* appendCaption(const QString& text, std::int64_t inPoint, std::int64_t duration,
        CVxProjTrackCaption* sdkCaption);

    QList<QSharedPointer<CTNTrackCaption>> m_captions;
};
