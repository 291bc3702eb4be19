#pragma once

#include "ITNFilterEditPanel.h"

#include <QFrame>
#include <QPointer>

class CTNDoubleSlider;
class CTNKeyFrameButton;
class QLabel;
class QPushButton;

// The panel of a selected filter or effect item of the timeline: its name and its strength (0 to
// 100, the effect's "Filter Intensity" 0 to 1), keyframed with its button through the relay where
// the effect has keyframes. A drag from press to release and a reset (back to 100) are each one
// CTNCmdFilterEdit; a keyframe toggle is one CTNCmdKeyFrame.
//
// Threads: GUI thread only.
class CTNFilterEditPanel : public QFrame, public ITNFilterEditPanel {
    Q_OBJECT

public:
    explicit CTNFilterEditPanel(QWidget* parent = nullptr);
    ~CTNFilterEditPanel() override;

    // Shows the filter's strength at the needle without writing it back.
    void setFilter(CTNFilter* filter, const QString& name);
    CTNFilter* filter() const { return m_filter.data(); }
    void updateKeyFrameValue();
    // The host passes whether the needle lies inside the item.
    void setKeyFrameEnabled(bool enabled);

    void showFilterIntensity(CTNFilter* filter, const QString& title) override { setFilter(filter, title); }
    void emitFilterParamChange() override { emit signalFilterParamChange(); }

signals:
    void signalFilterParamChange();

private slots:
    void on_sliderValueChange(double value);
    void on_btnFilterResetClicked(bool checked);
    void onMouseBtnPress();
    void onMouseBtnRelease();
    void onAddKeyFrame(bool isAddKeyFrame, const QString& keyFrameParamId);

private:
    void setupUi();
    void showIntensity();
    void pushCommand(float after);

    QPointer<CTNFilter> m_filter;
    float m_intensityBefore = 1.0f;
    QLabel* m_labelName = nullptr;
    QLabel* m_labelTitle = nullptr;
    QLabel* m_labelStrength = nullptr;
    CTNDoubleSlider* m_slider = nullptr;
    CTNKeyFrameButton* m_btnKeyFrame = nullptr;
    QPushButton* m_btnReset = nullptr;
};
