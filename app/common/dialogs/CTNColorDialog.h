#pragma once

#include "CTNBaseDialog.h"

#include <QColor>

class QColorDialog;

// The full colour chooser behind the colour button's "More...": the toolkit's colour dialog
// without its buttons inside the application's frame. Every colour the user points at or types is
// announced at once; closing it is the only way out.
//
// Threads: GUI thread only.
class CTNColorDialog : public CTNBaseDialog {
    Q_OBJECT

public:
    explicit CTNColorDialog(QWidget* parent);

    QColorDialog* colorChooser() const { return m_chooser; }

signals:
    void currentColorChanged(QColor color);

private:
    QColorDialog* m_chooser = nullptr;
};
