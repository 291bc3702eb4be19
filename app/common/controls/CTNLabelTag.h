#pragma once

#include <QFrame>

class CTNIconPushBtn;
class QLabel;

// A small tag of text, optionally with a cross that asks for the tag's removal.
//
// Threads: GUI thread only.
class CTNLabelTag : public QFrame {
    Q_OBJECT

public:
    CTNLabelTag(const QString& text, bool deletable, QWidget* parent = nullptr);

    QString text() const;

signals:
    void deleteClicked(QString text);

public slots:
    void on_btnClicked();

private:
    QLabel* m_label = nullptr;
    CTNIconPushBtn* m_deleteButton = nullptr;
};
