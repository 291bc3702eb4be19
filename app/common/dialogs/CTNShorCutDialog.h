#pragma once

#include "CTNBaseDialog.h"

#include <QStringList>

class QAction;
class QKeySequence;

// The keyboard shortcuts of the editor, one row per action of the widget it is given: the action's
// text, then one key cap per key of each of its shortcuts; ten rows to a column.
class CTNShorCutDialog : public CTNBaseDialog {
    Q_OBJECT

public:
    CTNShorCutDialog(QWidget* actionSource, QWidget* parent);

    // The keys of a shortcut as their caps read, before translation: "Ctrl+Z" is "Ctrl", "Z"; the
    // plus key alone is one "+"; no shortcut is one empty cap.
    static QStringList keyCaps(const QKeySequence& shortcut);

private:
    QWidget* makeRow(const QAction* action, QWidget* parent) const;
    QLabel* makeKeyCap(const QString& key, QWidget* parent) const;
};
