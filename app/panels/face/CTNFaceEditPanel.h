#pragma once

#include "CTNClipPagePanel.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"

#include <QPointer>

// The Face page of the clip edit panel: beautification and face-shape warping of the selected
// video clip, all held by the clip's face effect (the effect marked "default_face"). So far the
// page's frame: the bound clip and face effect, and the reset of the nine strengths as one undo
// step; the switch and the sliders come with the face page itself.
//
// Threads: GUI thread only.
class CTNFaceEditPanel : public CTNClipPagePanel {
    Q_OBJECT

public:
    explicit CTNFaceEditPanel(QWidget* parent = nullptr);
    ~CTNFaceEditPanel() override;

    // Binds the video clip and its face effect, if it has one; a null clip changes nothing.
    void setClip(QObject* clip);
    CTNVideoClipFilter* faceEffect() const { return m_faceEffect.data(); }
    // Every strength back to 0; the switch stays as it is.
    void resetValues();

signals:
    void signalFxFaceChange();

protected:
    void takeSnapshot(STNCopyData* record) const override;

private:
    QPointer<CTNVideoClip> m_clip;
    QPointer<CTNVideoClipFilter> m_faceEffect;
};
