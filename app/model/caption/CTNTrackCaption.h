#pragma once

#include "CTNCaptionLook.h"
#include "CTNTrackObj.h"
#include "CVxRefCountedObjBase.h"

#include <cstdint>

class CVxProjTrackCaption;

// A caption that an older draft keeps on a video track: the look of the timeline's captions, but
// every change of it recorded as the user's, and no letter-spacing conversion. Owned by its video
// track through a QSharedPointer.
//
// Threads: GUI thread only.
class CTNTrackCaption : public CTNTrackObj, public CTNCaptionLook {
    Q_OBJECT

public:
    CTNTrackCaption(const QString& text, std::int64_t inPoint, std::int64_t duration);
    ~CTNTrackCaption() override;

    // Null lets the held one go and keeps the copy.
    void setVxsCaption(CVxProjTrackCaption* caption);
    void getVxsCaption(CVxRefPtr<CVxProjTrackCaption>* out) const;

    // Only with an SDK caption.
    void setAttachment(const QString& key, const QString& value);

private:
    CVxRefPtr<CVxProjTrackCaption> m_caption;
};
