#pragma once

#include "CTNEditPanelWidgetManager.h"
#include "CTNTimelineCompoundCaption.h"
#include "CVxPointF.h"
#include "ITNItemPanels.h"
#include "STNCopyData.h"

#include <QColor>
#include <QFrame>
#include <QMap>
#include <QPointer>
#include <QStringList>

#include <optional>

class CTNColorToolButton;
class CTNComboBox;
class CTNIntSlider;
class CTNKeyFrameButton;
class CTNSpinBox;
class QTextEdit;
class QToolButton;

// The panel of a selected compound caption: the text, font and colour of one of its items (item 0
// until the preview picks another), and the whole caption's position, rotation and zoom around
// its frame's centre. Every change goes to the caption at once and is one CTNCmdCaptionEdit over
// the selected item's snapshots (a slider's or spin box's gesture from press to release); the
// preview's own drags are shown and written, the host records them. Its keyframe buttons stay
// hidden.
//
// Threads: GUI thread only.
class CTNCompoundCaptionEditPanel : public QFrame, public ITNCompoundCaptionEditPanel {
    Q_OBJECT

public:
    explicit CTNCompoundCaptionEditPanel(QWidget* parent = nullptr);
    ~CTNCompoundCaptionEditPanel() override;

    // The first call sets the panel up. Each caption starts at its item 0.
    void setCompoundCaption(QObject* caption);
    // The item, kept within the caption's items; -1 changes nothing.
    void selectCaptionItem(int nIndex);
    int itemIndex() const { return m_itemIndex; }
    void setRotationFromPreview(float rotate);
    void setTranslationFromPreview(CVxPointF offset);
    void setScaleFromPreview(float scaleX, float scaleY);

    void emitCaptionChange(CTNTimelineCompoundCaption* caption, int editOperation) override
    {
        emit signalCaptionChange(caption, editOperation);
    }

signals:
    void signalCaptionChange(CTNTimelineCompoundCaption*, EDITOPERATION);

private slots:
    void onTextEditTextChange();
    void onComBoxFontChange(QString curText);
    void onBtnColorChange(QColor color);
    void onSliderValueChange(int value);
    void onSpinboxValueChange(int value);
    void onColorBtnInit();
    void on_mouseBtnPress();
    void on_mouseBtnRelease();

private:
    void setupUi();
    void initialise();
    void fillFontBox();
    void connectValues();
    void disconnectValues();
    // Reads the item into the text, font and colour controls.
    void showItem(bool systemFamilies);
    void showTranslation();
    void selectFontOf(const QString& family, bool systemFamilies);
    std::optional<CVxPointF> frameCentre() const;
    bool isCaptionValid() const;
    void takeSnapshot(STNCopyData* record) const;
    void pushCommand();
    void finishChange(int editOperation);

    QToolButton* m_titleButton = nullptr;
    QPointer<CTNTimelineCompoundCaption> m_caption;
    QColor m_textColor;
    QMap<QString, QString> m_fontMap;
    QMap<QString, QString> m_fontNameFamilies;
    int m_itemIndex = 0;
    bool m_initialised = false;
    EDITOPERATION m_editOperation = 0;
    STNCopyData m_beforeData;
    STNCopyData m_afterData;
    QStringList m_systemFontFamilies;

    QTextEdit* m_captionEdit = nullptr;
    CTNComboBox* m_comboFont = nullptr;
    CTNColorToolButton* m_btnTextColor = nullptr;
    CTNSpinBox* m_spinX = nullptr;
    CTNSpinBox* m_spinY = nullptr;
    CTNIntSlider* m_sliderRotate = nullptr;
    CTNIntSlider* m_sliderZoom = nullptr;
    CTNKeyFrameButton* m_btnKeyFrameTransform = nullptr;
    CTNKeyFrameButton* m_btnKeyFrameRotation = nullptr;
    CTNKeyFrameButton* m_btnKeyFrameScale = nullptr;
};
