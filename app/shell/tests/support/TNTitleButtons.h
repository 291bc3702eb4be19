#pragma once

#include <QString>

class CTNTitlePushBtn;
class QWidget;

// The shown title-bar button of the window with this text, as a user finds it; null when none.
CTNTitlePushBtn* visibleTitleButton(QWidget& window, const QString& text);
