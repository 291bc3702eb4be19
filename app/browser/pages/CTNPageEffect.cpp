#include "CTNPageEffect.h"

#include "CTNBrowserSignalStation.h"
#include "CTNEffectListWidget.h"
#include "CTNIconItem.h"
#include "CTNIconPushBtn.h"
#include "CTNListWidget.h"
#include "STNEffectInfo.h"
#include "TNMaterialPreview.h"
#include "TNTileLengths_p.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QWheelEvent>

namespace {

constexpr int kCategoryButtonWidth = 80;
constexpr int kCategoryButtonHeight = 40;
constexpr int kArrowWidth = 20;
constexpr int kBuiltinTransitions = 15;
const QSize kTransitionTile(90, 115);

const char* const kTransitionNames[] = { "Fade", "Turning", "Swap", "Stretch In", "Page Curl", "Lens Flare", "Star",
    "Dip To Black", "Dip To White", "Push To Right", "Push To Top", "Upper Left Into" };

} // namespace

CTNPageEffect::CTNPageEffect(const QList<int>& categories, int stripWidth, bool paging, QWidget* parent)
    : CTNBasePagePanel(parent, stripWidth)
    , m_categories(categories)
    , m_availableWidth(stripWidth)
{
    m_stack = addSubContainerStack();
    auto* strip = new QHBoxLayout(getNavigationWidget());
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    strip->setAlignment(Qt::AlignLeft);
    if (paging) {
        m_prevButton = makeArrow("prevButton", QStringLiteral(":/res/images/browser/prevPage.png"));
        connect(m_prevButton, &CTNIconPushBtn::clicked, this, &CTNPageEffect::on_btnLeftExtendClicked);
        m_prevButton->hide();
        strip->addWidget(m_prevButton);
        m_strip = new QListWidget(getNavigationWidget());
        m_strip->setObjectName(QStringLiteral("eff_list"));
        m_strip->setFixedHeight(kCategoryButtonHeight);
        m_strip->setViewMode(QListView::IconMode);
        m_strip->setFlow(QListView::LeftToRight);
        m_strip->setResizeMode(QListView::Fixed);
        m_strip->setMovement(QListView::Static);
        m_strip->setWrapping(false);
        m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The strip never asks for the width of all its buttons.
        m_strip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        m_strip->viewport()->installEventFilter(this);
        strip->addWidget(m_strip, 1);
        m_nextButton = makeArrow("nextButton", QStringLiteral(":/res/images/browser/nextPage.png"));
        connect(m_nextButton, &CTNIconPushBtn::clicked, this, &CTNPageEffect::on_btnRightExtendClicked);
        m_nextButton->setVisible(stripWidth < kCategoryButtonWidth * categories.size());
        strip->addWidget(m_nextButton);
    }
    m_buttonGroup = new QButtonGroup(this);
    m_buttonGroup->setExclusive(true);
    for (int category : categories) {
        QPushButton* button = makeCategoryButton(category);
        if (m_strip) {
            auto* item = new QListWidgetItem(m_strip);
            item->setSizeHint(QSize(kCategoryButtonWidth, kCategoryButtonHeight));
            m_strip->setItemWidget(item, button);
        } else {
            button->setParent(getNavigationWidget());
            strip->addWidget(button);
        }
        m_categoryButtons.append(button);
        QWidget* page = nullptr;
        if (category == kBuiltinTransitions) {
            m_commonGrid = new CTNListWidget(m_stack);
            m_commonGrid->setObjectName(QStringLiteral("listWidget_tscommon"));
            initListView(m_commonGrid, QListView::IconMode);
            connect(m_commonGrid, &QListWidget::itemClicked, this, &CTNPageEffect::on_itemClicked);
            m_grids.append(m_commonGrid);
            page = m_commonGrid;
        } else {
            // Sticker tiles show no names.
            auto* list = new CTNEffectListWidget(materialKey(category), m_stack, category != 19 && category != 20, false);
            m_grids.append(list->grid());
            page = list;
        }
        m_stack->addWidget(page);
        m_pages.append(page);
    }
    connect(m_buttonGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &CTNPageEffect::on_btnClicked);
    setAcceptDrops(true);
}

QPushButton* CTNPageEffect::makeCategoryButton(int category) const
{
    auto* button = new QPushButton(categoryName(category));
    button->setCheckable(true);
    button->setFixedSize(kCategoryButtonWidth, kCategoryButtonHeight);
    button->setObjectName(
        m_categories.size() == 1 ? QStringLiteral("btn_checkedonly") : QStringLiteral("btn_checkable"));
    if (category == kBuiltinTransitions)
        button->setProperty("obj", QStringLiteral("btn_tscommon"));
    m_buttonGroup->addButton(button);
    return button;
}

CTNIconPushBtn* CTNPageEffect::makeArrow(const char* name, const QString& picture)
{
    auto* arrow = new CTNIconPushBtn(getNavigationWidget());
    arrow->setObjectName(QString::fromLatin1(name));
    arrow->setFixedSize(kArrowWidth, kCategoryButtonHeight);
    arrow->setIconSize(QSize(kArrowWidth, kArrowWidth));
    arrow->setIconPixmap(QPixmap(picture));
    return arrow;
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

STNMaterialType CTNPageEffect::materialKey(int category)
{
    if (category >= 4 && category <= 14)
        return { 2, 2, category - 3 };
    static const QMap<int, STNMaterialType> keys {
        { 2, { 2, 1, 1 } },
        { 3, { 2, 1, 2 } },
        { 16, { 5, 1, -1 } },
        { 17, { 5, 2, -1 } },
        { 19, { 4, 1, -1 } },
        { 20, { 4, 2, -1 } },
    };
    return keys.value(category);
}

int CTNPageEffect::fittingButtons() const
{
    return (m_availableWidth + kCategoryButtonWidth - 1) / kCategoryButtonWidth - 1;
}

QString CTNPageEffect::transitionDisplayName(const QString& name)
{
    if (name == QLatin1String("Fade"))
        return tr("FadeInOut");
    for (const char* known : kTransitionNames)
        if (name == QLatin1String(known))
            return tr(known);
    return tr("None");
}

void CTNPageEffect::fillCommonTransitions()
{
    if (!m_commonGrid || m_commonGrid->count() > 0)
        return;
    for (const char* name : kTransitionNames) {
        STNAssetItemInfo record;
        record.type = ITEM_BUILTIN_TRANSITION;
        record.effectName = QString::fromLatin1(name);
        record.displayName = transitionDisplayName(record.effectName);
        record.duration = kTransitionTileLength;
        record.cover = QPixmap(QStringLiteral(":/res/images/browser/common transition/cover/%1.png").arg(record.effectName));
        CTNIconItem* tile = m_commonGrid->addIconItem(kTransitionTile, record, true, false);
        tile->setUsable(true);
        // The animated preview plays while the pointer is over the tile.
        STNEffectInfo preview;
        preview.coverPath = QStringLiteral(":/res/images/browser/common transition/preview/%1.webp").arg(record.effectName);
        tile->setEffectInfo(preview);
    }
}

void CTNPageEffect::on_itemClicked(QListWidgetItem* item)
{
    if (!m_commonGrid || !item)
        return;
    // The transition goes between the clip under the needle and the next one.
    if (auto* tile = qobject_cast<CTNIconItem*>(m_commonGrid->itemWidget(item)))
        previewMaterialAtNeedle(CTNBrowserSignalStation::getInstance(), tile, m_commonGrid);
}

void CTNPageEffect::selectFirstCategory()
{
    if (m_categoryButtons.isEmpty())
        return;
    m_categoryButtons.first()->setChecked(true);
    m_categoryButtons.first()->click();
}

void CTNPageEffect::on_btnRightExtendClicked()
{
    const int fit = fittingButtons();
    if (!m_strip || m_hiddenLeft >= lastIndex() || fit >= lastIndex())
        return;
    QAbstractButton* first = m_categoryButtons.takeFirst();
    m_stack->removeWidget(m_stack->widget(0));
    m_buttonGroup->removeButton(first);
    delete m_strip->takeItem(0);
    delete first;
    const int hiddenBefore = m_hiddenLeft++;
    m_prevButton->show();
    if (lastIndex() <= hiddenBefore + fit) {
        m_nextButton->hide();
        m_atEnd = true;
    }
    m_categoryButtons.first()->click();
}

void CTNPageEffect::on_btnLeftExtendClicked()
{
    if (!m_strip || m_hiddenLeft < 1)
        return;
    m_atEnd = m_categories.size() < fittingButtons() + m_hiddenLeft;
    const int index = m_hiddenLeft - 1;
    QPushButton* button = makeCategoryButton(m_categories.at(index));
    m_categoryButtons.prepend(button);
    m_stack->insertWidget(0, m_pages.at(index));
    auto* item = new QListWidgetItem;
    item->setSizeHint(QSize(kCategoryButtonWidth, kCategoryButtonHeight));
    m_strip->insertItem(0, item);
    m_strip->setItemWidget(item, button);
    --m_hiddenLeft;
    if (!m_atEnd)
        m_nextButton->show();
    if (m_hiddenLeft == 0)
        m_prevButton->hide();
    button->click();
}

bool CTNPageEffect::eventFilter(QObject* watched, QEvent* event)
{
    if (m_strip && watched == m_strip->viewport() && event->type() == QEvent::Wheel) {
        CTNIconPushBtn* arrow = static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? m_prevButton : m_nextButton;
        if (arrow->isVisible())
            arrow->click();
    }
    return CTNBasePagePanel::eventFilter(watched, event);
}

void CTNPageEffect::resizeEvent(QResizeEvent* event)
{
    CTNBasePagePanel::resizeEvent(event);
    if (!m_strip)
        return;
    m_availableWidth = getNavigationWidget()->width() - 2 * kArrowWidth;
    const int fit = fittingButtons();
    m_atEnd = lastIndex() < fit + m_hiddenLeft;
    m_nextButton->setVisible(fit != lastIndex() && !m_atEnd);
}

void CTNPageEffect::showPlayPosition(qint64 position, qint64 duration)
{
    showPlayPositionOnSelectedTile(getCurrentListWidget(), position, duration);
}

QListWidget* CTNPageEffect::getCurrentListWidget()
{
    if (auto* list = qobject_cast<CTNEffectListWidget*>(m_stack->currentWidget()))
        return list->grid();
    return qobject_cast<QListWidget*>(m_stack->currentWidget());
}

void CTNPageEffect::refreshCurrentCategory()
{
    if (m_stack->count() == 0)
        return;
    if (m_stack->currentWidget() == m_commonGrid)
        fillCommonTransitions();
    else if (auto* list = qobject_cast<CTNEffectListWidget*>(m_stack->currentWidget()))
        list->ensureLoaded();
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
    if (index < 0)
        return;
    m_stack->setCurrentIndex(index);
    if (button->property("obj").toString() == QLatin1String("btn_tscommon"))
        fillCommonTransitions();
    else if (auto* list = qobject_cast<CTNEffectListWidget*>(m_stack->currentWidget()))
        list->ensureLoaded();
}
