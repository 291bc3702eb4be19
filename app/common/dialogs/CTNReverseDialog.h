#pragma once

#include "CTNBaseDialog.h"

#include <QPointer>

class QLabel;

// Shows how far a clip's reversed copy has come, with a cancel button. The caller runs it with
// exec() while the conversion runs, feeds it the progress and stops the conversion once
// setReverseProgress answers true; the caller deletes it.
class CTNReverseDialog : public CTNBaseDialog {
    Q_OBJECT

public:
    explicit CTNReverseDialog(QWidget* parent);

    // Shows the per cent done. True once the user has cancelled: then the text stays as it was.
    bool setReverseProgress(int percent);

public slots:
    void on_cancelClicked();

private:
    QPointer<QLabel> m_messageLabel;
    bool m_cancelled = false;
};
