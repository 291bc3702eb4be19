#include "CTNPageEffect.h"

#include "CTNListWidget.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

namespace {

constexpr int kCategoryButtonWidth = 80;
constexpr int kCategoryButtonHeight = 40;

} // namespace

CTNPageEffect::CTNPageEffect(const QList<int>& categories, int stripWidth, bool paging, QWidget* parent)
    : CTNBasePagePanel(parent, stripWidth)
{
    m_stack = addSubContainerStack();
    auto* strip = new QHBoxLayout(getNavigationWidget());
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    strip->setAlignment(Qt::AlignLeft);
    QListWidget* buttonStrip = nullptr;
    if (paging) {
        buttonStrip = new QListWidget(getNavigationWidget());
        buttonStrip->setObjectName(QStringLiteral("eff_list"));
        buttonStrip->setFixedHeight(kCategoryButtonHeight);
        buttonStrip->setViewMode(QListView::IconMode);
        buttonStrip->setFlow(QListView::LeftToRight);
        buttonStrip->setResizeMode(QListView::Fixed);
        buttonStrip->setMovement(QListView::Static);
        buttonStrip->setWrapping(false);
        buttonStrip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        buttonStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        strip->addWidget(buttonStrip);
    }
    m_buttonGroup = new QButtonGroup(this);
    m_buttonGroup->setExclusive(true);
    for (int category : categories) {
        auto* button = new QPushButton(categoryName(category));
        button->setCheckable(true);
        button->setFixedSize(kCategoryButtonWidth, kCategoryButtonHeight);
        button->setObjectName(
            categories.size() == 1 ? QStringLiteral("btn_checkedonly") : QStringLiteral("btn_checkable"));
        m_buttonGroup->addButton(button);
        if (buttonStrip) {
            auto* item = new QListWidgetItem(buttonStrip);
            item->setSizeHint(QSize(kCategoryButtonWidth, kCategoryButtonHeight));
            buttonStrip->setItemWidget(item, button);
        } else {
            button->setParent(getNavigationWidget());
            strip->addWidget(button);
        }
        m_categoryButtons.append(button);
        auto* grid = new CTNListWidget(m_stack);
        if (category == 15)
            grid->setObjectName(QStringLiteral("listWidget_tscommon"));
        initListView(grid, QListView::IconMode);
        m_stack->addWidget(grid);
        m_grids.append(grid);
    }
    connect(m_buttonGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &CTNPageEffect::on_btnClicked);
    setAcceptDrops(true);
}

QString CTNPageEffect::categoryName(int category)
{
    static const QMap<int, const char*> names {
        { 2, "LUT" },
        { 3, "Common" },
        { 4, "Basics" },
        { 5, "Atmosphere" },
        { 6, "Bling" },
        { 7, "Dynamic" },
        { 8, "Nature" },
        { 9, "Shadow" },
        { 10, "Retro" },
        { 11, "Split screen" },
        { 12, "Frame" },
        { 13, "Cartoon" },
        { 14, "Texture" },
        { 15, "TCommon" },
        { 16, "2D" },
        { 17, "3D" },
        { 19, "Common" },
        { 20, "Voiced" },
    };
    const char* name = names.value(category, nullptr);
    return name ? QCoreApplication::translate("CTNPageEffect", name) : QString();
}

void CTNPageEffect::selectFirstCategory()
{
    if (m_categoryButtons.isEmpty())
        return;
    m_categoryButtons.first()->setChecked(true);
    m_categoryButtons.first()->click();
}

void CTNPageEffect::showPlayPosition(qint64 position, qint64 duration)
{
    showPlayPositionOnSelectedTile(getCurrentListWidget(), position, duration);
}

QListWidget* CTNPageEffect::getCurrentListWidget()
{
    return qobject_cast<QListWidget*>(m_stack->currentWidget());
}

QList<QListWidget*> CTNPageEffect::getListWidgets()
{
    QList<QListWidget*> grids;
    for (CTNListWidget* grid : m_grids)
        grids.append(grid);
    return grids;
}

void CTNPageEffect::on_btnClicked(QAbstractButton* button)
{
    const int index = m_categoryButtons.indexOf(button);
    if (index >= 0)
        m_stack->setCurrentIndex(index);
}
