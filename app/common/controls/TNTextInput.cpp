/*
 * Matches by class name, so subclasses count too; the widget must not be null.
 */
#include "TNTextInput.h"

#include <QWidget>

bool isTextInput(const QWidget* widget)
{
    return widget->inherits("QTextEdit") || widget->inherits("QPlainTextEdit") || widget->inherits("QLineEdit")
        || widget->inherits("QAbstractSpinBox");
}
