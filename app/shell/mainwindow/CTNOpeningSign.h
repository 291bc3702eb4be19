#pragma once

#include <QLabel>
#include <QTimer>

// What the main edit window shows while a draft is read into it: "Opening "<name>"..." in a box at
// the middle of the window. Reading a large draft holds the window for seconds, so the reading
// waits until the sign is on the screen: drawn() comes (queued by the caller) after the sign's
// first paint, or two seconds after it was shown when the window never paints (minimised). GUI
// thread.
class CTNOpeningSign : public QLabel {
    Q_OBJECT

public:
    CTNOpeningSign(const QString& draftName, QWidget* window);

    bool isDrawn() const { return m_drawn; }

signals:
    void drawn();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void markDrawn();
    void placeInMiddle();

    bool m_drawn = false;
    QTimer m_unpaintedWait;
};
