#pragma once

#include "SVxTemplateCaptionDesc.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstddef>

class CVxProjTimelineCompoundCaption;

// One replaceable compound caption of an installed template and the compound caption that shows
// it, linked as CTNTemplateCaption links its caption. Owned by the template package's
// compound-caption cache.
//
// Threads: GUI thread only.
class CTNTemplateCompoundCaption : public QObject {
public:
    CTNTemplateCompoundCaption() = default;
    explicit CTNTemplateCompoundCaption(const SVxTemplateCompoundCaptionDesc& desc);

    const SVxTemplateCompoundCaptionDesc& compoundCaptionDesc() const { return m_desc; }
    void setCompoundCaptionDesc(const SVxTemplateCompoundCaptionDesc& desc) { m_desc = desc; }
    void setTrackCompoundCaption(QObject* caption) { m_trackCaption = caption; }
    void setTimelineCompoundCaption(CVxProjTimelineCompoundCaption* caption) { m_timelineCaption = caption; }

    // The text of the item; empty, after the error record, for an item that is not there.
    QString getTextByIndex(std::size_t index) const;
    // The text of the item in the record and on the linked compound caption. False for an empty
    // text, an item that is not there or a caption not linked (the record unchanged), and when
    // the linked caption refuses it (the record already changed).
    bool setText(std::size_t index, const QString& text);

private:
    SVxTemplateCompoundCaptionDesc m_desc;
    QPointer<QObject> m_trackCaption;
    CVxProjTimelineCompoundCaption* m_timelineCaption = nullptr;
};
