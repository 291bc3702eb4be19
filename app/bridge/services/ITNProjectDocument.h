#pragma once

#include "STNInterflowItems.h"

#include <QList>
#include <QSharedPointer>
#include <QStringList>

#include <cstdint>

class CTNTimeline;
class QByteArray;
class CVxXmlStreamWriter;

// What the bridge asks of the project document, which lives above it: write the document of a
// timeline and read one into a timeline. The project document implements it and installs it
// before main.
class ITNProjectDocument {
public:
    virtual ~ITNProjectDocument() = default;

    // The root element and everything below it, between the caller's start and end of document.
    // The timeline may be null.
    virtual void writeProject(CVxXmlStreamWriter& writer, CTNTimeline* timeline, std::int64_t rulerDuration,
        const QStringList& footages, const QStringList& audioFootages) const = 0;
    // Reads the document into the timeline, or into a new one when it is null, and answers the
    // timeline read; null for an empty document. A document without a timeline answers null when a
    // timeline other than the bridge's main timeline was given, and a new main timeline otherwise.
    // The footage lists (either may be null) receive the document's local footages.
    virtual QSharedPointer<CTNTimeline> readProject(const QByteArray& xml, const QSharedPointer<CTNTimeline>& timeline,
        QStringList* footages, QStringList* audioFootages) const = 0;
    // The footage groups of the draft's "ProInfo.json" (the draft named by its folder); empty when
    // it has none or cannot be read.
    virtual QList<STNFootageGroup> draftFootageGroups(const QString& draftFolder) const = 0;
};

// Installed once, before main, by the project document; null until then.
void installProjectDocument(const ITNProjectDocument* document);
const ITNProjectDocument* projectDocument();
