#pragma once

#include <QLabel>

// A one-line label that shows its text cut with an ellipsis when it is narrower than the text,
// while text() and sizeHint() stay those of the whole text: callers that read the label (a
// project's name is saved from its title label) never see the shortened form.
//
// Threads: GUI thread only.
class CTNElidedLabel : public QLabel {
public:
    // mode: where the text is cut (a path keeps its start and its end with Qt::ElideMiddle).
    explicit CTNElidedLabel(const QString& text, QWidget* parent = nullptr, Qt::TextElideMode mode = Qt::ElideRight);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode m_mode;
};
