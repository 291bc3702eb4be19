#pragma once

#include "CVxRefCountedObjBase.h"

#include <QObject>
#include <QString>

#include <cstdint>

class CVxProjTransition;

// The application's handle on the SDK transition at one cut of a track, between the clip at the
// source index and the next one. Made and kept by its track, in its map by source clip index. The
// duration and match mode answer from the SDK transition while one is held, else from the copy
// kept here.
//
// Threads: GUI thread only.
class CTNTransition : public QObject {
    Q_OBJECT

public:
    static constexpr int kVideoTransition = 0;
    static constexpr int kAudioTransition = 1;

    // A built-in effect name, or a package id for a packaged transition.
    CTNTransition(int sourceClipIndex, const QString& nameOrPackageId, int type);
    ~CTNTransition() override;

    // Holds one count of the transition and lets the previous one go; a transition's duration and
    // match mode are kept.
    void attachVxsTransition(CVxProjTransition* transition);
    CVxProjTransition* getVxsTransition() const { return m_transition.get(); }
    std::int64_t getDuration() const;
    int getMatchMode() const;
    // Only with an SDK transition, which keeps at least 100,000 us; the duration kept here is the
    // one given.
    void setDuration(std::int64_t duration, int matchMode);
    // The SDK transition's effect name, or its package id when packaged; empty without one.
    QString getTransitionName() const;
    // Empty for an empty key or without an SDK transition.
    QString getAttachment(const QString& key) const;
    // Nothing for an empty key or value, or without an SDK transition.
    void setAttachment(const QString& key, const QString& value);

    int getSourceClipIndex() const { return m_sourceClipIndex; }
    void setSourceClipIndex(int index) { m_sourceClipIndex = index; }
    int getTransitionType() const { return m_type; }
    const QString& getNameOrPackageId() const { return m_nameOrPackageId; }
    // Put on the main track by the material browser's preview, so that the preview does not take it
    // for the transition to restore.
    bool isPreview() const { return m_preview; }
    void setPreview(bool preview) { m_preview = preview; }

private:
    CVxRefPtr<CVxProjTransition> m_transition;
    int m_sourceClipIndex;
    int m_type;
    QString m_nameOrPackageId;
    std::int64_t m_duration = 0;
    int m_matchMode = 0;
    bool m_preview = false;
};
