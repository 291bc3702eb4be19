/*
 * Lays out the frame that the browser's pages share and gives them helpers to fill it. The
 * constructor builds the strip and the sub-container through Ui; a derived page then puts its own
 * layouts into these two, by addStripButtons and addSubContainerStack or by hand. The virtual page
 * operations have answers here that do nothing or return nothing, so a page overrides just those
 * it supports.
 */
#include "CTNBasePagePanel.h"

#include "CTNIconItem.h"

#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

constexpr int kStripHeight = 40;
constexpr int kStripFontPixels = 12;
constexpr int kTileSpacing = 10;
constexpr int kScrollStep = 30;

} // namespace

// Holds pointers only: the widgets are children of the page and Qt deletes them with it, so
// deleting Ui frees none of them.
struct CTNBasePagePanel::Ui {
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* widget_navigation = nullptr;
    QWidget* widget_sub_container = nullptr;

    void setupUi(QFrame* page)
    {
        if (page->objectName().isEmpty())
            page->setObjectName(QStringLiteral("CTNBasePagePanel"));
        page->resize(400, 300);
        verticalLayout = new QVBoxLayout(page);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(0);
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        widget_navigation = new QWidget(page);
        widget_navigation->setObjectName(QStringLiteral("widget_navigation"));
        widget_navigation->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Equal minimum and maximum pin the strip's height, so the sub-container takes all the
        // rest: at the initial 400 by 300 it gets 260 pixels.
        widget_navigation->setMinimumSize(0, kStripHeight);
        widget_navigation->setMaximumSize(QWIDGETSIZE_MAX, kStripHeight);
        verticalLayout->addWidget(widget_navigation);
        widget_sub_container = new QWidget(page);
        widget_sub_container->setObjectName(QStringLiteral("widget_sub_container"));
        widget_sub_container->setStyleSheet(QString());
        verticalLayout->addWidget(widget_sub_container);
        retranslateUi(page);
        // This runs inside the base constructor, where the page's meta-object is still that of
        // CTNBasePagePanel. Slots of a derived page are not found by name here and need an
        // explicit connect.
        QMetaObject::connectSlotsByName(page);
    }

    static void retranslateUi(QFrame* page) { page->setWindowTitle(CTNBasePagePanel::tr("Frame")); }
};

CTNBasePagePanel::CTNBasePagePanel(QWidget* parent, int stripWidth)
    : QFrame(parent)
    , m_stripWidth(stripWidth)
    , ui(new Ui)
{
    ui->setupUi(this);
    QFont font = ui->widget_navigation->font();
    font.setPixelSize(kStripFontPixels);
    ui->widget_navigation->setFont(font);
}

CTNBasePagePanel::~CTNBasePagePanel()
{
    delete ui;
}

QWidget* CTNBasePagePanel::getNavigationWidget() const
{
    return ui->widget_navigation;
}

QWidget* CTNBasePagePanel::getSubContainer() const
{
    return ui->widget_sub_container;
}

void CTNBasePagePanel::initListView(QListView* view, QListView::ViewMode mode)
{
    view->setViewMode(mode);
    view->setFlow(QListView::LeftToRight);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setResizeMode(QListView::Adjust);
    view->setSpacing(kTileSpacing);
    view->setMovement(QListView::Static);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->verticalScrollBar()->setSingleStep(kScrollStep);
}

void CTNBasePagePanel::showPlayPosition(qint64, qint64)
{
}

int CTNBasePagePanel::getPageType()
{
    return 0;
}

QListWidget* CTNBasePagePanel::getCurrentListWidget()
{
    return nullptr;
}

QList<QListWidget*> CTNBasePagePanel::getListWidgets()
{
    return {};
}

void CTNBasePagePanel::acceptDragOverSubContainer(QDragEnterEvent* event)
{
    // The action must be set before accept(), which accepts whatever action the event holds. Both
    // the position and geometry() are in the page's coordinates: y = 20 lies on the strip and is
    // ignored, y = 60 is accepted.
    event->setDropAction(Qt::MoveAction);
    if (getSubContainer()->geometry().contains(event->pos()))
        event->accept();
    else
        event->ignore();
}

bool CTNBasePagePanel::showPlayPositionOnSelectedTile(QListWidget* grid, qint64 position, qint64 duration)
{
    QListWidgetItem* current = grid ? grid->currentItem() : nullptr;
    // A current item need not be selected, so both are asked; a null grid, an empty list or an
    // item with another kind of widget all end in false.
    auto* tile = current && current->isSelected() ? qobject_cast<CTNIconItem*>(grid->itemWidget(current)) : nullptr;
    if (!tile)
        return false;
    tile->showPreviewPosition(position, duration);
    return true;
}

QList<QPushButton*> CTNBasePagePanel::addStripButtons(
    const QStringList& texts, const QString& objectName, QButtonGroup* group)
{
    // A widget takes one layout, so a page calls this once and adds no other layout to the strip.
    auto* strip = new QHBoxLayout(getNavigationWidget());
    strip->setContentsMargins(0, 0, 0, 0);
    group->setExclusive(true);
    QList<QPushButton*> buttons;
    for (const QString& text : texts) {
        auto* button = new QPushButton(text, getNavigationWidget());
        button->setObjectName(objectName);
        button->setCheckable(true);
        button->setFixedSize(80, kStripHeight);
        group->addButton(button);
        strip->addWidget(button);
        buttons.append(button);
    }
    strip->addStretch();
    return buttons;
}

QStackedWidget* CTNBasePagePanel::addSubContainerStack()
{
    // As with the strip, the sub-container must have no layout yet.
    auto* containerLayout = new QHBoxLayout(getSubContainer());
    containerLayout->setContentsMargins(0, 0, 0, 0);
    auto* stack = new QStackedWidget(getSubContainer());
    containerLayout->addWidget(stack);
    return stack;
}
