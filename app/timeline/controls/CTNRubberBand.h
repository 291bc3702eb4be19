#pragma once

#include <QWidget>

// The drop marker of a transition dragged over the join of two clips: a translucent white rounded
// block that the mouse passes through.
//
// Threads: GUI thread only.
class CTNRubberBand : public QWidget {
    Q_OBJECT

public:
    explicit CTNRubberBand(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
