#pragma once

#include "CTNBaseDialog.h"

class QTextEdit;

// A legal or help document of the application's resources, shown as HTML under a title. A file
// that cannot be opened leaves the view empty.
class CTNPolicyDialog : public CTNBaseDialog {
    Q_OBJECT

public:
    CTNPolicyDialog(const QString& title, const QString& filePath, QWidget* parent);

    // Names the text view for the style sheet; an empty name changes nothing.
    void setTextObjectName(const QString& name);

public slots:
    void onLoadFinished();

private:
    QTextEdit* m_textView = nullptr;
};
