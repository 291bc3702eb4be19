#pragma once

#include <QApplication>

// The program's one application object. Lets the edit windows see every mouse press and key
// stroke that reaches their top-level window before any child widget handles it: such input
// arrives first at the window's native window object, named after the widget with "Window"
// appended, and there it is announced. A key press that a listener takes as the window's own
// command goes to no widget after, so that the focused control does not act on it a second time.
// Lives on the main thread for the whole run.
class CTNGlobalApp : public QApplication {
    Q_OBJECT

public:
    CTNGlobalApp(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

signals:
    // A press of a mouse button, or a key press or release, that arrived at the main or the
    // template edit window; emitted before the event is delivered, with the event ignored. A
    // listener that accepts a key press stops it there; every other event is delivered.
    void globalMousePressed(QEvent* event);
};
