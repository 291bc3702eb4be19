#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

class CTNReminderWidget;
class QEvent;
class QWidget;

// Every toast the program shows while this lives, in the order shown, whoever shows it: what a
// user would have read, and the toasts still up for a screenshot. GUI thread only.
class TNShownToasts : public QObject {
public:
    TNShownToasts();
    ~TNShownToasts() override;

    QStringList texts() const { return m_texts; }
    // The toasts shown so far that are still up.
    QList<CTNReminderWidget*> openToasts() const;
    // Waits for a toast; once one came, saves the screen with the window and the toasts up as the
    // step's screenshot and, after a while for any toast that would follow, the window alone as
    // "<step> page" (a toast over the window's middle may hide part of it). False when none came.
    bool waitForToastOver(QWidget* window, const QString& step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList m_texts;
    QList<QPointer<CTNReminderWidget>> m_toasts;
};
