#pragma once

#include <QObject>
#include <QPoint>

// Sees the mouse move that brings the pointer to a point reach one of the program's windows, the
// moment after which its widgets have had their enter, leave and hover events.
class CPointerArrival : public QObject {
public:
    explicit CPointerArrival(QPoint at);
    bool arrived() const { return m_arrived; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QPoint m_at;
    bool m_arrived = false;
};
