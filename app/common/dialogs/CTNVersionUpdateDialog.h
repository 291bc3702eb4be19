#pragma once

#include "CTNBaseDialog.h"

// The program's name and its current version, with a "check" button that has nothing to check
// against: no update service is configured.
class CTNVersionUpdateDialog : public CTNBaseDialog {
    Q_OBJECT

public:
    explicit CTNVersionUpdateDialog(QWidget* parent);

public slots:
    void onBtnClicked();
};
