#pragma once

#include "CTNClipPagePanel.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"

#include <QMap>
#include <QPointer>

class CTNDoubleSlider;
class QLabel;
class QPushButton;

// The Face page of the clip edit panel: beautification and face-shape warping of the selected
// video clip, all held by the clip's face effect (the "AR Scene" effect marked "default_face"),
// added by the first switch-on and kept when switched off. Its switch, its nine strength sliders
// (a drag from press to release) and its reset are each one undo step; loading the clip writes
// nothing.
//
// Threads: GUI thread only.
class CTNFaceEditPanel : public CTNClipPagePanel {
    Q_OBJECT

public:
    explicit CTNFaceEditPanel(QWidget* parent = nullptr);
    ~CTNFaceEditPanel() override;

    // Binds the video clip and shows its face effect, if it has one; a null clip changes nothing.
    void setClip(QObject* clip);
    CTNVideoClipFilter* faceEffect() const { return m_faceEffect.data(); }
    // Every strength back to 0; the switch stays as it is.
    void resetValues();
    // Without a face model no face is found: the page says so above its rows and the shape sliders
    // wait for one, while the skin sliders, which need no face, stay usable.
    void setFaceModelLoaded(bool loaded);

signals:
    void signalFxFaceChange();

protected:
    void buildPanel() override;
    void takeSnapshot(STNCopyData* record) const override;

private slots:
    void on_slideValudeChange(double dValue);
    void on_mouseBtnPress();
    void on_mouseBtnRelease();
    void on_btn_switch_clicked();

private:
    void clearControls();
    void setSlidersEnabled(bool enabled);
    // The sliders from the face effect, without writing back.
    void loadSliders();

    QPointer<CTNVideoClip> m_clip;
    QPointer<CTNVideoClipFilter> m_faceEffect;
    QPushButton* m_switch = nullptr;
    QLabel* m_modelNotice = nullptr;
    bool m_faceModelLoaded = true;
    QMap<QString, CTNDoubleSlider*> m_sliders;
};
