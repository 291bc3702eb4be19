#pragma once

#include <QMap>
#include <QPixmap>
#include <QToolButton>

class CTNLabelIcon;
class QLabel;

// A tool button of a picture and, unless it shows the picture only, a text beside it. Its state
// pictures are those of CTNIconPushBtn (0 disabled, 1 enabled or checked, 2 unchecked); a checked
// button also shows its text in the accent colour.
//
// Threads: GUI thread only.
class CTNIconToolBtn : public QToolButton {
    Q_OBJECT

public:
    CTNIconToolBtn(QWidget* parent, bool iconOnly);

    void setIconPixmap(const QPixmap& pixmap);
    void setIconSize(const QSize& size);
    void setText(const QString& text);
    // Keeps the picture of the state; shows it at once when it is that of the present state.
    void setStateIcon(int state, const QPixmap& pixmap);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_toggled(bool checked);

private:
    void showState(bool checked);

    CTNLabelIcon* m_icon = nullptr;
    QLabel* m_textLabel = nullptr;
    QString m_textColor = QStringLiteral("#A4A4A4");
    QMap<int, QPixmap> m_stateIcons;
};
