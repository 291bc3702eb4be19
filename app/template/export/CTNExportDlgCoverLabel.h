#pragma once

#include <QLabel>

// The export dialog's cover: a transparent, borderless label with rounded corners.
class CTNExportDlgCoverLabel : public QLabel {
public:
    explicit CTNExportDlgCoverLabel(QWidget* parent);
};
