#pragma once

#include "CTNBaseDialog.h"

class QLabel;

// Shows the progress of the import copy: the whole and the current file, in per cent. It closes
// itself (accepted) when the whole reaches 100; Escape closes it early (rejected) and the copy goes
// on. It knows nothing of the copy: the copy thread's progress signal, queued to the GUI thread,
// feeds updateProgress.
class CTNCopyProgressDialog : public CTNBaseDialog {
    Q_OBJECT

public:
    explicit CTNCopyProgressDialog(QWidget* parent);

    void updateProgress(int total, int single);

private:
    QLabel* m_totalLabel = nullptr;
    QLabel* m_singleLabel = nullptr;
};
