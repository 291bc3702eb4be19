#pragma once

#include "ITNProjectDocument.h"

// The engine bridge's way to the project document of this library, installed before main
// (startup/TNProjectStartup.cpp). It works on the bridge's own state.
class CTNProjectDocument : public ITNProjectDocument {
public:
    void writeProject(CVxXmlStreamWriter& writer, CTNTimeline* timeline, std::int64_t rulerDuration,
        const QStringList& footages, const QStringList& audioFootages) const override;
    QSharedPointer<CTNTimeline> readProject(const QByteArray& xml, const QSharedPointer<CTNTimeline>& timeline,
        QStringList* footages, QStringList* audioFootages) const override;
    QList<STNFootageGroup> draftFootageGroups(const QString& draftFolder) const override;
};
