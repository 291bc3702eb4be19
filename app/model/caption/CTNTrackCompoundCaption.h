#pragma once

#include "CTNCompoundCaptionLook.h"
#include "CTNTrackObj.h"
#include "CVxRefCountedObjBase.h"

#include <QString>

#include <cstdint>

class CVxProjTrackCompoundCaption;

// A compound caption that an older draft keeps on a video track, under the rule of
// CTNCompoundCaptionLook. Owned by its video track through a QSharedPointer.
//
// Threads: GUI thread only.
class CTNTrackCompoundCaption : public CTNTrackObj, public CTNCompoundCaptionLook {
    Q_OBJECT

public:
    CTNTrackCompoundCaption(std::int64_t inPoint, std::int64_t duration, const QString& packageId);
    ~CTNTrackCompoundCaption() override;

    // Null lets the held one go and keeps the copy.
    void setVxsCompoundCaption(CVxProjTrackCompoundCaption* caption);
    void getVxsCompoundCaption(CVxRefPtr<CVxProjTrackCompoundCaption>* out) const;

private:
    CVxRefPtr<CVxProjTrackCompoundCaption> m_caption;
};
