#pragma once

#include <QPushButton>
#include <QString>

// The small toggle beside a control that can be keyframed: it shows whether its parameter has a
// keyframe at the needle (brighter under the mouse, with the sign of what a click does) and asks
// its panel to add or remove that keyframe; disabled, it neither lights nor asks. It never
// changes its own state: the panel answers with setState once the keyframe was made or removed.
// Panels that share a parameter name tell their buttons apart by the int property "cliptype"
// (the item kind they edit).
//
// Threads: GUI thread only.
class CTNKeyFrameButton : public QPushButton {
    Q_OBJECT

public:
    explicit CTNKeyFrameButton(QWidget* parent = nullptr);
    ~CTNKeyFrameButton() override;

    QString paramId() const { return m_paramId; }
    void setParamId(const QString& paramId) { m_paramId = paramId; }
    bool state() const { return m_state; }
    void setState(bool on);
    // The path of the picture shown now.
    QString iconPath() const;

signals:
    // A left click while enabled: the state asked for (the opposite of the shown one) and the
    // parameter.
    void signalAddKeyFrame(bool isAdd, QString paramId);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showIcon();

    QString m_paramId;
    bool m_state = false;
    bool m_hovered = false;
    QString m_shownIcon;
};
