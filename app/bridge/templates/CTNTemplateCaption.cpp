/*
 * Changes the text of a template caption, first in its own record and then on the linked caption,
 * where a track caption goes before a timeline one.
 */
#include "CTNTemplateCaption.h"

#include "CVxMessageLogger.h"
#include "CVxProjTimelineCaption.h"
#include "ITNTimelineItems.h"

#include <QDebug>

CTNTemplateCaption::CTNTemplateCaption(const SVxTemplateCaptionDesc& desc)
    : m_desc(desc)
{
}

void CTNTemplateCaption::setText(const QString& text)
{
    if (text.isEmpty()) {
        qDebug() << "caption text is empty!";
        return;
    }
    // A deleted track caption reads as null through its QPointer and so counts as not linked.
    if (!m_trackCaption && !m_timelineCaption) {
        CVxMessageLogger().error("mycaption is null!");
        return;
    }
    m_desc.text = CVxString::fromQString(text);
    if (m_trackCaption) {
        if (const ITNTimelineItems* items = timelineItems())
            items->setTrackCaptionText(*m_trackCaption, text);
        return;
    }
    m_timelineCaption->setText(m_desc.text);
}
