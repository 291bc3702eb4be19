#pragma once

#include <QDialog>
#include <QPointer>

class CTNCheckBox;
class CTNEngineManager;
class CTNIconPushBtn;
class CTNSpinBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The application-wide settings behind the start window's "GlobalSetting" row: how long cached
// files stay, hardware encoding and decoding, and where templates are exported; it also shows the
// cache folder's size and empties it on request but for what a draft, or the editor's timelines
// on the bridge given, still use. Save writes what the dialog shows, the template
// folder as its field says (typed or picked with Browse, made when missing); a folder that cannot
// be used is refused with a message and nothing is written. Cancel writes nothing. Modal, deleted
// when closed.
//
// Threads: GUI thread only.
class CTNGlobalSettingDialog : public QDialog {
    Q_OBJECT

public:
    explicit CTNGlobalSettingDialog(QWidget* parent, CTNEngineManager* editorBridge = nullptr);

private slots:
    void on_btn_delCache_clicked();
    void on_btn_save_clicked();
    void on_btn_cancel_clicked();
    void on_btn_templateBrowse_clicked();

private:
    void buildForm();
    QWidget* buildCacheRows(QWidget* parent);
    QWidget* buildCodecRows(QWidget* parent);
    QWidget* buildTemplateRow(QWidget* parent);
    QWidget* buildButtonRow(QWidget* parent);
    void retranslate();
    void load();
    // The field's folder stored when the user changed it; false, after telling why, when it is
    // not a folder templates can go to.
    bool storeTemplateFolder();

    QLabel* m_title = nullptr;
    QLabel* m_cacheManagerLabel = nullptr;
    QCheckBox* m_notDelete = nullptr;
    QCheckBox* m_autoDelete = nullptr;
    CTNSpinBox* m_autoDeleteDays = nullptr;
    QLabel* m_daysLabel = nullptr;
    QLabel* m_cacheSizeTitle = nullptr;
    QLabel* m_cacheSize = nullptr;
    CTNIconPushBtn* m_deleteCache = nullptr;
    QLabel* m_codecLabel = nullptr;
    CTNCheckBox* m_encoding = nullptr;
    CTNCheckBox* m_decode = nullptr;
    QLabel* m_templateLabel = nullptr;
    QLineEdit* m_templatePath = nullptr;
    // What the field showed when the dialog opened.
    QString m_shownTemplateFolder;
    QPushButton* m_templateBrowse = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    QPointer<CTNEngineManager> m_editorBridge;
};
