#pragma once

#include <QJsonObject>
#include <QWidget>

class QLabel;
class QPushButton;

// The page the edit panel host shows while nothing is selected: the open draft's settings (name,
// drafts folder, how imported media are handled, HDR mode, default aspect ratio) as read-only
// text. The labels are the panel's only state. "Custom" is where the user changes them; accepted
// changes leave as draftSettingChanged.
//
// Threads: GUI thread only.
class CTNBlankPanel : public QWidget {
    Q_OBJECT

public:
    explicit CTNBlankPanel(QWidget* parent = nullptr);

    // Shows the keys present ("ProjectName", "KeepOriginal", "HDR", "Ratio"); absent keys leave
    // their labels as they were. The path always shows the drafts folder.
    void setDraftSetting(const QJsonObject& json);

    QString projectName() const;
    QString projectPath() const;
    QString importType() const;
    QString hdrText() const;
    QString defaultRatio() const;
    QPushButton* customButton() const { return m_btnCustom; }

signals:
    void draftSettingChanged(QJsonObject json);

public slots:
    // Opens the draft settings dialog on the shown settings; accepted ones are shown and sent on.
    void on_customClicked();
    void on_defaultRatioChanged(QString ratio);

private:
    void buildForm();
    void showKeepOriginal(bool keepOriginal);

    QLabel* m_nameLabel = nullptr;
    QLabel* m_pathLabel = nullptr;
    QLabel* m_importTypeLabel = nullptr;
    QLabel* m_hdrLabel = nullptr;
    QLabel* m_ratioLabel = nullptr;
    QPushButton* m_btnCustom = nullptr;
};
