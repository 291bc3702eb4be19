#pragma once

#include "SVxTemplateCaptionDesc.h"

#include <QObject>
#include <QPointer>
#include <QString>

class CVxProjTimelineCaption;

// One replaceable caption of an installed template and the caption that shows it on the template
// timeline: a caption an older template keeps on a track through the application's track caption
// (held weakly), one of the timeline itself through its SDK caption (not owned, valid while the
// template timeline lives); at most one of the two is set. Owned by the template package's
// caption cache.
//
// Threads: GUI thread only.
class CTNTemplateCaption : public QObject {
public:
    CTNTemplateCaption() = default;
    explicit CTNTemplateCaption(const SVxTemplateCaptionDesc& desc);

    const SVxTemplateCaptionDesc& captionDesc() const { return m_desc; }
    void setCaptionDesc(const SVxTemplateCaptionDesc& desc) { m_desc = desc; }
    void setTrackCaption(QObject* caption) { m_trackCaption = caption; }
    void setTimelineCaption(CVxProjTimelineCaption* caption) { m_timelineCaption = caption; }

    // The text, kept in the record and shown by the linked caption; an empty text or a caption
    // not linked changes nothing.
    void setText(const QString& text);

private:
    SVxTemplateCaptionDesc m_desc;
    QPointer<QObject> m_trackCaption;
    CVxProjTimelineCaption* m_timelineCaption = nullptr;
};
