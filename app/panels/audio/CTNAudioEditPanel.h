#pragma once

#include "CTNClip.h"
#include "CTNClipPagePanel.h"

#include <QPointer>

// The Audio page of the clip edit panel, over the selected media clip's sound. So far the page's
// frame: its snapshots of the selected model clip, a reset of the sound (full volume, no fades) as
// one undo step, apply-to-all and the enabled state of its editing; the controls come with the
// sound page itself.
//
// Threads: GUI thread only.
class CTNAudioEditPanel : public CTNClipPagePanel {
    Q_OBJECT

public:
    explicit CTNAudioEditPanel(QWidget* parent = nullptr);
    ~CTNAudioEditPanel() override;

    // The clip whose sound the page shows; it writes nothing.
    void setClipInfo(CTNClip* clip);
    CTNClip* clipInfo() const { return m_clip.data(); }
    // The volume edits only while the needle stands on the clip.
    void setVolumeEditable(bool enabled);
    bool isVolumeEditable() const { return m_volumeEditable; }
    void reset();
    // Asks for the selected clip's sound on every clip (signalApplyAllClip); nothing without one.
    void applyToAll();
    int getPreferredHeight() const { return 550; }

signals:
    void signalAudioChange();
    void signalApplyAllClip(CTNClip* in_pJClip);

protected:
    // Only a media clip has a sound to snapshot.
    void takeSnapshot(STNCopyData* record) const override;

private:
    QPointer<CTNClip> m_clip;
    bool m_volumeEditable = true;
};
