#pragma once

#include <QColor>
#include <QToolButton>

class CTNLabelIcon;
class QLabel;

// The large button of the start window that starts a project: a dashed, rounded, filled box with
// a centred plus and a caption, lighter while hovered. It paints only the box; its own text is
// never shown, the caption is.
//
// Threads: GUI thread only.
class CTNStartToolBtn : public QToolButton {
    Q_OBJECT

public:
    explicit CTNStartToolBtn(QWidget* parent = nullptr);

    void setCaptionText(const QString& text);
    QString captionText() const;
    QColor fillColour() const { return m_fill; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CTNLabelIcon* m_icon = nullptr;
    QLabel* m_caption = nullptr;
    QColor m_fill;
};
