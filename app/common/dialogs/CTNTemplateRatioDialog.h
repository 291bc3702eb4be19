#pragma once

#include "CTNBaseDialog.h"

#include <QStringList>

class CTNComboBox;

// The choice of one of a template's aspect ratios before it is applied. Not deleted on close: the
// caller reads the choice, then deletes it.
//
// Threads: GUI thread only.
class CTNTemplateRatioDialog : public CTNBaseDialog {
public:
    explicit CTNTemplateRatioDialog(QWidget* parent);

    // One item per ratio, the first equal to the default marked and chosen; nothing for fewer than
    // two ratios.
    void setRatios(const QString& defaultRatio, const QStringList& ratios);
    // -1 while the box is empty.
    int currentRatioIndex() const;

private:
    CTNComboBox* m_ratioBox = nullptr;
};
