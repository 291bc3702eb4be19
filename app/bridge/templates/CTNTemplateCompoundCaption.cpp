/*
 * Reads and changes the item texts of one compound caption. A change passes its checks, goes into
 * the record and is then sent with the same index to the linked track caption or, without one, to
 * the timeline caption, whose answer is returned.
 */
#include "CTNTemplateCompoundCaption.h"

#include "CVxMessageLogger.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "ITNTimelineItems.h"

#include <QDebug>

CTNTemplateCompoundCaption::CTNTemplateCompoundCaption(const SVxTemplateCompoundCaptionDesc& desc)
    : m_desc(desc)
{
}

QString CTNTemplateCompoundCaption::getTextByIndex(std::size_t index) const
{
    if (m_desc.captionItems.empty()) {
        CVxMessageLogger().error("getTextByIndex itemdesc list is empty!");
        return QString();
    }
    if (index >= m_desc.captionItems.size()) {
        CVxMessageLogger().error("getTextByIndex index out of range!");
        return QString();
    }
    return m_desc.captionItems[index].text.toQString();
}

bool CTNTemplateCompoundCaption::setText(std::size_t index, const QString& text)
{
    if (text.isEmpty()) {
        qDebug() << "caption text is empty!";
        return false;
    }
    // Works on a copy, which the record takes over only once the index and the link have passed
    // their checks.
    std::vector<SVxTemplateCaptionItemDesc> items = m_desc.captionItems;
    if (items.empty()) {
        CVxMessageLogger().error("setText itemdesc list is empty!");
        return false;
    }
    if (index >= items.size()) {
        CVxMessageLogger().error("setText index out of range!");
        return false;
    }
    if (!m_trackCaption && !m_timelineCaption) {
        CVxMessageLogger().error("mycompcaption is null!");
        return false;
    }
    items[index].text = CVxString::fromQString(text);
    m_desc.captionItems = items;
    if (m_trackCaption) {
        const ITNTimelineItems* timelineObjects = timelineItems();
        // Without timeline items the result is false, although the record already has the new
        // text.
        return timelineObjects && timelineObjects->setTrackCompoundCaptionItemText(*m_trackCaption, int(index), text);
    }
    // Reached only with m_timelineCaption set, since the case of neither link was refused above.
    return m_timelineCaption->setItemText(int(index), m_desc.captionItems[index].text);
}
