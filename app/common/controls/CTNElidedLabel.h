#pragma once

#include <QLabel>

// A one-line label that shows its text cut with an ellipsis when it is narrower than the text,
// while text() and sizeHint() stay those of the whole text: callers that read the label (a
// project's name is saved from its title label) never see the shortened form.
//
// Threads: GUI thread only.
class CTNElidedLabel : public QLabel {
public:
    explicit CTNElidedLabel(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
