#pragma once

#include "CTNCompoundCaptionLook.h"
#include "CTNTimelineFxFilter.h"
#include "CTNTimelineObj.h"
#include "CVxPointF.h"
#include "CVxRefCountedObjBase.h"

#include <QString>

#include <cstdint>

class CVxProjTimelineCompoundCaption;

// A compound caption of the timeline: a package's captions moved, turned and scaled as one, under
// the rule of CTNCompoundCaptionLook.
//
// Threads: GUI thread only.
class CTNTimelineCompoundCaption : public CTNTimelineObj, public CTNTimelineFxFilter, public CTNCompoundCaptionLook {
    Q_OBJECT

public:
    CTNTimelineCompoundCaption(std::int64_t inPoint, std::int64_t duration, const QString& packageId);
    ~CTNTimelineCompoundCaption() override;

    void setVxsCompoundCaption(CVxProjTimelineCompoundCaption* caption);
    void getVxsCompoundCaption(CVxRefPtr<CVxProjTimelineCompoundCaption>* out) const;

    // The whole caption about the pivot.
    void rotateCaption(float degrees, const CVxPointF& pivot);
    void scaleCaption(float factor, const CVxPointF& pivot);
    void translateCaption(const CVxPointF& offset);
    // From every item's effect, stopping at the first that refuses.
    bool removeKeyframeAtTime(const char* name, std::int64_t time);

    // An empty key reads ""; an empty key or value is not written.
    QString getAttachment(const QString& key) const;
    void setAttachment(const QString& key, const QString& value);

    // The editor's row of the caption; set by the draft reader and the track list.
    int uiIndex = 0;

private:
    CVxRefPtr<CVxProjTimelineCompoundCaption> m_caption;
};
