#pragma once

#include <QLabel>

// The dashed arrow from a clip's length to its length at the new speed.
class CTNSpeedArrowLabel : public QLabel {
    Q_OBJECT

public:
    explicit CTNSpeedArrowLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
