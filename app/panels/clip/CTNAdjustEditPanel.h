#pragma once

#include "CTNClipPagePanel.h"

#include <QMap>
#include <QVector>

class CTNDoubleSlider;
class CTNFilter;
struct SVxParamDef;

// The colour adjustment page: nine sliders writing plain values of the three effects a video
// clip or an adjustment item carries ("BasicImageAdjust", "Tint", "Sharpen"). A slider's drag, and
// a reset, take the selected item's snapshots before and after and ask the clip panel for one
// undo step (signalGenerateCmd). The sliders are set up the first time the page is shown
// (initPanel). The effects are the model's; the page only points at them until
// the next setFilters.
//
// Threads: GUI thread only.
class CTNAdjustEditPanel : public CTNClipPagePanel {
    Q_OBJECT

public:
    explicit CTNAdjustEditPanel(QWidget* parent = nullptr);
    ~CTNAdjustEditPanel() override;

    // Shows the effects' values, writing nothing; only timeline effects count when isTimeline is
    // set, only clip effects otherwise.
    void setFilters(const QVector<CTNFilter*>& effects, bool isTimeline);
    // Every slider back to its parameter's default ("Amount" to 0): one undo step.
    void resetParams();
    bool findParamDef(const QString& name, SVxParamDef* out) const;
    int contentHeight() const { return 470; }

signals:
    void signalAdjustChange();
    void signalAdjustApplyAll(QVector<CTNFilter*> effects);

private slots:
    void on_slideValudeChange(double dValue);
    void on_mouseBtnPress();
    void on_mouseBtnRelease();
    void on_btnApplyAllClicked();

protected:
    // The sliders' gradients, ranges and connections.
    void buildPanel() override;

private:
    bool qualifies(const CTNFilter* effect) const;

    QMap<QString, CTNDoubleSlider*> m_sliders;
    QMap<QString, CTNFilter*> m_effectsByName;
    QVector<CTNFilter*> m_effects;
    bool m_isTimeline = false;
};
