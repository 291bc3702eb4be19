#pragma once

#include <QPushButton>

class CTNLabelIcon;
class QLabel;

// A push button of a 16 by 16 picture and a title, whose title colour follows its state: grey
// when disabled, white or light grey by "my checked" for a checkable button, else its own colour.
// Takes no keyboard focus.
//
// Threads: GUI thread only.
class CTNTitlePushBtn : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(bool myChecked READ myChecked WRITE setMyChecked NOTIFY myCheckedChanged)

public:
    CTNTitlePushBtn(QWidget* parent, const QString& color, const QString& fontSize);

    void setMyChecked(bool checked);
    bool myChecked() const { return m_myChecked; }
    void setIconSize(const QSize& size);
    void setIconPixmap(const QPixmap& pixmap);
    void setTitle(const QString& title);
    QLabel* titleLabel() const { return m_title; }

signals:
    void myCheckedChanged(bool checked);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_myCheckedChanged(bool checked);

private:
    void colourTitle(const QString& colour);

    CTNLabelIcon* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QString m_fontSize = QStringLiteral("12px");
    QString m_color = QStringLiteral("#D4D4D4");
    bool m_myChecked = false;
};
