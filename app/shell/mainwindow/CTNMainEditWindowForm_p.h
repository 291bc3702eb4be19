#pragma once

class QWidget;

// What a form designer would generate for the main edit window: the first central widget, replaced
// once the panels exist.
struct CTNMainEditWindowForm {
    QWidget* centralwidget = nullptr;
};
