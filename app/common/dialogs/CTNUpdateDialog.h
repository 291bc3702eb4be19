#pragma once

#include "CTNBaseDialog.h"

#include <QString>

// Tells the user that a newer version can be downloaded; Ok opens the download address in the
// desktop's browser (web addresses only), Cancel closes the prompt.
class CTNUpdateDialog : public CTNBaseDialog {
    Q_OBJECT

public:
    CTNUpdateDialog(const QString& downloadUrl, QWidget* parent);

    QString downloadUrl() const { return m_downloadUrl; }

private slots:
    void onClickOk();
    void onClickCancel();

private:
    QString m_downloadUrl;
};
