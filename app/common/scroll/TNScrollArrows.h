#pragma once

#include <QObject>

class QAbstractScrollArea;
class QToolButton;

// Arrow buttons over the top and bottom edges of a scroll area that keeps its scroll bar away, so
// that a column too short for its content shows that there is more and reaches it by clicks. Each
// arrow shows while the content goes on past its edge; a click scrolls one step that way. The wheel
// scrolls the area as before.
//
// Threads: GUI thread only. Owned by the area.
class TNScrollArrows : public QObject {
public:
    TNScrollArrows(QAbstractScrollArea* area, int step);

    QToolButton* upArrow() const { return m_up; }
    QToolButton* downArrow() const { return m_down; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void update();

    QAbstractScrollArea* m_area;
    QToolButton* m_up;
    QToolButton* m_down;
};
