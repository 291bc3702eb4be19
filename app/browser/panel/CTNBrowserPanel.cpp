#include "CTNBrowserPanel.h"

#include "CTNBaseItem.h"
#include "CTNClipData.h"
#include "CTNIconToolBtn.h"
#include "CTNListWidget.h"
#include "CTNMusicPreviewPanel.h"
#include "CTNPageAdjust.h"
#include "CTNPageAsset.h"
#include "CTNPageAudio.h"
#include "CTNPageCaption.h"
#include "CTNPageCaptionCompound.h"
#include "CTNPageEffect.h"
#include "CTNScrollArea.h"
#include "CTNTimeLineWidget.h"
#include "CTNTimeline.h"
#include "TNScrollArrows.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kColumnWidth = 120;
constexpr int kTabHeight = 44;
constexpr int kTabSpacing = 10;
// The effect page's many material lists are laid out after the click has been answered.
constexpr int kEffectPageDelayMs = 200;

struct STabPictures {
    const char* label;
    const char* picture;
};

// In the column's order; a tab's pictures are ":/res/images/browser/btn_<picture>[_checked].png".
const STabPictures kTabs[] = {
    { "Asset", "asset" },
    { "Audio", "audio_tab" },
    { "Caption", "caption" },
    { "CaptionTemplate", "captionmodel" },
    { "Sticker", "sticker" },
    { "Filter", "filter" },
    { "Effect", "effect" },
    { "Transition", "trans" },
    { "Adjust", "adjust" },
};

QPixmap tabPicture(const char* picture, bool checked)
{
    return QPixmap(QStringLiteral(":/res/images/browser/btn_%1%2.png")
                       .arg(QString::fromLatin1(picture), checked ? QStringLiteral("_checked") : QString()));
}

} // namespace

struct CTNBrowserPanel::Ui {
    QHBoxLayout* horizontalLayout = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    CTNScrollArea* scrollArea = nullptr;
    QWidget* widget_title = nullptr;
    QStackedWidget* stackedWidget = nullptr;

    void setupUi(QFrame* panel)
    {
        if (panel->objectName().isEmpty())
            panel->setObjectName(QStringLiteral("CTNBrowserPanel"));
        panel->resize(462, 356);
        panel->setStyleSheet(QString());
        horizontalLayout = new QHBoxLayout(panel);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(1);
        horizontalLayout->setContentsMargins(0, 0, 0, 0);
        verticalLayout = new QVBoxLayout;
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        scrollArea = new CTNScrollArea(panel);
        scrollArea->setObjectName(QStringLiteral("scrollArea"));
        scrollArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        scrollArea->setMinimumSize(kColumnWidth, 0);
        scrollArea->setMaximumSize(kColumnWidth, QWIDGETSIZE_MAX);
        scrollArea->setStyleSheet(QString());
        scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scrollArea->setWidgetResizable(true);
        widget_title = new QWidget;
        widget_title->setObjectName(QStringLiteral("widget_title"));
        widget_title->setGeometry(0, 0, kColumnWidth, 352);
        widget_title->setMinimumSize(kColumnWidth, 0);
        widget_title->setMaximumSize(kColumnWidth, QWIDGETSIZE_MAX);
        widget_title->setStyleSheet(QString());
        scrollArea->setWidget(widget_title);
        verticalLayout->addWidget(scrollArea, 8);
        horizontalLayout->addLayout(verticalLayout);
        stackedWidget = new QStackedWidget(panel);
        stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
        stackedWidget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        horizontalLayout->addWidget(stackedWidget);
        retranslateUi(panel);
        QMetaObject::connectSlotsByName(panel);
    }

    static void retranslateUi(QFrame* panel) { panel->setWindowTitle(CTNBrowserPanel::tr("Frame")); }
};

CTNBrowserPanel::CTNBrowserPanel(QWidget* parent)
    : CTNBasePanel(parent)
    , ui(new Ui)
{
    ui->setupUi(this);
    createTabButtons();
    tabButton(QStringLiteral("Asset"))->click();
    m_audioPage = new CTNPageAudio(ui->stackedWidget);
    tabOf(tabButton(QStringLiteral("Audio")))->page = m_audioPage;
    ui->stackedWidget->addWidget(m_audioPage);
    connectAudioMirroring();
    connect(ui->stackedWidget, &QStackedWidget::currentChanged, this, &CTNBrowserPanel::onCurrentTabChanged);
}

CTNBrowserPanel::~CTNBrowserPanel()
{
    delete ui;
}

void CTNBrowserPanel::createTabButtons()
{
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    auto* column = new QVBoxLayout(ui->widget_title);
    column->setSpacing(kTabSpacing);
    column->setContentsMargins(0, 0, 0, 0);
    for (const STabPictures& entry : kTabs) {
        STab tab;
        tab.label = QString::fromLatin1(entry.label);
        tab.button = createTabButton(tab.label, group);
        tab.button->setStateIcon(1, tabPicture(entry.picture, true));
        tab.button->setStateIcon(2, tabPicture(entry.picture, false));
        column->addWidget(tab.button, 0, Qt::AlignLeft);
        m_tabs.append(tab);
    }
    column->addStretch();
    connect(group, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this, &CTNBrowserPanel::on_btnClicked);
    ui->scrollArea->setObjectName(QStringLiteral("title_scrollArea"));
    ui->scrollArea->hoverAllowed = false;
    // In a short window the column scrolls a tab at a time by its arrows.
    new TNScrollArrows(ui->scrollArea, kTabHeight + kTabSpacing);
}

CTNIconToolBtn* CTNBrowserPanel::createTabButton(const QString& label, QButtonGroup* group)
{
    auto* button = new CTNIconToolBtn(ui->widget_title, false);
    button->setObjectName(QStringLiteral("browserPanelToolButton"));
    const QString text = tr(label.toLatin1().constData());
    button->setText(text);
    button->setToolTip(text);
    button->setFixedSize(ui->widget_title->width(), kTabHeight);
    button->setIconSize(QSize(24, 24));
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setStyleSheet(QStringLiteral("QPushButton{ margin: 0px; }"));
    group->addButton(button);
    return button;
}

void CTNBrowserPanel::setTimelineWidget(CTNTimeLineWidget* timeline)
{
    m_timelineWidget = timeline;
}

CTNTimeLineWidget* CTNBrowserPanel::timelineWidget() const
{
    return m_timelineWidget;
}

CTNIconToolBtn* CTNBrowserPanel::tabButton(const QString& label) const
{
    for (const STab& tab : m_tabs)
        if (tab.label == label)
            return tab.button;
    return nullptr;
}

CTNBrowserPanel::STab* CTNBrowserPanel::tabOf(const QAbstractButton* button)
{
    for (STab& tab : m_tabs)
        if (tab.button == button)
            return &tab;
    return nullptr;
}

void CTNBrowserPanel::on_btnClicked(QAbstractButton* btn)
{
    STab* tab = tabOf(btn);
    if (!tab)
        return;
    if (tab->label != QLatin1String("Audio") && m_audioPage)
        m_audioPage->previewPanel()->on_btn_preview_close_clicked();
    if (!tab->page) {
        createPage(*tab);
        return;
    }
    showPage(tab->page);
    if (auto* effects = qobject_cast<CTNPageEffect*>(tab->page))
        effects->refreshCurrentCategory();
    else if (tab->page == m_captionPage)
        m_captionPage->loadMaterials();
    else if (tab->page == m_captionCompoundPage)
        m_captionCompoundPage->loadMaterials();
}

void CTNBrowserPanel::createPage(STab& tab)
{
    const QString& label = tab.label;
    QWidget* stack = ui->stackedWidget;
    if (label == QLatin1String("Asset")) {
        m_assetPage = new CTNPageAsset(0, stack);
        m_navigationWidth = m_assetPage->getNavigationWidget()->width();
        tab.page = m_assetPage;
    } else if (label == QLatin1String("Caption")) {
        m_captionPage = new CTNPageCaption(stack);
        m_captionPage->clickFirstTab();
        tab.page = m_captionPage;
    } else if (label == QLatin1String("CaptionTemplate")) {
        m_captionCompoundPage = new CTNPageCaptionCompound(stack);
        m_captionCompoundPage->loadMaterials();
        tab.page = m_captionCompoundPage;
    } else if (label == QLatin1String("Adjust")) {
        m_adjustPage = new CTNPageAdjust(stack);
        tab.page = m_adjustPage;
    } else {
        static const QMap<QString, QPair<QList<int>, bool>> categories {
            { QStringLiteral("Sticker"), { { 19, 20 }, false } },
            { QStringLiteral("Effect"), { { 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 }, true } },
            { QStringLiteral("Transition"), { { 15, 16, 17 }, false } },
            { QStringLiteral("Filter"), { { 2, 3 }, false } },
        };
        if (!categories.contains(label))
            return;
        const QPair<QList<int>, bool> shape = categories.value(label);
        auto* page = new CTNPageEffect(shape.first, m_navigationWidth, shape.second, stack);
        page->selectFirstCategory();
        m_effectPages.append(page);
        tab.page = page;
        if (label == QLatin1String("Effect")) {
            page->hide();
            QTimer::singleShot(kEffectPageDelayMs, page, [this, page, button = tab.button] {
                ui->stackedWidget->addWidget(page);
                // Another tab clicked meanwhile keeps its page.
                if (button->isChecked())
                    showPage(page);
            });
            return;
        }
    }
    ui->stackedWidget->addWidget(tab.page);
    showPage(tab.page);
}

void CTNBrowserPanel::showPage(CTNBasePagePanel* page)
{
    // The effect page joins the stack only once its delay has passed.
    if (ui->stackedWidget->indexOf(page) >= 0)
        ui->stackedWidget->setCurrentWidget(page);
}

void CTNBrowserPanel::onCurrentTabChanged(int)
{
    clearCurrentPageSelection();
    emit browserTabChanged();
}

CTNBasePagePanel* CTNBrowserPanel::currentPage() const
{
    auto* page = qobject_cast<CTNBasePagePanel*>(ui->stackedWidget->currentWidget());
    return page == m_adjustPage ? nullptr : page;
}

CTNMusicPreviewPanel* CTNBrowserPanel::musicPreviewPanel() const
{
    return m_audioPage ? m_audioPage->previewPanel() : nullptr;
}

void CTNBrowserPanel::clearCurrentPageSelection()
{
    auto* page = qobject_cast<CTNBasePagePanel*>(ui->stackedWidget->currentWidget());
    if (!page)
        return;
    QList<QListWidget*> lists = page->getListWidgets();
    if (QListWidget* current = page->getCurrentListWidget())
        lists.append(current);
    if (page == m_captionPage)
        m_captionPage->deselectDefaultCaption();
    for (QListWidget* list : lists) {
        for (int row = 0; row < list->count(); ++row)
            if (auto* tile = qobject_cast<CTNBaseItem*>(list->itemWidget(list->item(row))))
                tile->setSelected(false, false);
        list->clearSelection();
    }
}

void CTNBrowserPanel::on_ClipClickedbyTimeline(CTNClipData* clipData)
{
    if (!clipData)
        return;
    if (clipData->isTransition())
        tabButton(QStringLiteral("Transition"))->click();
    clearCurrentPageSelection();
}

void CTNBrowserPanel::on_AssetRefCountChanged(const QStringList& pathList, bool isAdd)
{
    if (m_assetPage)
        m_assetPage->updateAssetRefCount(pathList, isAdd);
}

void CTNBrowserPanel::on_ClearAssetRef()
{
    if (m_assetPage)
        m_assetPage->resetAssetRefCount();
}

CTNListWidget* CTNBrowserPanel::currentMediaList() const
{
    CTNBasePagePanel* page = currentPage();
    if (!page || (page != m_assetPage && page != m_audioPage))
        return nullptr;
    return qobject_cast<CTNListWidget*>(page->getCurrentListWidget());
}

void CTNBrowserPanel::on_ClearMultiAssetSelected()
{
    if (CTNListWidget* list = currentMediaList()) {
        list->clearMultiSelection(false);
        list->clearSelectedItemWidget();
    }
}

void CTNBrowserPanel::selectAllItems()
{
    if (currentPage() == m_assetPage)
        m_assetPage->selectAll();
    else if (currentPage() == m_audioPage)
        m_audioPage->selectAll();
}

void CTNBrowserPanel::setMultiSelectKey(bool held)
{
    if (CTNListWidget* list = currentMediaList())
        list->setMultiSelectMode(held);
}

void CTNBrowserPanel::showPreviewProgress(qint64 position, qint64 duration)
{
    if (CTNBasePagePanel* page = currentPage())
        page->showPlayPosition(position, duration);
}

bool CTNBrowserPanel::isOverCurrentList(const QPoint& globalPos) const
{
    CTNBasePagePanel* page = currentPage();
    QListWidget* list = page ? page->getCurrentListWidget() : nullptr;
    if (!list || !list->isVisible())
        return false;
    const QPoint inList = list->viewport()->mapFromGlobal(globalPos);
    return list->viewport()->rect().contains(inList) && list->itemAt(inList) != nullptr;
}

bool CTNBrowserPanel::deleteSelectedItems()
{
    CTNListWidget* list = currentMediaList();
    if (!list || (list->selectedItems().isEmpty() && !list->hasMultiSelection()))
        return false;
    list->triggerFirstItemAction();
    return true;
}

void CTNBrowserPanel::importMedia()
{
    m_assetPage->on_assetImport();
    tabButton(QStringLiteral("Asset"))->click();
}

void CTNBrowserPanel::connectAudioMirroring()
{
    connect(m_audioPage, &CTNPageAudio::importAudioItem, this, [this](const QString& path) {
        if (m_assetPage->containsAsset(path))
            m_assetPage->refreshAssetItem(path);
        else
            m_assetPage->addAssetItem(path, false);
    });
    connect(m_audioPage, &CTNPageAudio::deleteAudioItem, this, [this](const QString& path) {
        if (m_assetPage->containsAsset(path))
            m_assetPage->removeAssetItem(path);
    });
    connect(m_assetPage, &CTNPageAsset::importAudioItem, this, [this](const QString& path) {
        if (m_audioPage->containsAudio(path))
            m_audioPage->refreshAudioItem(path);
        else
            m_audioPage->addAudioItem(path, false);
    });
    connect(m_assetPage, &CTNPageAsset::deleteAudioItem, this, [this](const QString& path) {
        if (m_audioPage->containsAudio(path))
            m_audioPage->removeAudioItem(path);
    });
}
