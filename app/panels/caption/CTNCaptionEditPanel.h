#pragma once

#include "CTNEditPanelWidgetManager.h"
#include "CTNTimelineCaption.h"
#include "CVxPointF.h"
#include "ITNItemPanels.h"
#include "STNAssetItemInfo.h"
#include "STNCaptionProperty.h"
#include "STNCopyData.h"

#include <QColor>
#include <QFrame>
#include <QMap>
#include <QPointer>
#include <QStringList>

class CTNCheckBox;
class CTNColorToolButton;
class CTNComboBox;
class CTNDoubleSlider;
class CTNIntSlider;
class CTNKeyFrameButton;
class CTNSpinBox;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTextEdit;
class QToolButton;
namespace TNNewItemFit {
struct STNNewCaptionPlace;
}

// The animation kinds the panel reports with signalCaptionAnimatioChange.
using ANIMATIONTYPE = int;

// The panel of a selected caption: its text, font, colours, outline, background, spacing and
// alignment, its opacity, rotation, zoom and position (keyframed through the relay where the
// caption has keyframes), the wordart, bubble and animation packages of the material server, and
// the copy of its style to the captions bound to the same clip. Every change goes to the caption
// at once; each gesture (a keystroke, a click, a slider's press to release, a spin box's tracking)
// ends as one CTNCmdCaptionEdit over the selected item's snapshots, a keyframe toggle as one
// CTNCmdKeyFrame. Loading a caption writes nothing back and records nothing.
//
// The host makes it once, gives it each selected caption with setCaption, forwards the preview's
// drags (set...FromPreview) and the needle's moves (updateTransformFromKeyframes, then
// setTransformEditable), and relays signalCaptionChange and signalCaptionAnimatioChange.
//
// Threads: GUI thread only.
class CTNCaptionEditPanel : public QFrame, public ITNCaptionEditPanel {
    Q_OBJECT

public:
    explicit CTNCaptionEditPanel(QWidget* parent = nullptr);
    ~CTNCaptionEditPanel() override;

    // The first call sets the panel up; every call loads the caption into the controls.
    void setCaption(CTNTimelineCaption* caption);
    void clearCaption();
    CTNTimelineCaption* caption() const { return m_caption.data(); }

    // The preview's own gestures: shown and written, recorded by the host.
    void setRotationFromPreview(float degrees);
    void setTranslationFromPreview(CVxPointF offset);
    void setScaleFromPreview(float scaleX, float scaleY);
    // The transform at the needle, and whether the needle lies within the caption.
    void updateTransformFromKeyframes();
    void setTransformEditable(bool enabled);

    // The caption is bound to a clip and its switch is on.
    bool isApplyAll() const;
    // Gives the caption's style to every other caption bound to its clip, keeping what they had.
    void spreadToBoundCaptions();
    const QMap<int, QMap<qint64, STNCaptionProperty>>& previousProperties() const { return m_oldStyles; }
    const STNCaptionProperty& properties() const { return m_currentStyle; }

    void currentPages(QObject** page, QObject** subPage) const override;
    void showPage(QObject* page, QObject* subPage) override;
    void emitCaptionChange(CTNTimelineCaption* caption, int editOperation) override
    {
        emit signalCaptionChange(caption, editOperation);
    }
    void emitCaptionAnimationChange(CTNTimelineCaption* caption, int animationKind) override
    {
        emit signalCaptionAnimatioChange(caption, animationKind);
    }

signals:
    void signalCaptionChange(CTNTimelineCaption*, EDITOPERATION);
    void signalCaptionAnimatioChange(QObject* obj, ANIMATIONTYPE type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_btnBold_clicked(bool checked);
    void on_btnUnderline_clicked(bool checked);
    void on_btnItalic_clicked(bool checked);
    void on_btn_reset_clicked();
    void on_checkBox_Border_stateChanged(int arg1);
    void on_checkBox_Backgound_stateChanged(int arg1);
    void on_checkBox_applyAll_stateChanged(int arg1);

private:
    // The form (CTNCaptionEditPanel.cpp).
    void setupUi();
    QWidget* setupTextPage();
    QWidget* setupAnimationPage();
    QWidget* setupArrangePage();
    void retranslateUi();
    void initialise();
    void connectEdits();
    void disconnectEdits();
    void on_editBtnClicked(QAbstractButton* btn);
    bool isCaptionValid() const { return m_caption && m_initialised; }

    // Gestures and steps.
    void takeBefore();
    void commit();
    // Records the gesture unless it changed nothing; spread: it gave the bound captions a style.
    void commitEdit(bool spread = false);
    void finishDiscrete(int editOperation);
    void on_mouseBtnPress();
    void on_mouseBtnRelease();
    void onSliderMouseRelease();
    void onSpinboxMousePress();
    void onSpinboxMouseRelease();

    // The caption's look (_style.cpp).
    void showCaptionLook();
    void onTextEditTextChange();
    void onBtnColorChange(QColor color);
    void onColorBtnInit();
    void onSliderValueChange(int value);
    void onSpinboxValueChange(int value);
    void on_sortBtnClicked(QAbstractButton* btn);
    void showCheckedSection(QWidget* section, bool checked);
    TNNewItemFit::STNNewCaptionPlace newCaptionPlace() const;
    void resetZoom();
    void resetPosition();
    void refreshColourButtons();

    // Fonts (_fonts.cpp).
    void fillFontBox();
    void showCaptionFont();
    void onComBoxFontChange(QString curText);

    // Transform and keyframes (_transform.cpp).
    void initKeyFrameButtons();
    void writeParam(const char* name, const SVxFxParamVal& value);
    void followPreview(const char* name, const SVxFxParamVal& value);
    void onAddKeyFrame(bool isAddKeyFrame, const QString& keyFrameParamId);
    SVxFxParamVal getKeyFrameValue(const QString& ParamId) const;
    void on_clipParamChangeEnd(QObject* object);
    void on_keyFrameFinished();

    // Packages (_packages.cpp).
    void initMaterialLists();
    void onApplyCaption(QWidget* list, const STNAssetItemInfo& info);
    void onApplyCaptionAnimation(QWidget* list, const STNAssetItemInfo& info);
    void onSliderAnimationTime(double value);
    void on_animationBtnClicked(QAbstractButton* btn);
    void refreshMaterialSelection();
    void selectPackageTile(QWidget* list, const QString& id);
    // False: nothing more to do, no step.
    bool applyStylePackage(QWidget* list, const STNAssetItemInfo& info);
    bool applyWordart(const STNAssetItemInfo& info, bool none);
    void finishStylePackage();

    // Apply-to-all (_applyAll.cpp).
    bool isBoundToClip() const;
    void refreshApplyAll();
    void spreadWhenOn();

    QPointer<CTNTimelineCaption> m_caption;
    bool m_initialised = false;
    bool m_resetting = false;
    bool m_beforeTaken = false;
    STNCopyData m_beforeData;
    STNCopyData m_afterData;
    ANIMATIONTYPE m_animationType = 0;
    EDITOPERATION m_editOperation = 0;
    QColor m_textColor;
    QColor m_backgroundColor;
    QColor m_outlineColor;
    float m_backgroundRadiusAtRefresh = 1.0f;
    CTNEditPanelWidgetManager* m_panelManager = nullptr;
    QStringList m_systemFontFamilies;
    QMap<int, QMap<qint64, STNCaptionProperty>> m_oldStyles;
    STNCaptionProperty m_currentStyle;

    QButtonGroup* m_tabGroup = nullptr;
    QButtonGroup* m_alignmentGroup = nullptr;
    QButtonGroup* m_animationGroup = nullptr;
    QWidget* m_wordartList = nullptr;
    QWidget* m_bubbleList = nullptr;
    QWidget* m_inAnimationList = nullptr;
    QWidget* m_outAnimationList = nullptr;
    QWidget* m_loopAnimationList = nullptr;

    QPushButton* m_btnText = nullptr;
    QPushButton* m_btnAnimation = nullptr;
    QPushButton* m_btnWordart = nullptr;
    QPushButton* m_btnBubble = nullptr;
    QPushButton* m_btnArrange = nullptr;
    QStackedWidget* m_stackEdit = nullptr;
    QWidget* m_pageText = nullptr;
    QWidget* m_pageAnimation = nullptr;
    QWidget* m_pageArrange = nullptr;
    QWidget* m_pageBubble = nullptr;
    QWidget* m_pageWordart = nullptr;
    QWidget* m_widgetAnimationTime = nullptr;
    QLabel* m_labelAnimationTime = nullptr;
    CTNDoubleSlider* m_sliderAnimationTime = nullptr;
    QWidget* m_widgetBottomButtons = nullptr;
    QPushButton* m_btnReset = nullptr;

    QWidget* m_widgetApplyAll = nullptr;
    CTNCheckBox* m_checkApplyAll = nullptr;
    QLabel* m_labelApplyAll = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_scrollContents = nullptr;
    QTextEdit* m_captionEdit = nullptr;
    QLabel* m_labelWhole = nullptr;
    QLabel* m_labelMixtureOpacity = nullptr;
    CTNIntSlider* m_sliderMixtureOpacity = nullptr;
    CTNKeyFrameButton* m_btnKeyFrameOpacity = nullptr;
    QLabel* m_labelFont = nullptr;
    CTNComboBox* m_comboFont = nullptr;
    QLabel* m_labelStyle = nullptr;
    QPushButton* m_btnBold = nullptr;
    QPushButton* m_btnUnderline = nullptr;
    QPushButton* m_btnItalic = nullptr;
    QLabel* m_labelColor = nullptr;
    CTNColorToolButton* m_btnTextColor = nullptr;
    QLabel* m_labelPos = nullptr;
    QWidget* m_widgetPosition = nullptr;
    QLabel* m_labelX = nullptr;
    QLabel* m_labelY = nullptr;
    CTNSpinBox* m_spinX = nullptr;
    CTNSpinBox* m_spinY = nullptr;
    CTNKeyFrameButton* m_btnKeyFrameTransform = nullptr;
    QLabel* m_labelRotate = nullptr;
    CTNIntSlider* m_sliderRotate = nullptr;
    CTNKeyFrameButton* m_btnKeyFrameRotation = nullptr;
    QLabel* m_labelZoom = nullptr;
    CTNIntSlider* m_sliderZoom = nullptr;
    CTNKeyFrameButton* m_btnKeyFrameScale = nullptr;
    QLabel* m_labelOpacity = nullptr;
    CTNIntSlider* m_sliderOpacity = nullptr;
    CTNCheckBox* m_checkBorder = nullptr;
    QWidget* m_widgetBorder = nullptr;
    QLabel* m_labelBorderColor = nullptr;
    CTNColorToolButton* m_btnBorderColor = nullptr;
    QLabel* m_labelBorderWidth = nullptr;
    CTNIntSlider* m_sliderBorderWidth = nullptr;
    QLabel* m_labelBorderOpacity = nullptr;
    CTNIntSlider* m_sliderBorderOpacity = nullptr;
    CTNCheckBox* m_checkBackground = nullptr;
    QWidget* m_widgetBackground = nullptr;
    QLabel* m_labelBackgroundColor = nullptr;
    CTNColorToolButton* m_btnBackgroundColor = nullptr;
    QLabel* m_labelBgRadius = nullptr;
    CTNIntSlider* m_sliderBgRadius = nullptr;
    QLabel* m_labelBgOpacity = nullptr;
    CTNIntSlider* m_sliderBgOpacity = nullptr;

    QPushButton* m_btnAnimationIn = nullptr;
    QPushButton* m_btnAnimationOut = nullptr;
    QPushButton* m_btnAnimationLoop = nullptr;
    QStackedWidget* m_stackAnimation = nullptr;
    QWidget* m_pageAnimationIn = nullptr;
    QWidget* m_pageAnimationOut = nullptr;
    QWidget* m_pageAnimationLoop = nullptr;

    QLabel* m_labelAlignment = nullptr;
    QToolButton* m_btnSortLeft = nullptr;
    QToolButton* m_btnSortHCenter = nullptr;
    QToolButton* m_btnSortRight = nullptr;
    QToolButton* m_btnSortUp = nullptr;
    QToolButton* m_btnSortVCenter = nullptr;
    QToolButton* m_btnSortDown = nullptr;
    QLabel* m_labelLetterSpacing = nullptr;
    CTNSpinBox* m_spinLetterSpacing = nullptr;
    QLabel* m_labelLineSpacing = nullptr;
    CTNSpinBox* m_spinLineSpacing = nullptr;
};
