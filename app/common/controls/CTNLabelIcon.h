#pragma once

#include <QLabel>
#include <QPixmap>

// A label that shows a picture scaled to its own size, smoothly and with its aspect kept, and scales
// it again when it is resized. Scaled pictures are shared through QPixmapCache.
//
// Threads: GUI thread only.
class CTNLabelIcon : public QLabel {
    Q_OBJECT

public:
    explicit CTNLabelIcon(QWidget* parent = nullptr);

    void setIconPixmap(const QPixmap& pixmap);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showScaled();

    QPixmap m_original;
};
