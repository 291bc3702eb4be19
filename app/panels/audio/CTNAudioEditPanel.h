#pragma once

#include "CTNClip.h"
#include "CTNClipPagePanel.h"

#include <QMetaObject>
#include <QPointer>

class CTNBaseItem;
class CTNDoubleSlider;
class CTNDoubleSpinBox;
class CTNKeyFrameButton;
class CTNSlider;
class CTNSpinBox;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

// The Audio page of the clip edit panel, over the sound of the timeline's selected media clip:
// its volume (keyframed through the relay as "Left Gain" with "Right Gain"), fades, one voice
// effect from the tiles, and for a sound clip a constant speed with the pitch following it or
// not. Every change goes to the clip at once; each gesture ends as one undo step over the clip's
// snapshots (signalGenerateCmd), a keyframe toggle as one keyframe step. The clip given to
// setClipInfo only fills the controls; the writes go to the selection.
//
// Threads: GUI thread only.
class CTNAudioEditPanel : public CTNClipPagePanel {
    Q_OBJECT

public:
    explicit CTNAudioEditPanel(QWidget* parent = nullptr);
    ~CTNAudioEditPanel() override;

    // Shows the clip's sound without writing anything back; nothing for null.
    void setClipInfo(CTNClip* clip);
    CTNClip* clipInfo() const { return m_clip.data(); }
    // The selected clip's volume at the current time.
    void updateVolumeFromKeyframes();
    // A keyframed volume is set at the needle's time: it waits while the needle is off the clip.
    void setNeedleOnClip(bool onClip);
    // The shown page back to its start (full volume, no fades, no voice effect; or speed 1 with
    // the pitch following), as one step.
    void reset();
    // Asks for the selected clip's sound on every clip (signalApplyAllClip); nothing without one.
    void applyToAll();
    int getPreferredHeight() const { return 550; }

    // The translation of one of the voice effects' names, else of "none".
    static QString voiceEffectDisplayName(const QString& name);

signals:
    void signalAudioChange();
    void signalSpeedChange();
    void signalApplyAllClip(CTNClip* in_pJClip);

protected:
    void buildPanel() override;
    // Only a media clip has a sound to snapshot.
    void takeSnapshot(STNCopyData* record) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    void onGroupBtnClicked(QAbstractButton* btn);
    void onSliderVolumValueChanged(int nValue);
    void onSpinboxVolumValueChanged(int nValue);
    void onAudioFadeValueChanged(double dValue);
    void onAudioFxitemClicked();
    void onSliderMultipleValueChange(int dValue);
    void onSpinBoxMultipleValueChange(double dValue);
    void onSpinboxTimeValueChange(double dValue);
    void onbtnParaphonialicked();
    void on_mouseBtnPress();
    void on_mouseBtnRelease();
    void onAddKeyFrame(bool isAddKeyFrame, const QString& keyFrameParamId);

private:
    void setupUi();
    QWidget* setupBasePage();
    QWidget* setupSpeedPage();
    void initBasePage();
    void initSpeedPage();
    void applyVoiceEffect(CTNBaseItem* tile, bool recordUndo);
    void applySpeed(double multiple);
    void applySpeedRatio();
    void updateNeedleBoundControls();
    // Lights the volume's keyframe button when the needle's change landed on a keyframe.
    void markVolumeKeyFrame();
    void connectFades();
    void disconnectFades();
    void connectSpeedSlider();

    QPointer<CTNClip> m_clip;
    bool m_needleOnClip = true;
    CTNBaseItem* m_noneItem = nullptr;
    double m_originalSeconds = 0;
    double m_speed = 1.0;
    float m_speedAtPress = 1.0f;
    QButtonGroup* m_pageButtons = nullptr;
    QWidget* m_subTabs = nullptr;
    QAbstractButton* m_btnBase = nullptr;
    QAbstractButton* m_btnSpeed = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_line = nullptr;
    QLabel* m_labelVolume = nullptr;
    CTNSlider* m_sliderVolume = nullptr;
    CTNSpinBox* m_spinVolume = nullptr;
    CTNKeyFrameButton* m_btnKeyFrameVolume = nullptr;
    CTNDoubleSlider* m_sliderFadeIn = nullptr;
    CTNDoubleSlider* m_sliderFadeOut = nullptr;
    QLabel* m_labelVoice = nullptr;
    QListWidget* m_listVoice = nullptr;
    CTNSlider* m_sliderMultiple = nullptr;
    CTNDoubleSpinBox* m_spinBoxMultiple = nullptr;
    CTNDoubleSpinBox* m_spinboxTime = nullptr;
    QLabel* m_labelClipTime = nullptr;
    QPushButton* m_btnParaphonia = nullptr;
    QMetaObject::Connection m_timeConnection;
    QMetaObject::Connection m_multipleConnection;
    QMetaObject::Connection m_sliderConnection;
};
