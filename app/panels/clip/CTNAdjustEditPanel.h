#pragma once

#include "STNCopyData.h"

#include <QFrame>
#include <QMap>
#include <QVector>

class CTNDoubleSlider;
class CTNFilter;
struct SVxParamDef;

// The colour adjustment page: nine sliders writing plain values of the three effects a video
// clip or an adjustment item carries ("BasicImageAdjust", "Tint", "Sharpen"). A slider's drag, and
// a reset, take the selected item's snapshots before and after and ask the clip panel for one
// undo step (signalGenerateCmd). The effects are the model's; the page only points at them until
// the next setFilters.
//
// Threads: GUI thread only.
class CTNAdjustEditPanel : public QFrame {
    Q_OBJECT

public:
    explicit CTNAdjustEditPanel(QWidget* parent = nullptr);
    ~CTNAdjustEditPanel() override;

    // Once, the first time the page is shown.
    void initSliders();
    // Shows the effects' values, writing nothing; only timeline effects count when isTimeline is
    // set, only clip effects otherwise.
    void setFilters(const QVector<CTNFilter*>& effects, bool isTimeline);
    // Every slider back to its parameter's default ("Amount" to 0): one undo step.
    void resetParams();
    bool findParamDef(const QString& name, SVxParamDef* out) const;
    int contentHeight() const { return 470; }
    const STNCopyData& before() const { return m_before; }
    const STNCopyData& after() const { return m_after; }

signals:
    void signalAdjustChange();
    void signalGenerateCmd();
    void signalAdjustApplyAll(QVector<CTNFilter*> effects);

private slots:
    void on_slideValudeChange(double dValue);
    void on_mouseBtnPress();
    void on_mouseBtnRelease();
    void on_btnApplyAllClicked();

private:
    bool qualifies(const CTNFilter* effect) const;

    QMap<QString, CTNDoubleSlider*> m_sliders;
    QMap<QString, CTNFilter*> m_effectsByName;
    QVector<CTNFilter*> m_effects;
    bool m_isTimeline = false;
    STNCopyData m_before;
    STNCopyData m_after;
};
