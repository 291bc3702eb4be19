#pragma once

#include <QLine>
#include <QPixmap>
#include <QWidget>

// The play-head of the template timeline: a head picture over a white line. It handles no mouse
// itself; its owner drags it and emits its signals.
//
// Threads: GUI thread only.
class CTNTemplateNeedle : public QWidget {
    Q_OBJECT

public:
    explicit CTNTemplateNeedle(QWidget* parent = nullptr);

    void setNeedleHeight(int height);

signals:
    void needlePosChanged(int posx);
    void needleMoveStop();
    void signalNeedleMouseisPressed(bool pressed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A drag over the needle goes to what lies under it from then on.
    void dragEnterEvent(QDragEnterEvent* event) override;

private:
    void layOutLine();

    QPixmap m_head;
    int m_height = 500;
    int m_headHeight = 12;
    QLine m_line;
};
