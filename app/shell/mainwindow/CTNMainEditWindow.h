#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QScreen>

// The editor's main window. For now only what the start window hands over to and hears from: it
// shows itself maximised shortly after it is made (on the screen it was given), and closing it
// sends the user back home and deletes it.
//
// Threads: GUI thread only.
class CTNMainEditWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit CTNMainEditWindow(QWidget* parent = nullptr);

    void setRememberedScreen(QScreen* screen) { m_screen = screen; }
    QScreen* rememberedScreen() const { return m_screen; }

signals:
    void backHomeWindow();
    void createNewProject();
    void closeWindow();
    void signalOpenDraft();

private slots:
    void delayShowMax();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<QScreen> m_screen;
};
