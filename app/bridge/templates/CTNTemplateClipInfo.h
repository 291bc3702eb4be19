#pragma once

#include "SVxTemplateFootageDesc.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

class CTNClip;

// One clip slot of an installed template: a clip of the template timeline that shows a footage
// and may take the user's own file. The engine bridge links it to the application clip and the
// template timeline when it builds that timeline; the edits reach the clip through the model's
// timeline wrappers. Owned by the template package's clip-info cache.
//
// Threads: GUI thread only.
class CTNTemplateClipInfo : public QObject {
public:
    CTNTemplateClipInfo() = default;
    // canReplace is the footage's flag, which holds over the clip's own.
    CTNTemplateClipInfo(const QString& footageId, const SVxTemplateClipInfo& clipInfo);

    const QString& footageId() const { return m_footageId; }
    const SVxTemplateClipInfo& clipInfo() const { return m_clipInfo; }

    void setClip(QObject* clip) { m_clip = clip; }
    void setTimeline(QObject* timeline) { m_timeline = timeline; }

    // Of the linked clip as it is now; 0 while no clip is linked.
    std::int64_t getClipDuration() const;
    std::int64_t getClipInPoint() const;
    // 0, after the error record, while no clip is linked.
    float getVolumeGain() const;
    // Left and right alike; nothing while no clip is linked.
    void setVolumeGain(float gain);
    // The user's file in the slot with the trim given. False, changing nothing, while the slot is
    // not linked, for an empty path, a trim out before the trim in, a footage that may not be
    // replaced or a file the SDK refuses.
    bool replaceClip(const QString& filePath, std::int64_t trimIn, std::int64_t trimOut);

private:
    // The linked clip while it lives.
    CTNClip* linkedClip() const;

    QString m_footageId;
    SVxTemplateClipInfo m_clipInfo = { 0, 0, 0, 0, 0, 0, false, true };
    QPointer<QObject> m_clip;
    QPointer<QObject> m_timeline;
};
