#pragma once

#include <QFrame>
#include <QString>
#include <QVector>

#include <cstdint>

// The time ruler over the track rows: major ticks with their times and minor ticks between them,
// for the part of the timeline the rows show, at the editor state's zoom and scroll. Presses and
// drags on it move the needle.
//
// Threads: GUI thread only.
class CTNTimeLineRuler : public QFrame {
    Q_OBJECT

public:
    struct STick {
        int x = 0;
        QString label = QStringLiteral("00:00");
        bool major = false;
    };

    explicit CTNTimeLineRuler(QWidget* parent = nullptr);

    // The ticks follow the editor state only; the length just says that it changed.
    void setDuration(std::int64_t lengthMs);
    void refresh();
    void rebuildTicks();
    const QVector<STick>& ticks() const { return m_ticks; }

signals:
    // A global screen x.
    void changeNeedlePos(int pos);
    void needleMoveStop();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void followMouse(QMouseEvent* event);

    QVector<STick> m_ticks;
};
