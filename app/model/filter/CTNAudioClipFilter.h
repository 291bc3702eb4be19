#pragma once

#include "CTNFilter.h"

class CVxProjAudioFx;

// An effect of an audio clip's list, or its volume effect: the parameters of CTNFilter and the SDK
// audio effect that applies them.
class CTNAudioClipFilter : public CTNFilter {
    Q_OBJECT

public:
    explicit CTNAudioClipFilter(const QString& name);
    ~CTNAudioClipFilter() override;

    // Holds one count of the effect; when it has an instance, its region settings and instance
    // become this wrapper's.
    void attach(CVxProjAudioFx* effect);
    // out receives the effect with a count of its own; left alone without one.
    void getVxsFx(CVxRefPtr<CVxProjAudioFx>* out) const;
    CVxProjAudioFx* getVxsFx() const { return m_effect.get(); }
    QString getAttachment(const QString& key) const;
    void setAttachment(const QString& key, const QString& value);
    // The effect's place in its clip's audio effect list, -1 while it has none; 0 without an SDK
    // effect.
    int getFxIndex() const;

private:
    CVxRefPtr<CVxProjAudioFx> m_effect;
};
