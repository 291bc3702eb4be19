#pragma once

#include "CTNBaseDialog.h"

#include <QJsonObject>

class CTNCheckBox;
class CTNComboBox;
class QLineEdit;

// The settings of the current draft: its name, its folder (shown), how imported media are handled
// (copied into the draft or kept in place), its colour space (shown) and its default aspect ratio.
// Filled from and read back as JSON objects; not deleted on close, so the caller reads it first.
//
// Threads: GUI thread only.
class CTNDraftSettingDialog : public CTNBaseDialog {
    Q_OBJECT

public:
    explicit CTNDraftSettingDialog(QWidget* parent);

    // "ProjectName", "Path", "ImportType", "HDR", "Ratio", each optional.
    void setDraftSettings(const QJsonObject& settings);
    // "ProjectName", "KeepOriginal" (bool), "HDR", "Ratio".
    QJsonObject getDraftSettings() const;

public slots:
    // Keeps exactly one of the two import boxes checked.
    void on_checkBoxCliced();

private:
    QLineEdit* m_nameField = nullptr;
    QLineEdit* m_pathField = nullptr;
    CTNCheckBox* m_keepOriginalBox = nullptr;
    CTNCheckBox* m_copyToDraftBox = nullptr;
    CTNComboBox* m_colorSpaceBox = nullptr;
    CTNComboBox* m_ratioBox = nullptr;
};
