#pragma once

#include "CTNBasePanel.h"
#include "CTNEditPanelWidgetManager.h"
#include "ETNMaterialListType.h"
#include "ITNClipEditPanel.h"
#include "STNApplyAllSettings.h"
#include "STNAssetItemInfo.h"
#include "STNCopyData.h"
#include "STNMaskInfo.h"
#include "STNPanelEdit.h"

#include <QColor>
#include <QMap>
#include <QPointer>
#include <QSizeF>
#include <QVector>

class CTNAdjustEditPanel;
class CTNBaseItem;
class CTNAudioEditPanel;
class CTNClip;
class CTNClipPagePanel;
class CTNClipData;
class CTNComboBox;
class CTNDoubleSlider;
class CTNEngineManager;
class CTNFaceEditPanel;
class CTNFilter;
class CTNKeyFrameButton;
class CTNSpeedEditPanel;
class CTNTrackListWidget;
class CTNSpinBox;
class CTNVideoClip;
class CTNVideoClipFilter;
class CVxMaskGeneratorRegionInfo;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QToolButton;
class CVxPointF;

// The property panel of the selected timeline clip: the tabs Frame (with the sub-pages Base,
// Matting, Mask and Background), Audio, Speed, Animation, Adjust and Face, and the bottom bar of
// Apply, Reset and Reversal. The Base sub-page edits the clip's transform, opacity, filter strength
// and modes through the relay, live while a control moves; each finished gesture becomes one
// CTNCmdClipEdit over the clip's snapshots from before the press and after the release.
//
// The clip is always the timeline's selected item; the panel holds none of its own.
//
// Threads: GUI thread only.
class CTNClipEditPanel : public CTNBasePanel, public ITNClipEditPanel {
    Q_OBJECT

public:
    explicit CTNClipEditPanel(QWidget* parent = nullptr);
    ~CTNClipEditPanel() override;

    // Once, before the panel is first shown: tabs, controls and their connections.
    void initUi();
    // The selected item is the clip now: every page reads it.
    void setClip(CTNClipData* item);
    // The Adjust page over the effects; for a timeline adjustment its tab alone shows.
    void showAdjustFilters(const QVector<CTNFilter*>& filters, bool timelineAdjustment);
    // A sound clip: the Audio tab alone, over the clip's sound.
    void setAudioItem(CTNClipData* item);
    // Whether the needle stands on the clip: a plain value applies wherever it is, while keyframed
    // values, keyframes and the mask, which belong to the time under the needle, wait for it and
    // say why.
    void setNeedleOnClip(bool onClip);
    // The needle moved: the Base page's keyframed controls of a video clip and the Audio page's
    // volume read their values there again; the mode selectors stay as they are.
    void refreshKeyframeValues();

    // The selected item, and its model clip when it is a media clip (kinds 0 and 1).
    static CTNClipData* currentClipData();
    static CTNClip* currentEditClip();
    // The translated blending mode's index; -1 for an empty name, 0 for an unknown one.
    int blendingModeIndex(const QString& name) const;

    // A drag of the mask's shape on the monitor, which writes the mask as it goes: the selected
    // clip before it, and at its end one step with the mask's kind unchanged.
    void beginMaskDrag();
    void endMaskDrag();

    // Edits made on the preview's canvas: written through the relay, shown without recording.
    void rotateChangebyPlayPanel(int degrees);
    void translationChangebyPlayPanel(const CVxPointF& delta);
    void scaleChangebyPlayPanel(double scale);

    QWidget* pageFrame() const { return m_pageFrame; }
    QWidget* pageFrameBase() const { return m_pageFrameBase; }
    QWidget* pageFrameMatting() const { return m_pageFrameMatting; }
    QWidget* pageFrameMask() const { return m_pageFrameMask; }
    QWidget* pageFrameBackground() const { return m_pageFrameBackground; }
    CTNAudioEditPanel* pageAudio() const { return m_pageAudio; }
    CTNSpeedEditPanel* pageSpeed() const { return m_pageSpeed; }
    QWidget* pageAnimation() const { return m_pageAnimation; }
    CTNAdjustEditPanel* pageAdjust() const { return m_pageAdjust; }
    CTNFaceEditPanel* pageFace() const { return m_pageFace; }

    // The commands' view of the panel.
    void getCurrentPages(QObject** page, QObject** subPage) const;
    void currentPages(QObject** page, QObject** subPage) const override { getCurrentPages(page, subPage); }
    void showPage(QObject* page, QObject* subPage) override;
    void refreshPage(QObject* page) override;
    void onClipAnimationCommand(int animationKind) override;
    void emitClipBoundingChange(CTNClip* clip, int editOperation) override;
    void emitBaseChange() override { emit signalBaseChange(); }
    void emitClipAnimationChange(CTNClip* clip, int animationKind) override;
    void emitAudioChange() override { emit signalAudioChange(); }
    void emitSpeedChange() override { emit signalSpeedChange(); }
    void emitFxFaceChange() override { emit signalFxFaceChange(); }
    void emitAdjustChange() override { emit signalAdjustChange(); }

signals:
    void signalBaseChange();
    void signalClipBoundingChange(CTNVideoClip* clip, EDITOPERATION op);
    void signalClipAnimatioChange(CTNVideoClip* clip, int animationKind);
    void signalclipBaseApplyall(CTNClip* clip);
    void signalMaskReverse();
    void signalAudioChange();
    void signalSpeedChange();
    void signalFxFaceChange();
    void signalAdjustChange();

private slots:
    void on_generateClipEditCmd();
    void on_mouseBtnPress();
    void on_mouseBtnRelease();
    void on_keyFrameFinished();
    void on_btnClicked(QAbstractButton* button);
    void on_frameBtnClicked(QAbstractButton* button);
    void on_animationBtnClicked(QAbstractButton* button);
    void on_slideBaseValudeChange(double value);
    void on_spinBoxValudeChange(int value);
    void on_clipParamChangeEnd();
    void onclipBaseResetClicked();
    void onclipBaseApplyalllicked();
    void onComBoxTransfromModeChange(const QString& text);
    void onComBoxBlendingModeChange(const QString& text);
    void onAddKeyFrame(bool isAdd, const QString& paramId);
    // The Mask sub-page (_mask.cpp).
    void onMaskFxitemClicked();
    void on_btn_Reversal_clicked();
    void onChangeMask(CTNFilter* mask, CVxMaskGeneratorRegionInfo* maskRegionInfo, float featherWidth, bool breverse);
    void onChangeMaskEnd(bool isFeatherChange);
    void onMaskSliderChange(double value);
    void onMaskSpinBoxChange(int value);
    // The Matting sub-page (_matting.cpp).
    void on_btnSwitchKeyerClicked();
    void on_btnSmartCutoutClicked();
    void on_btn_colorPicker_clicked();
    void on_finishPickColor(const QString& colorStr);
    void on_slideMasterKeyerValueChange(double value);
    // The Background sub-page (_background.cpp).
    void onBkBlurChanged(QListWidgetItem* item);
    void onBkColorChanged(QListWidgetItem* item);
    void onBkStyleChanged(QListWidgetItem* item);
    void on_comboBox_backgroundType_currentIndexChanged(int index);
    // The Animation page (_animation.cpp).
    void onSliderAnimationTime(double value);
    // The effect and filter rows (_effects.cpp).
    void on_btnEffectDelete_clicked();
    void on_btnFilterDelete_clicked();

private:
    // Construction (CTNClipEditPanel.cpp).
    void setupUi();
    QToolButton* createTabButton(const QString& text);
    QWidget* setupAnimationPage();
    void updatePageLayout();
    // The monitor draws the clip's mask exactly while the Mask sub-page is shown.
    void updateMaskDisplay();
    // The first showing of a page that records its own steps sets it up and hears its steps.
    void openPage(CTNClipPagePanel* page);
    // The pages that read the clip: each once it was first shown.
    void updatePages();
    void refreshAudioPage();
    void refreshSpeedPage();
    void refreshFacePage();
    // The adjust page shows the clip's own colour effects, or an adjustment item's.
    void refreshAdjustPage();
    // What waits for the needle, from the clip's keyframes now (setNeedleOnClip).
    void updateNeedleBoundControls();
    // The Base sub-page (_base.cpp).
    QWidget* setupBasePage();
    void initBaseControls();
    void initKeyFrameParams();
    void refreshBasePage();
    void resetFramePage();
    // The transform of the selected video clip, with its crop flag set; null without one.
    CTNVideoClipFilter* editedTransform(CTNVideoClip** clip = nullptr) const;
    // The effect that holds a control's parameter.
    CTNFilter* ownerOf(const QString& param) const;
    STNCopyData selectedSnapshot() const;
    // The Matting sub-page (_matting.cpp): the keyer and the smart cutout of the clip.
    QWidget* setupMattingPage();
    void initKeyerControls();
    void applyMasterKeyer(bool keepPanelColour, bool removeSegmentation);
    void refreshMattingPage();
    // Without a person-segmentation model the page says that the cutout needs one.
    void showCutoutModelState();
    void resetMattingPage();
    // Picking on the monitor ends, as when the user unchecks the picker.
    void stopPicking();
    // The selected video clip; null for any other item.
    CTNVideoClip* mattedClip() const;
    // The effect and filter rows (_effects.cpp): shown while the clip has its tagged effect or
    // filter; a delete is one CTNCmdAddDelClipFx.
    void initEffectRows();
    void updateEffectRows();
    void deleteTaggedFx(const QString& tag);
    // The Animation page (_animation.cpp). Kinds: 4 none, 5 in, 6 out, 7 loop.
    static int animationKindOf(CTNVideoClipFilter& property);
    void initAnimationPage();
    QWidget* setupAnimationTimeRow(QWidget* parent);
    void refreshAnimationPage();
    // A record chosen in the clip animation list (in, out or loop): one step.
    void onClipApplyAnimation(ETNMaterialListType materialKind, const STNAssetItemInfo& info);
    // The selected item's list, row, index and the shown pages; false when it stands in no row.
    bool placeOfSelected(CTNTrackListWidget** list, STNPanelEdit* edit) const;
    // The Background sub-page (_background.cpp). Types: 0 none, 1 colour, 2 blur, 3 picture; the
    // lists are filled when their type is first shown.
    QWidget* setupBackgroundPage();
    void initBackgroundControls();
    void showBackgroundType(int type, bool record);
    // The clip's own type shown, without a step.
    void refreshBackgroundPage();
    void applyBackgroundToAll();
    void selectBackgroundColor(const QString& name);
    void selectBackgroundImage(const QString& path);
    void fillBlurList();
    void fillColorList();
    void fillStyleList();
    static void setupIconList(QListWidget* list, int spacing);
    // A pressed item's background, written as one step; the other lists lose their choice.
    void pressBackgroundItem(QListWidget* source, const STNBackgroundSettings& settings);
    // What the type box and the lists' current items show.
    STNBackgroundSettings shownBackground() const;
    // The Mask sub-page (_mask.cpp): a shape mask as the clip's user "Mask Generator".
    QWidget* setupMaskPage();
    void initMaskList();
    void refreshMaskPage();
    void updateMaskPage(CTNVideoClip* clip);
    void updateMaskControls();
    void showMaskControls(int type);
    // The mask effect the value handlers edit: null while controls are filled or without one.
    CTNVideoClipFilter* editedMask(CTNVideoClip** clip) const;
    // The description changed by a control: written back, and the monitor makes its region.
    void writeMaskInfo(CTNVideoClip* clip, CTNVideoClipFilter* mask, const STNMaskInfo& info, int editOperation);
    CTNEditPanelWidgetManager* m_relay;
    QPointer<CTNEngineManager> m_engine;
    QButtonGroup* m_tabGroup = nullptr;
    QButtonGroup* m_frameGroup = nullptr;
    QStackedWidget* m_stack = nullptr;
    QStackedWidget* m_frameStack = nullptr;
    QWidget* m_bottomBar = nullptr;
    QPushButton* m_btnApply = nullptr;
    QPushButton* m_btnReset = nullptr;
    QPushButton* m_btnReversal = nullptr;
    QWidget* m_pageFrame = nullptr;
    QWidget* m_pageFrameBase = nullptr;
    QWidget* m_pageFrameMatting = nullptr;
    QWidget* m_pageFrameMask = nullptr;
    QWidget* m_pageFrameBackground = nullptr;
    CTNAudioEditPanel* m_pageAudio = nullptr;
    CTNSpeedEditPanel* m_pageSpeed = nullptr;
    QWidget* m_pageAnimation = nullptr;
    CTNAdjustEditPanel* m_pageAdjust = nullptr;
    CTNFaceEditPanel* m_pageFace = nullptr;
    QButtonGroup* m_animationGroup = nullptr;
    QStackedWidget* m_animationStack = nullptr;
    QList<QAbstractButton*> m_animationTabs;
    bool m_animationReady = false;
    QToolButton* m_frameTab = nullptr;
    QList<QToolButton*> m_tabs;
    QList<QAbstractButton*> m_frameTabs;

    // Base sub-page controls.
    QWidget* m_frameClipBase = nullptr;
    CTNDoubleSlider* m_sliderOpacity = nullptr;
    CTNDoubleSlider* m_sliderRotation = nullptr;
    CTNDoubleSlider* m_sliderZoom = nullptr;
    CTNDoubleSlider* m_sliderFilterStrength = nullptr;
    CTNSpinBox* m_spinX = nullptr;
    CTNSpinBox* m_spinY = nullptr;
    CTNComboBox* m_transformMode = nullptr;
    CTNComboBox* m_composeMode = nullptr;
    QList<CTNKeyFrameButton*> m_keyFrameButtons;
    QLabel* m_baseNeedleNote = nullptr;
    bool m_needleOnClip = true;

    // Matting sub-page controls.
    QPushButton* m_btnKeyerSwitch = nullptr;
    QLabel* m_keySwatch = nullptr;
    QPushButton* m_btnColorPicker = nullptr;
    CTNDoubleSlider* m_sliderColorErase = nullptr;
    CTNDoubleSlider* m_sliderEdgeTrim = nullptr;
    QPushButton* m_btnSmartCutout = nullptr;
    QLabel* m_cutoutNotice = nullptr;
    QColor m_keyColor = Qt::transparent;

    // Animation page controls.
    QList<QWidget*> m_animationLists;
    QWidget* m_animationTime = nullptr;
    CTNDoubleSlider* m_sliderAnimationTime = nullptr;

    // Background sub-page controls.
    CTNComboBox* m_backgroundType = nullptr;
    QStackedWidget* m_backgroundStack = nullptr;
    QListWidget* m_bkColorList = nullptr;
    QListWidget* m_bkBlurList = nullptr;
    QListWidget* m_bkStyleList = nullptr;
    bool m_bkColorFilled = false;
    bool m_bkBlurFilled = false;
    bool m_bkStyleFilled = false;
    bool m_firstBackgroundRefresh = true;

    // Mask sub-page controls.
    QListWidget* m_maskList = nullptr;
    CTNBaseItem* m_maskNoneTile = nullptr;
    QWidget* m_maskAdjust = nullptr;
    CTNSpinBox* m_spinMaskX = nullptr;
    CTNSpinBox* m_spinMaskY = nullptr;
    CTNSpinBox* m_spinMaskW = nullptr;
    CTNSpinBox* m_spinMaskH = nullptr;
    CTNDoubleSlider* m_sliderMaskRotation = nullptr;
    CTNDoubleSlider* m_sliderMaskRound = nullptr;
    CTNDoubleSlider* m_sliderMaskFeather = nullptr;
    CTNKeyFrameButton* m_btnKeyFrameMask = nullptr;
    CTNKeyFrameButton* m_btnKeyFrameFeather = nullptr;
    QLabel* m_maskNeedleNote = nullptr;
    int m_maskTypeBefore = 0;
    int m_maskType = 0;
    QSizeF m_sourceSize;

    QMap<int, QString> m_transformModes;
    QMap<QString, int> m_blendingModes;
    // The item that setClip showed last, whose refreshes keep the page.
    QPointer<CTNClipData> m_shownItem;
    bool m_uiReady = false;
    bool m_updatingControls = false;
    bool m_editIdle = true;
    int m_editOperation = 0;
    STNCopyData m_snapshotBefore;
    STNCopyData m_snapshotAfter;
};
