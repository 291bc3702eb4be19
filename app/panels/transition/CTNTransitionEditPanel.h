#pragma once

#include "CTNVideoTransition.h"
#include "ITNTransitionPanels.h"

#include <QFrame>
#include <QPointer>

#include <cstdint>

class CTNDoubleSlider;
class QLabel;
class QPushButton;

// The panel of a selected transition: its name and its duration in seconds, from 0.1 up to the
// range the host gives (the shorter neighbour, at most 5 s). A drag from press to release is one
// CTNCmdTransEdit; "ApplyAll" asks the host to give the transition to every other join.
//
// Threads: GUI thread only.
class CTNTransitionEditPanel : public QFrame, public ITNTransitionEditPanel {
    Q_OBJECT

public:
    explicit CTNTransitionEditPanel(QWidget* parent = nullptr);
    ~CTNTransitionEditPanel() override;

    // Range in milliseconds; shows the duration without writing it back. A null transition
    // changes nothing.
    void setTransition(CTNTransition* transition, const QString& displayName, std::int64_t range) override;
    void clearTransition() { m_transition = nullptr; }
    CTNVideoTransition* transition() const { return m_transition.data(); }
    void emitTransitionParamChange() override { emit signalTransitionParamChange(); }

signals:
    void signalTransitionApplyAll(uint srcIndex);
    void signalTransitionParamChange();

private slots:
    void on_sliderValueChange(double value);
    void on_btnApplyAllClicked(bool checked);
    void onMouseBtnPress();
    void onMouseBtnRelease();

private:
    void setupUi();

    QPointer<CTNVideoTransition> m_transition;
    std::int64_t m_durationBefore = 0;
    QLabel* m_labelName = nullptr;
    CTNDoubleSlider* m_slider = nullptr;
    QPushButton* m_btnApply = nullptr;
};
