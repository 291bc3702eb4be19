/*
 * Keeps a footage's record and weak links to its clip slots, in the order they were registered.
 */
#include "CTNTemplateFootage.h"

CTNTemplateFootage::CTNTemplateFootage(const SVxTemplateFootageDesc& desc)
    : m_desc(desc)
{
}

bool CTNTemplateFootage::addClipInfo(QObject* clipInfo)
{
    if (!clipInfo)
        return false;
    m_clipInfos.append(QPointer<QObject>(clipInfo));
    return true;
}

QList<QObject*> CTNTemplateFootage::clipInfos() const
{
    QList<QObject*> alive;
    for (const QPointer<QObject>& clipInfo : m_clipInfos) {
        // A deleted slot leaves a null entry in the list, which is passed over here but not
        // removed.
        if (clipInfo)
            alive.append(clipInfo.data());
    }
    return alive;
}
