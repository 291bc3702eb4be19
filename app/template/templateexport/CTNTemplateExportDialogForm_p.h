#pragma once

class CTNExportDlgCoverLabel;
class CTNIconPushBtn;
class CVxLiveWindowWidget;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QWidget;

// The template export dialog's widgets, named as the style sheet and the slots connected by name
// know them. setupUi builds the tree and its texts; the labels the dialog fills start empty.
struct CTNTemplateExportDialogForm {
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QWidget* export_widget_shadow = nullptr;
    QLabel* label = nullptr;
    CTNIconPushBtn* btn_info = nullptr;
    QFrame* line = nullptr;
    QWidget* widget = nullptr;
    CVxLiveWindowWidget* liveWindow = nullptr;
    QWidget* widget_playerPrograss = nullptr;
    QLabel* label_4 = nullptr;
    QLabel* label_templateDuration = nullptr;
    QLabel* label_5 = nullptr;
    QLabel* label_clipCount = nullptr;
    QLabel* label_6 = nullptr;
    QWidget* widget_ratios = nullptr;
    QLabel* label_7 = nullptr;
    QLabel* label_resolution = nullptr;
    QLabel* label_2 = nullptr;
    QLabel* label_exportPath = nullptr;
    QFrame* line_4 = nullptr;
    QWidget* widget_2 = nullptr;
    QLabel* label_8 = nullptr;
    QLabel* label_9 = nullptr;
    QLineEdit* lineEdit_templateName = nullptr;
    QLineEdit* lineEdit_templateEnName = nullptr;
    QLabel* label_11 = nullptr;
    QLabel* label_10 = nullptr;
    QTextEdit* textEdit_templateDesc = nullptr;
    QTextEdit* textEdit_templateEnDesc = nullptr;
    QLabel* label_20 = nullptr;
    CTNExportDlgCoverLabel* label_cover = nullptr;
    QPushButton* btn_getTCover = nullptr;
    QPushButton* btn_importTCover = nullptr;
    QPushButton* btn_Cancel = nullptr;
    QPushButton* btn_Export = nullptr;
};
