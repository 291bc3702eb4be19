#pragma once

#include "SVxTemplateFootageDesc.h"

#include <QList>
#include <QObject>
#include <QPointer>

// One footage of an installed template (the media it was made with) and the clip slots made from
// its clip uses. Owned by the template package's footage cache; the slots are owned by theirs, so
// they are held weakly here.
//
// Threads: GUI thread only.
class CTNTemplateFootage : public QObject {
public:
    explicit CTNTemplateFootage(const SVxTemplateFootageDesc& desc);

    const SVxTemplateFootageDesc& desc() const { return m_desc; }
    // False for null.
    bool addClipInfo(QObject* clipInfo);
    // The slots registered and still alive.
    QList<QObject*> clipInfos() const;

private:
    SVxTemplateFootageDesc m_desc;
    QList<QPointer<QObject>> m_clipInfos;
};
