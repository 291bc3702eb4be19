/*
 * Gathers the pointers through which the dialog's code reaches its widgets; forward declarations
 * suffice here, and a source that uses a widget includes its header. The pointers are null until
 * setupUi has run, which assigns each of them. They own nothing: the widgets belong to their Qt
 * parents, so the pointers are good only as long as the dialog's children live.
 */
#pragma once

class CTNExportDlgCoverLabel;
class QComboBox;
class QDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QWidget;

// The export dialog's widgets, named as the style sheet and the slots connected by name know them.
struct CTNExportDialogForm {
    // To be called once for a dialog, before anything reads the pointers and before slots are
    // connected by name.
    void setupUi(QDialog* dialog);

    QWidget* frame = nullptr;
    QLabel* label = nullptr;
    QFrame* line = nullptr;
    CTNExportDlgCoverLabel* label_export_cover = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* page_setting = nullptr;
    QLineEdit* lineEdit = nullptr;
    QLineEdit* lineEdit_Path = nullptr;
    QPushButton* btn_Browse = nullptr;
    QComboBox* comboBox_res = nullptr;
    QComboBox* comboBox_rate = nullptr;
    QComboBox* comboBox_fps = nullptr;
    QComboBox* comboBox_format = nullptr;
    QWidget* page_progress = nullptr;
    QLabel* label_fullName = nullptr;
    QLabel* label_info = nullptr;
    QLabel* label_failure = nullptr;
    QWidget* container_progress = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* label_remains_name = nullptr;
    QLabel* label_remains = nullptr;
    QLabel* label_pageTip = nullptr;
    QWidget* page_submitServer = nullptr;
    QLabel* label_2 = nullptr;
    // The object name has the same spelling, so a rename has to change both and whatever finds the
    // widget by name.
    QWidget* contianer_info = nullptr;
    QLabel* label_duration = nullptr;
    QLabel* label_size = nullptr;
    QPushButton* btn_Cancel = nullptr;
    QPushButton* btn_Export = nullptr;
    QPushButton* btn_closeDlg = nullptr;
    QPushButton* btn_open = nullptr;
    QPushButton* btn_exportCloud = nullptr;
};
