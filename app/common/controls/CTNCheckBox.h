#pragma once

#include <QCheckBox>
#include <QPixmap>

// A check box whose indicator is drawn from the application's checked and unchecked pictures.
//
// Threads: GUI thread only.
class CTNCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit CTNCheckBox(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_checked;
    QPixmap m_unchecked;
};
