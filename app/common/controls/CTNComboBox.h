#pragma once

#include <QComboBox>

// A combo box whose list drops as a plain list under the box, as wide as the box, and whose
// arrow is the application's picture on a dark field. An empty box opens nothing.
//
// Threads: GUI thread only.
class CTNComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit CTNComboBox(QWidget* parent = nullptr);

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
