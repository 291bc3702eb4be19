#pragma once

class CTNCloudDraftList;
class CTNIconPushBtn;
class CTNLabelIcon;
class CTNListWidgetHoverScrollbar;
class CTNStartToolBtn;
class QFrame;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QMainWindow;
class QPushButton;
class QStackedWidget;
class QWidget;

// The start window's widget tree: the names are what its logic, the connections by name and the
// style sheet address. setupUi builds it all in one pass, before any logic runs.
struct CTNStartWindowForm {
    void setupUi(QMainWindow* window);
    void retranslateUi(QMainWindow* window);

    QWidget* centralwidget = nullptr;
    QWidget* widget_shadow = nullptr;
    QWidget* widget_startLeft = nullptr;
    QFrame* frame_3 = nullptr;
    QHBoxLayout* closeLayout_mac = nullptr;
    QPushButton* btn_transparent = nullptr;
    QFrame* frame = nullptr;
    CTNLabelIcon* labelHomeLogo = nullptr;
    QLabel* labelHomeTitle = nullptr;
    QLabel* labelHomeTitleInfo = nullptr;
    QPushButton* btn_local = nullptr;
    QPushButton* btn_cloud = nullptr;
    QWidget* widget_2 = nullptr;
    QHBoxLayout* closeLayout_win = nullptr;
    QPushButton* btn_transparent_2 = nullptr;
    CTNIconPushBtn* btnSetting = nullptr;
    CTNIconPushBtn* btnAccount = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QWidget* page_local = nullptr;
    CTNStartToolBtn* btnVideoNew = nullptr;
    CTNStartToolBtn* btnTemplateNew = nullptr;
    QLabel* label_drafttext = nullptr;
    QLabel* label_draftsNum = nullptr;
    QWidget* widget_btnStartContainer = nullptr;
    QPushButton* btnSelect = nullptr;
    QFrame* line = nullptr;
    QPushButton* btnDel = nullptr;
    QFrame* lineDelCanl = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnManage = nullptr;
    QFrame* frame_4 = nullptr;
    CTNListWidgetHoverScrollbar* listWidget_draft = nullptr;
    QWidget* page_cloud = nullptr;
    // The cloud page: its three lists (the projects, the downloads, the server's jobs after an
    // upload), each with its count, and the empty page shown for an empty one.
    QPushButton* btn_uploaded = nullptr;
    QLabel* label_uploadedNum = nullptr;
    QPushButton* btn_downloading = nullptr;
    QLabel* label_downloadingNum = nullptr;
    QPushButton* btn_uploading = nullptr;
    QLabel* label_uploadingNum = nullptr;
    QPushButton* btn_cloudManager = nullptr;
    QPushButton* btn_cloudDel = nullptr;
    QPushButton* btn_cloudCancel = nullptr;
    QPushButton* btn_cloudLoad = nullptr;
    QStackedWidget* stackedCloud = nullptr;
    CTNCloudDraftList* listCloudProjectWidget = nullptr;
    QListWidget* listWidget_download = nullptr;
    QListWidget* listWidget_upload = nullptr;
    QWidget* page_cloudEmpty = nullptr;
    QLabel* label_cloudEmpty = nullptr;
    QWidget* page_clickLogin = nullptr;
    QLabel* label_clickLogin = nullptr;
    QPushButton* btn_clickLogin = nullptr;

private:
    void setupLeftColumn(QWidget* parent);
    void setupRightColumn(QWidget* parent, QHBoxLayout* row);
    void setupLocalPage();
    void setupDraftBar(QWidget* page, QHBoxLayout* row);
    void setupCloudPage();
    void setupLoginPage();
};
