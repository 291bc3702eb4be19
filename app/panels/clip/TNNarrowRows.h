#pragma once

#include <QList>
#include <QObject>

class QGridLayout;
class QWidget;

// The rows of a form page: label, control and keyframe button side by side while the page is wide
// enough; in a narrower page each label stands over its control, which keeps the width it needs to
// be used. A row without label takes the whole width either way.
//
// Threads: GUI thread only.
class TNNarrowRows : public QObject {
public:
    // Watches the page's width: narrower than narrowBelow (by default the width at which the clip
    // page's rows no longer fit side by side) the rows are laid out narrow.
    explicit TNNarrowRows(QWidget* page, int narrowBelow = kNarrowBelow);

    static constexpr int kNarrowBelow = 260;

    // The next row of the grid; label and button may be null. A control aligned keeps its own
    // width in its cell.
    void addRow(QGridLayout* grid, QWidget* label, QWidget* control, QWidget* button = nullptr,
        Qt::Alignment controlAlignment = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SRow {
        QGridLayout* grid;
        int index;
        QWidget* label;
        QWidget* control;
        QWidget* button;
        Qt::Alignment controlAlignment;
    };
    void place(const SRow& row) const;

    QWidget* m_page;
    const int m_narrowBelow;
    bool m_narrow = false;
    QList<SRow> m_rows;
};
