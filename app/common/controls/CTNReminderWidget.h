#pragma once

#include <QFrame>
#include <QString>

class QLabel;

// The application's toast: one line of dark text on a white rounded label, shown over a window for
// two seconds, then closed and deleted. A toast owns itself once shown: it goes when its time is up,
// when it is hidden for any reason (its parent, or the parent's window, hidden or minimised), or
// with its parent. Its timer is its child, so it never fires on a toast that is gone. GUI thread
// only.
class CTNReminderWidget : public QFrame {
    Q_OBJECT

public:
    // Does not show the toast. The parent may be null: the toast then appears over its screen.
    CTNReminderWidget(const QString& text, QWidget* parent);
    ~CTNReminderWidget() override;

    void showAndAutoClose();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onTimeupDestroy();

private:
    QLabel* m_textLabel = nullptr;
    QString m_text;
    int m_displayTime = 0;
};

// Shows a toast with the text over the parent; nothing when the text is empty or there is no parent.
void showReminder(const QString& text, QWidget* parent);
