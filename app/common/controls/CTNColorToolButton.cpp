#include "CTNColorToolButton.h"

#include "CTNColorDialog.h"
#include "CTNLabelIcon.h"
#include "CTNMenu.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidgetAction>

namespace {

const char* const kPaletteColors[] = {
    "#FFFFFF",
    "#CDCDCD",
    "#979797",
    "#989898",
    "#010101",
    "#F2CED2",
    "#EA9087",
    "#E46459",
    "#D33A47",
    "#882635",
    "#F5D9C4",
    "#EEB491",
    "#EB9258",
    "#E0733A",
    "#9C413C",
    "#FAF8C7",
    "#FCFDA0",
    "#F0D882",
    "#EFBA50",
    "#9F7543",
    "#EEC8DF",
    "#E29BBB",
    "#D66A94",
    "#BE3D78",
    "#832E4D",
    "#E7E3FB",
    "#C5C5FB",
    "#837FD4",
    "#6052C5",
    "#423A69",
    "#C0DAF1",
    "#9ABEF0",
    "#649DEE",
    "#4B85CE",
    "#394E7B",
    "#CCF4FE",
    "#90C2CD",
    "#6FBDC2",
    "#147E9E",
    "#465773",
    "#CDF5FC",
    "#92DEEB",
    "#6EC3D7",
    "#58A0B4",
    "#3A5D73",
    "#D9EFEA",
    "#AFD0C5",
    "#60AF99",
    "#4C8F7D",
    "#306048",
    "#E8E8CC",
    "#C5CB69",
    "#8E9B41",
    "#5A7838",
    "#46593C",
    "#D7D2CF",
    "#C67E74",
    "#9A535B",
    "#E6C09B",
    "#CC997A",
    "#E3D4A9",
    "#E4C573",
    "#C0AC6F",
    "#BFBE86",
    "#8E9778",
};
constexpr int kPaletteColumns = 10;

const QString& colorButtonStyle()
{
    static const QString style = QStringLiteral(
        "QToolButton{background: transparent;}QWidget#colorContainer{background:#27272A; border-radius: 2px;}"
        "QWidget#popContainer{background:#1B1B1C; border-radius: 2px; border: 1px solid #27272A;}"
        "QToolButton#btn_more{background: #3E3E3E; border-radius: 4px;}"
        "QToolButton#btn_more:hover{background: #2D2D2D;}");
    return style;
}

QString entryStyle(const QString& name, bool marked)
{
    return QStringLiteral("background: %1; border: 2px solid %2; border-radius: 2px;")
        .arg(name, marked ? QStringLiteral("#4848D8") : QStringLiteral("transparent"));
}

QWidget* colorContainer(QWidget* parent, QWidget* content, const QMargins& margins)
{
    auto* container = new QWidget(parent);
    container->setObjectName(QStringLiteral("colorContainer"));
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(margins);
    layout->addWidget(content);
    return container;
}

} // namespace

CTNColorToolButton::CTNColorToolButton(QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("ColorButton"));
    setPopupMode(QToolButton::InstantPopup);
    m_swatch = new QLabel(this);
    m_swatch->setStyleSheet(QStringLiteral("background:#FFFFFF;border-radius: 2px;"));
    auto* arrow = new CTNLabelIcon(this);
    arrow->setObjectName(QStringLiteral("labelArrow"));
    arrow->setFixedSize(13, 10);
    arrow->setIconPixmap(QPixmap(QStringLiteral(":/res/images/common/spinbox_arrow_down.png")));
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(colorContainer(this, m_swatch, QMargins(5, 3, 5, 3)));
    QWidget* arrowContainer = colorContainer(this, arrow, QMargins(0, 5, 0, 5));
    arrowContainer->setFixedWidth(14);
    layout->addWidget(arrowContainer);
    setStyleSheet(colorButtonStyle());
}

void CTNColorToolButton::initColorMenu()
{
    if (m_paletteBuilt)
        return;
    m_action = new QWidgetAction(this);
    m_menu = new CTNMenu(this);
    m_menu->setObjectName(QStringLiteral("color_menu"));
    m_menu->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    m_menu->setAttribute(Qt::WA_TranslucentBackground);
    m_grid = new QGridLayout;
    m_group = new QButtonGroup(this);
    m_container = new QWidget;
    m_container->setObjectName(QStringLiteral("popContainer"));
    int index = 0;
    for (const char* name : kPaletteColors) {
        auto* entry = new QToolButton(m_container);
        entry->setObjectName(QStringLiteral("btn_color"));
        entry->setToolButtonStyle(Qt::ToolButtonIconOnly);
        entry->setFixedSize(20, 20);
        entry->setStyleSheet(entryStyle(QLatin1String(name), index == 0));
        m_grid->addWidget(entry, index / kPaletteColumns, index % kPaletteColumns);
        m_group->addButton(entry);
        m_entryColors.insert(entry, QLatin1String(name));
        ++index;
    }
    m_moreButton = new QToolButton(m_container);
    m_moreButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_moreButton->setText(tr("More..."));
    m_moreButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_moreButton->setObjectName(QStringLiteral("btn_more"));
    m_grid->addWidget(m_moreButton, 6, 5, 1, 5);
    m_container->setLayout(m_grid);
    m_action->setDefaultWidget(m_container);
    m_menu->addAction(m_action);
    setMenu(m_menu);
    setStyleSheet(colorButtonStyle());
    connect(
        m_group, qOverload<QAbstractButton*>(&QButtonGroup::buttonClicked), this, &CTNColorToolButton::on_btnClicked);
    connect(m_moreButton, &QToolButton::clicked, this, &CTNColorToolButton::on_clicked);
    m_paletteBuilt = true;
    selectColorByName(m_color.name().toUpper());
    click();
}

void CTNColorToolButton::setColor(const QColor& color)
{
    m_color = color;
    paintSwatch();
    selectColorByName(color.name().toUpper());
}

void CTNColorToolButton::selectColorByName(const QString& name)
{
    for (auto entry = m_entryColors.cbegin(); entry != m_entryColors.cend(); ++entry) {
        if (entry.value() == name) {
            entry.key()->click();
            return;
        }
    }
    markEntries([](const QString&) { return false; });
}

void CTNColorToolButton::on_btnClicked(QAbstractButton* btn)
{
    const QString chosen = m_entryColors.value(btn);
    m_color = QColor(chosen);
    paintSwatch();
    markEntries([&](const QString& name) { return name == chosen; });
    emit signalColorChange(m_color);
}

void CTNColorToolButton::on_clicked()
{
    CTNColorDialog dialog(nullptr);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    connect(&dialog, &CTNColorDialog::currentColorChanged, this, &CTNColorToolButton::on_colorSelected);
    dialog.exec();
}

void CTNColorToolButton::on_colorSelected(QColor color)
{
    m_color = color;
    paintSwatch();
    const QString picked = color.name();
    markEntries([&](const QString& name) { return name.compare(picked, Qt::CaseInsensitive) == 0; });
    emit signalColorChange(m_color);
}

void CTNColorToolButton::paintSwatch()
{
    m_swatch->setStyleSheet(QStringLiteral("background-color:rgba(%1,%2,%3,%4);border-radius: 2px;")
                                .arg(m_color.red())
                                .arg(m_color.green())
                                .arg(m_color.blue())
                                .arg(m_color.alpha()));
}

void CTNColorToolButton::markEntries(const std::function<bool(const QString& name)>& marked)
{
    for (auto entry = m_entryColors.cbegin(); entry != m_entryColors.cend(); ++entry)
        qobject_cast<QWidget*>(entry.key())->setStyleSheet(entryStyle(entry.value(), marked(entry.value())));
}
