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
    CTNVideoTrack();
    ~CTNVideoTrack() override;

    // Null when the SDK refuses, or, for the plain caption, without a text or style to add; what
    // they add keeps off the moves of the clips.
    CTNTrackCaption* addCaption(const QString& text, std::int64_t inPoint, std::int64_t duration, bool panoramic,
        const QString& captionStyleId);
    CTNTrackCaption* addModularCaption(const QString& text, std::int64_t inPoint, std::int64_t duration);
    // In the order of creation.
    QList<CTNTrackCaption*> getCaptions() const;
    // Drops the caption wrappers and makes one for each caption the SDK track holds.
    void rebuildTrackCaptions();

private:
    CTNTrackCaption* appendCaption(const QString& text, std::int64_t inPoint, std::int64_t duration,
        CVxProjTrackCaption* sdkCaption);

    QList<QSharedPointer<CTNTrackCaption>> m_captions;
};
