#pragma once

#include "CTNBaseDialog.h"

class QLabel;
class QPushButton;

// The application's modal message box: a title line, a detail line (either hidden when empty) and
// "Ok", with "Cancel" and a third button ("both") when asked for. exec() answers Accepted for Ok
// and the third button, Rejected for Cancel and Escape; isThirdClicked tells the third button
// apart. Callers fix its size before exec(). It has no title bar of the base's.
class CTNMsgDialog : public CTNBaseDialog {
    Q_OBJECT

public:
    CTNMsgDialog(const QString& title, const QString& text, QWidget* parent, bool showCancel, bool showThird);

    bool isThirdClicked() const { return m_thirdClicked; }
    // Renames the labels "labelTitleInfo" and "labelDetailInfo" and styles the box with the sheet.
    void setTitleDetailStyle(const QString& styleSheet);

private slots:
    void on_thirdClick();

private:
    QPushButton* m_okButton = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_textLabel = nullptr;
    bool m_thirdClicked = false;
};

// The usual short question or notice: an untitled box of 310 by 140 with the text, run modally on
// the stack (not deleted by its closing); true when the user confirmed.
bool execShortMessage(const QString& text, QWidget* parent, bool showCancel);
// A notice or question of a few sentences: a box 440 wide with the title (none when empty) and the
// text, as tall as they take, run modally on the stack; true when the user confirmed.
bool execMessage(const QString& title, const QString& text, QWidget* parent, bool showCancel);
