#pragma once

#include "CTNBezierCurveEditor.h"

#include <QWidget>

#include <cstdint>

class QLabel;
class QPushButton;

// The frame of the speed curve editor on the speed page: below the editor the clip's length
// before and after the curve, the button that adds or deletes the key point under the time line,
// and Reset. Times are microseconds after the clip's trim in; the editor's curve texts pass
// through unchanged.
//
// Threads: GUI thread only.
class CTNCurveSpeedWidget : public QWidget {
    Q_OBJECT

public:
    explicit CTNCurveSpeedWidget(QWidget* parent = nullptr);
    ~CTNCurveSpeedWidget() override;

    // Loads the curve into the editor, which announces it at once.
    void setCurve(const QString& curve);
    // The editor's time line at the time; at the start while the clip has no length.
    void setTimeLinePos(double time);
    void setClipDuration(double duration);
    void setClipSpeed(double speed);
    CTNBezierCurveEditor* editor() const { return m_editor; }

signals:
    void signalCurveSpeedChange(QString);
    void signalCurveVLinePosChange(std::int64_t);
    void signaleReserCurve();

private slots:
    void onbtnAddClicked();
    void onbtnResetClicked();
    void onkeyPointIntersectStatus(IntersectStatus bIntersect);
    void on_curCurveVLinePosChange(double dPos);

private:
    QPushButton* m_btnReset = nullptr;
    QPushButton* m_btnAddDel = nullptr;
    QLabel* m_labelTime = nullptr;
    QLabel* m_labelAfterTime = nullptr;
    CTNBezierCurveEditor* m_editor = nullptr;
    double m_clipDuration = 0;
    double m_clipSpeed = 1.0;
};
