#pragma once

#include "CTNBaseDialog.h"

class QLabel;

// The program's logo, name, tagline and copyright, with a blue version badge that follows the name
// on its right.
class CTNAboutDialog : public CTNBaseDialog {
    Q_OBJECT

public:
    explicit CTNAboutDialog(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_versionBadge = nullptr;
    QLabel* m_productName = nullptr;
};
