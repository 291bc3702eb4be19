#pragma once

#include <QMap>
#include <QPixmap>
#include <QPushButton>

class CTNLabelIcon;

// A push button showing one centred picture, which can change with the button's state: state 0 is
// the disabled picture, 1 the enabled one (checked, for a checkable button), 2 the unchecked one of
// a checkable button. Takes no keyboard focus.
//
// Threads: GUI thread only.
class CTNIconPushBtn : public QPushButton {
    Q_OBJECT

public:
    explicit CTNIconPushBtn(QWidget* parent = nullptr);

    void setIconPixmap(const QPixmap& pixmap);
    // The icon's fixed size.
    void setIconSize(const QSize& size);
    // Keeps the picture of the state; the disabled picture (0) shows at once.
    void setStateIcon(int state, const QPixmap& pixmap);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_toggled(bool checked);

private:
    CTNLabelIcon* m_icon = nullptr;
    QMap<int, QPixmap> m_stateIcons;
};
