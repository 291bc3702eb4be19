#include "CTNStartWindowForm.h"

#include "CTNCloudDraftList.h"
#include "CTNIconPushBtn.h"
#include "CTNLabelIcon.h"
#include "CTNListWidgetHoverScrollbar.h"
#include "CTNStartToolBtn.h"
#include "TNObjectName_p.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

namespace {

QSpacerItem* gap(int width)
{
    return new QSpacerItem(width, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

QFrame* styledFrame(const char* name, QWidget* parent)
{
    QFrame* frame = named(new QFrame(parent), name);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

QFrame* verticalLine(const char* name, QWidget* parent)
{
    QFrame* line = named(new QFrame(parent), name);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setMinimumSize(1, 12);
    line->setMaximumSize(5, 12);
    line->setStyleSheet(QStringLiteral("color:rgb(214,214,214)"));
    return line;
}

QPushButton* fixedButton(const char* name, QWidget* parent, int width, int height)
{
    QPushButton* button = named(new QPushButton(parent), name);
    button->setFixedSize(width, height);
    return button;
}

void setupStartToolButton(CTNStartToolBtn* button, int width)
{
    button->setFixedSize(width, 110);
    button->setSizePolicy(QSizePolicy::Expanding, button->sizePolicy().verticalPolicy());
    button->setIconSize(QSize(40, 40));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(false);
    button->setLayoutDirection(Qt::LeftToRight);
}

} // namespace

void CTNStartWindowForm::setupUi(QMainWindow* window)
{
    if (window->objectName().isEmpty())
        window->setObjectName(QStringLiteral("CTNStartWindow"));
    window->resize(870, 598);
    window->setStyleSheet(QString());
    centralwidget = named(new QWidget(window), "centralwidget");
    auto* centralLayout = named(new QHBoxLayout(centralwidget), "horizontalLayout_9");
    centralLayout->setContentsMargins(0, 0, 0, 0);
    widget_shadow = named(new QWidget(centralwidget), "widget_shadow");
    auto* shadowLayout = named(new QHBoxLayout(widget_shadow), "horizontalLayout_8");
    shadowLayout->setSpacing(0);
    shadowLayout->setContentsMargins(2, 0, 0, 0);
    setupLeftColumn(widget_shadow);
    setupRightColumn(widget_shadow, shadowLayout);
    centralLayout->addWidget(widget_shadow);
    window->setCentralWidget(centralwidget);

    retranslateUi(window);
    stackedWidget->setCurrentIndex(0);
    QMetaObject::connectSlotsByName(window);
}

void CTNStartWindowForm::setupLeftColumn(QWidget* parent)
{
    widget_startLeft = named(new QWidget(parent), "widget_startLeft");
    widget_startLeft->setFixedWidth(220);
    widget_startLeft->setMinimumHeight(598);
    widget_startLeft->setMaximumHeight(610);
    auto* column = named(new QVBoxLayout(widget_startLeft), "verticalLayout_6");
    column->setSpacing(40);
    column->setContentsMargins(5, 5, 0, column->contentsMargins().bottom());

    frame_3 = styledFrame("frame_3", widget_startLeft);
    frame_3->setMinimumHeight(100);
    auto* frameColumn = named(new QVBoxLayout(frame_3), "verticalLayout_5");
    frameColumn->setSpacing(40);
    frameColumn->setContentsMargins(0, 0, 0, 0);
    closeLayout_mac = named(new QHBoxLayout, "closeLayout_mac");
    closeLayout_mac->setSpacing(0);
    closeLayout_mac->setContentsMargins(closeLayout_mac->contentsMargins().left(), 0, 0, 0);
    btn_transparent = fixedButton("btn_transparent", frame_3, 20, 20);
    btn_transparent->setFlat(true);
    closeLayout_mac->addWidget(btn_transparent);
    closeLayout_mac->addStretch();
    frameColumn->addLayout(closeLayout_mac);

    frame = styledFrame("frame", frame_3);
    frame->setFixedSize(200, 90);
    auto* grid = named(new QGridLayout(frame), "gridLayout_2");
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* logoRow = named(new QHBoxLayout, "horizontalLayout_10");
    logoRow->setSpacing(15);
    logoRow->setContentsMargins(5, 0, 0, 0);
    labelHomeLogo = named(new CTNLabelIcon(frame), "labelHomeLogo");
    labelHomeLogo->setFixedSize(60, 60);
    labelHomeLogo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    labelHomeLogo->setAlignment(Qt::AlignCenter);
    logoRow->addWidget(labelHomeLogo);
    auto* titleColumn = named(new QVBoxLayout, "verticalLayout_7");
    titleColumn->setContentsMargins(0, 20, 0, 20);
    labelHomeTitle = named(new QLabel(frame), "labelHomeTitle");
    labelHomeTitle->setMinimumHeight(25);
    QFont titleFont = labelHomeTitle->font();
    titleFont.setPointSize(12);
    titleFont.setWeight(75);
    labelHomeTitle->setFont(titleFont);
    labelHomeTitle->setTextFormat(Qt::PlainText);
    labelHomeTitleInfo = named(new QLabel(frame), "labelHomeTitleInfo");
    titleColumn->addWidget(labelHomeTitle);
    titleColumn->addWidget(labelHomeTitleInfo);
    logoRow->addLayout(titleColumn);
    grid->addLayout(logoRow, 0, 0);
    frameColumn->addWidget(frame);
    column->addWidget(frame_3);

    auto* pageButtons = named(new QVBoxLayout, "verticalLayout_4");
    pageButtons->setSpacing(0);
    pageButtons->setContentsMargins(5, 0, 0, 0);
    btn_local = fixedButton("btn_local", widget_startLeft, 200, 50);
    btn_local->setCheckable(true);
    btn_cloud = fixedButton("btn_cloud", widget_startLeft, 200, 50);
    btn_cloud->setCheckable(true);
    pageButtons->addWidget(btn_local);
    pageButtons->addWidget(btn_cloud);
    pageButtons->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    column->addLayout(pageButtons);
    static_cast<QHBoxLayout*>(parent->layout())->addWidget(widget_startLeft);
}

void CTNStartWindowForm::setupRightColumn(QWidget* parent, QHBoxLayout* row)
{
    auto* column = named(new QVBoxLayout, "verticalLayout_3");
    widget_2 = named(new QWidget(parent), "widget_2");
    auto* topColumn = named(new QVBoxLayout(widget_2), "verticalLayout");
    topColumn->setSpacing(20);
    topColumn->setContentsMargins(topColumn->contentsMargins().left(), 10, 0, 0);
    closeLayout_win = named(new QHBoxLayout, "closeLayout_win");
    closeLayout_win->setContentsMargins(0, 0, 15, 0);
    btn_transparent_2 = fixedButton("btn_transparent_2", widget_2, 20, 20);
    btn_transparent_2->setFlat(true);
    btn_transparent_2->setStyleSheet(QStringLiteral("background-color: transparent;"));
    closeLayout_win->addWidget(btn_transparent_2);
    topColumn->addLayout(closeLayout_win);
    auto* toolRow = named(new QHBoxLayout, "horizontalLayout_2");
    toolRow->setSpacing(30);
    toolRow->setContentsMargins(0, 0, 30, 0);
    toolRow->addStretch();
    btnSetting = named(new CTNIconPushBtn(widget_2), "btnSetting");
    btnSetting->setFlat(true);
    btnSetting->setFixedSize(16, 16);
    btnAccount = named(new CTNIconPushBtn(widget_2), "btnAccount");
    btnAccount->setFlat(true);
    btnAccount->setFixedSize(24, 24);
    toolRow->addWidget(btnSetting);
    toolRow->addWidget(btnAccount);
    topColumn->addLayout(toolRow);
    column->addWidget(widget_2);

    stackedWidget = named(new QStackedWidget(parent), "stackedWidget");
    page_local = named(new QWidget, "page_local");
    setupLocalPage();
    stackedWidget->addWidget(page_local);
    page_cloud = named(new QWidget, "page_cloud");
    setupCloudPage();
    stackedWidget->addWidget(page_cloud);
    page_clickLogin = named(new QWidget, "page_clickLogin");
    setupLoginPage();
    stackedWidget->addWidget(page_clickLogin);
    column->addWidget(stackedWidget);
    row->addLayout(column);
}

void CTNStartWindowForm::setupLocalPage()
{
    auto* grid = named(new QGridLayout(page_local), "gridLayout");
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* column = named(new QVBoxLayout, "verticalLayout_2");
    column->setSpacing(10);
    column->setContentsMargins(0, 17, 0, 0);

    auto* startRow = named(new QHBoxLayout, "horizontalLayout_3");
    startRow->setSpacing(0);
    startRow->setContentsMargins(0, startRow->contentsMargins().top(), 0, 10);
    startRow->addSpacerItem(gap(20));
    btnVideoNew = named(new CTNStartToolBtn(page_local), "btnVideoNew");
    setupStartToolButton(btnVideoNew, 340);
    startRow->addWidget(btnVideoNew);
    startRow->addSpacerItem(gap(10));
    btnTemplateNew = named(new CTNStartToolBtn(page_local), "btnTemplateNew");
    setupStartToolButton(btnTemplateNew, 220);
    startRow->addWidget(btnTemplateNew);
    startRow->addSpacerItem(gap(30));
    column->addLayout(startRow);

    auto* draftRow = named(new QHBoxLayout, "horizontalLayout_4");
    draftRow->setSpacing(0);
    draftRow->setContentsMargins(0, draftRow->contentsMargins().top(), 0, draftRow->contentsMargins().bottom());
    setupDraftBar(page_local, draftRow);
    column->addLayout(draftRow);

    frame_4 = styledFrame("frame_4", page_local);
    frame_4->setMinimumHeight(100);
    auto* frameRow = named(new QHBoxLayout(frame_4), "horizontalLayout_6");
    frameRow->setSpacing(0);
    frameRow->setContentsMargins(0, 0, 0, 0);
    auto* listRow = named(new QHBoxLayout, "horizontalLayout_7");
    listRow->setContentsMargins(0, 0, 0, 10);
    listRow->addSpacerItem(gap(15));
    listWidget_draft = named(new CTNListWidgetHoverScrollbar(frame_4), "listWidget_draft");
    listWidget_draft->setAutoScroll(false);
    listWidget_draft->setAutoScrollMargin(0);
    listWidget_draft->setViewMode(QListView::ListMode);
    listWidget_draft->setSelectionRectVisible(false);
    listRow->addWidget(listWidget_draft);
    listRow->addSpacerItem(gap(15));
    frameRow->addLayout(listRow);
    column->addWidget(frame_4);
    grid->addLayout(column, 0, 0);
}

void CTNStartWindowForm::setupDraftBar(QWidget* page, QHBoxLayout* row)
{
    row->addSpacerItem(gap(25));
    label_drafttext = named(new QLabel(page), "label_drafttext");
    label_draftsNum = named(new QLabel(page), "label_draftsNum");
    row->addWidget(label_drafttext);
    row->addWidget(label_draftsNum);
    row->addStretch();
    widget_btnStartContainer = named(new QWidget(page), "widget_btnStartContainer");
    auto* buttons = named(new QHBoxLayout(widget_btnStartContainer), "horizontalLayout_5");
    buttons->setSpacing(0);
    buttons->setContentsMargins(0, 0, 0, 0);
    btnSelect = named(new QPushButton(widget_btnStartContainer), "btnSelect");
    btnSelect->setCheckable(true);
    btnSelect->setMinimumWidth(70);
    line = verticalLine("line", widget_btnStartContainer);
    btnDel = fixedButton("btnDel", widget_btnStartContainer, 60, 26);
    btnDel->setEnabled(true);
    lineDelCanl = verticalLine("lineDelCanl", widget_btnStartContainer);
    btnCancel = fixedButton("btnCancel", widget_btnStartContainer, 60, 26);
    btnManage = fixedButton("btnManage", widget_btnStartContainer, 86, 26);
    for (QWidget* widget :
        std::initializer_list<QWidget*> { btnSelect, line, btnDel, lineDelCanl, btnCancel, btnManage })
        buttons->addWidget(widget);
    row->addWidget(widget_btnStartContainer);
    row->addSpacerItem(gap(39));
}

void CTNStartWindowForm::setupCloudPage()
{
    auto* column = named(new QVBoxLayout(page_cloud), "verticalLayout_cloud");
    column->setSpacing(10);
    column->setContentsMargins(0, 17, 0, 10);
    auto* bar = named(new QHBoxLayout, "horizontalLayout_cloudBar");
    bar->setSpacing(0);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addSpacerItem(gap(15));
    const auto pageButton = [this](const char* name, const char* countName, QHBoxLayout* row) {
        QPushButton* button = named(new QPushButton(page_cloud), name);
        button->setCheckable(true);
        button->setFlat(true);
        QLabel* count = named(new QLabel(page_cloud), countName);
        row->addWidget(button);
        row->addWidget(count);
        row->addSpacerItem(gap(14));
        return std::make_pair(button, count);
    };
    std::tie(btn_uploaded, label_uploadedNum) = pageButton("btn_uploaded", "label_uploadedNum", bar);
    std::tie(btn_downloading, label_downloadingNum) = pageButton("btn_downloading", "label_downloadingNum", bar);
    std::tie(btn_uploading, label_uploadingNum) = pageButton("btn_uploading", "label_uploadingNum", bar);
    btn_uploaded->setChecked(true);
    bar->addStretch();
    btn_cloudManager = fixedButton("btn_cloudManager", page_cloud, 70, 26);
    btn_cloudDel = fixedButton("btn_cloudDel", page_cloud, 60, 26);
    btn_cloudCancel = fixedButton("btn_cloudCancel", page_cloud, 60, 26);
    btn_cloudLoad = named(new QPushButton(page_cloud), "btn_cloudLoad");
    btn_cloudLoad->setMinimumSize(70, 26);
    for (QPushButton* button : { btn_cloudManager, btn_cloudDel, btn_cloudCancel, btn_cloudLoad }) {
        bar->addWidget(button);
        bar->addSpacerItem(gap(8));
    }
    bar->addSpacerItem(gap(15));
    column->addLayout(bar);

    stackedCloud = named(new QStackedWidget(page_cloud), "stackedCloud");
    listCloudProjectWidget = named(new CTNCloudDraftList(stackedCloud), "listCloudProjectWidget");
    const auto progressList = [this](const char* name) {
        QListWidget* list = named(new QListWidget(stackedCloud), name);
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setSpacing(6);
        return list;
    };
    listWidget_download = progressList("listWidget_download");
    listWidget_upload = progressList("listWidget_upload");
    page_cloudEmpty = named(new QWidget(stackedCloud), "page_cloudEmpty");
    label_cloudEmpty = named(new QLabel(page_cloudEmpty), "label_cloudEmpty");
    auto* emptyColumn = new QVBoxLayout(page_cloudEmpty);
    emptyColumn->addWidget(label_cloudEmpty, 0, Qt::AlignCenter);
    for (QWidget* page : std::initializer_list<QWidget*> {
             listCloudProjectWidget, listWidget_download, listWidget_upload, page_cloudEmpty })
        stackedCloud->addWidget(page);
    auto* listRow = new QHBoxLayout;
    listRow->setContentsMargins(5, 0, 15, 0);
    listRow->addWidget(stackedCloud);
    column->addLayout(listRow);
}

void CTNStartWindowForm::setupLoginPage()
{
    auto* column = named(new QVBoxLayout(page_clickLogin), "verticalLayout_clickLogin");
    column->addStretch();
    label_clickLogin = named(new QLabel(page_clickLogin), "label_clickLogin");
    column->addWidget(label_clickLogin, 0, Qt::AlignHCenter);
    btn_clickLogin = fixedButton("btn_clickLogin", page_clickLogin, 120, 32);
    column->addSpacerItem(new QSpacerItem(20, 12, QSizePolicy::Minimum, QSizePolicy::Fixed));
    column->addWidget(btn_clickLogin, 0, Qt::AlignHCenter);
    column->addStretch();
}

void CTNStartWindowForm::retranslateUi(QMainWindow* window)
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("CTNStartWindow", text); };
    window->setWindowTitle(tr("MainWindow"));
    labelHomeTitle->setText(tr("Tarnelo-PC"));
    labelHomeTitleInfo->setText(tr("Make editing easier"));
    btn_local->setText(tr("local draft"));
    btn_cloud->setText(tr("cloud draft"));
    btnVideoNew->setCaptionText(tr("Start"));
    btnTemplateNew->setCaptionText(tr("Template"));
    label_drafttext->setText(tr("Drafts"));
    // The count comes once the list is read (showDraftCount), a moment after the window shows.
    label_draftsNum->clear();
    btnSelect->setText(tr("allSelect"));
    btnDel->setText(tr("Delete"));
    btnCancel->setText(tr("Cancel"));
    btnManage->setText(tr("Manage"));
    btn_uploaded->setText(tr("Cloud drafts"));
    btn_downloading->setText(tr("Downloading"));
    btn_uploading->setText(tr("Uploading"));
    for (QLabel* count : { label_uploadedNum, label_downloadingNum, label_uploadingNum })
        count->setText(tr("(0)"));
    btn_cloudManager->setText(tr("Manage"));
    btn_cloudDel->setText(tr("Delete"));
    btn_cloudCancel->setText(tr("Cancel"));
    btn_cloudLoad->setText(tr("Refresh"));
    label_clickLogin->setText(tr("Log in to see your cloud drafts"));
    btn_clickLogin->setText(tr("Log in"));
}
