#pragma once

#include "CTNEditPanelWidgetManager.h"
#include "CTNTimelineSticker.h"
#include "ETNMaterialListType.h"
#include "ITNItemPanels.h"
#include "STNAssetItemInfo.h"
#include "STNCopyData.h"

#include <QFrame>
#include <QPointer>

class CTNDoubleSlider;
class CTNIntSlider;
class CTNKeyFrameButton;
class CTNSpinBox;
class QAbstractButton;
class QButtonGroup;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QToolButton;

// The panel of a selected animated sticker: its position, zoom and rotation (each with its
// keyframe button, written through the relay as keyframes where the sticker has them), its mirror
// and sound toggles, and its in, out and loop animations from three material lists with the
// animation's length. Every change goes to the sticker at once; each gesture ends as one
// CTNCmdClipEditBaseFx over the selected item's snapshots, a keyframe toggle as one
// CTNCmdKeyFrame. Shown rotations are the sticker's own angle, 0 to 360.
//
// Threads: GUI thread only.
class CTNStickerEditPanel : public QFrame, public ITNStickerEditPanel {
    Q_OBJECT

public:
    explicit CTNStickerEditPanel(QWidget* parent = nullptr);
    ~CTNStickerEditPanel() override;

    // The first call sets the panel up; every call loads the sticker into the controls.
    void setSticker(CTNTimelineSticker* sticker);
    CTNTimelineSticker* sticker() const { return m_sticker.data(); }
    void updateTransformFromKeyframes();
    void setTransformEditable(bool enabled);
    // The preview's own gestures: shown and written, recorded by the host.
    void setRotationFromPreview(float degrees);
    void setScaleFromPreview(float scale);
    void setTranslationFromPreview(CVxPointF delta);

    void emitStickerChange(CTNTimelineSticker* sticker, int editOperation) override
    {
        emit signalStickerChange(sticker, editOperation);
    }

signals:
    void signalStickerChange(CTNTimelineSticker*, EDITOPERATION);
    void signalStickterAnimationChange(QObject* obj, int type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_btnClicked(QAbstractButton* btn);
    void on_animationBtnClicked(QAbstractButton* btn);
    void onSliderAnimationTime(double value);
    void onSliderValueChange(int value);
    void onSpinboxValueChange(int value);
    void onMouseBtnPress();
    void onMouseBtnRelease();
    void on_btn_stickerreverse_clicked();
    void on_btn_stickervoice_clicked();
    void onAddKeyFrame(bool isAddKeyFrame, const QString& keyFrameParamId);

private:
    void setupUi();
    QWidget* setupEditPage();
    QWidget* setupAnimationPage();
    void initialise();
    void initAnimationLists();
    void onApplyCaption(ETNMaterialListType materialKind, const STNAssetItemInfo& info);
    void updateStickerControls();
    void updateAnimationPage();
    void connectControls();
    void disconnectControls();
    void on_clipParamChangeEnd(QObject* obj);
    void generateBaseFxCmd();
    // The sticker is set, alive, and the panel set up.
    bool isStickerValid() const;
    void writeParam(const char* name, const SVxFxParamVal& value);
    void followPreview(const char* name, const SVxFxParamVal& value);

    QToolButton* m_propertyTabButton = nullptr;
    QToolButton* m_animationTabButton = nullptr;
    QWidget* m_inAnimationList = nullptr;
    QWidget* m_outAnimationList = nullptr;
    QWidget* m_loopAnimationList = nullptr;
    QPointer<CTNTimelineSticker> m_sticker;
    bool m_initialised = false;
    CTNEditPanelWidgetManager* m_panelManager = nullptr;
    int m_animationType = 0;
    EDITOPERATION m_editOperation = 0;
    STNCopyData m_beforeData;
    STNCopyData m_afterData;

    QButtonGroup* m_titleGroup = nullptr;
    QButtonGroup* m_animationGroup = nullptr;
    QStackedWidget* m_stack = nullptr;
    QStackedWidget* m_animationStack = nullptr;
    QWidget* m_pageEdit = nullptr;
    QWidget* m_pageAnimation = nullptr;
    QWidget* m_frameBase = nullptr;
    QWidget* m_labelX = nullptr;
    QWidget* m_labelY = nullptr;
    CTNSpinBox* m_spinX = nullptr;
    CTNSpinBox* m_spinY = nullptr;
    CTNIntSlider* m_sliderZoom = nullptr;
    CTNIntSlider* m_sliderRotate = nullptr;
    CTNKeyFrameButton* m_btnKeyFrameTransform = nullptr;
    CTNKeyFrameButton* m_btnKeyFrameScale = nullptr;
    CTNKeyFrameButton* m_btnKeyFrameRotation = nullptr;
    QPushButton* m_btnReverse = nullptr;
    QRadioButton* m_btnVoice = nullptr;
    QPushButton* m_btnAnimationIn = nullptr;
    QPushButton* m_btnAnimationOut = nullptr;
    QPushButton* m_btnAnimationLoop = nullptr;
    QWidget* m_pageAnimationIn = nullptr;
    QWidget* m_pageAnimationOut = nullptr;
    QWidget* m_pageAnimationLoop = nullptr;
    QWidget* m_widgetAnimationTime = nullptr;
    CTNDoubleSlider* m_sliderAnimationTime = nullptr;
};
