#pragma once

#include <QDialog>

class QMovie;

// A veil over the whole screen it is on that dims what lies under it (black at alpha 150) and shows,
// in a black box at its middle, an animation, the message and a cancel button. Shown non-modally;
// the cancel button reports signalbtnCancelclicked() and closes the veil. The caller may fit it to
// one window instead.
class CTNWaitingDialog : public QDialog {
    Q_OBJECT

public:
    CTNWaitingDialog(const QString& text, QWidget* parent);
    ~CTNWaitingDialog() override;

signals:
    void signalbtnCancelclicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private slots:
    void onCancelclicked();

private:
    QWidget* makeCentreBox(const QString& text);

    QMovie* m_movie = nullptr;
};
