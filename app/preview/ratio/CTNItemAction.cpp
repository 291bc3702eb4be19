/*
 * Builds one fixed-size menu row and switches its two marks on and off. The constructor lays out
 * all the widgets once with both marks hidden; afterwards the setters only change visibility and
 * the matching flags, and setting a master goes through setExists so that flag and dot change
 * together.
 */
#include "CTNItemAction.h"

#include "CTNLabelIcon.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// A fixed-width box around the widgets, without margins.
QWidget* fixedBox(int width, const QList<QWidget*>& content, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setFixedWidth(width);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Adding a widget to the box's layout makes the box its parent, replacing the row passed at
    // creation.
    for (QWidget* widget : content)
        layout->addWidget(widget);
    return box;
}

CTNLabelIcon* markIcon(const QString& path, int side, QWidget* parent)
{
    auto* mark = new CTNLabelIcon(parent);
    mark->setFixedSize(side, side);
    mark->setIconPixmap(QPixmap(path));
    return mark;
}

} // namespace

CTNItemAction::CTNItemAction(const QString& text, const QString& iconPath, QWidget* parent)
    : QFrame(parent)
    , m_label(new QLabel(text, this))
    , m_icon(markIcon(iconPath, 16, this))
    , m_masterMark(markIcon(QStringLiteral(":/res/images/monitor/ratio_master.png"), 16, this))
    , m_existsMark(markIcon(QStringLiteral(":/res/images/monitor/ratio_exist.png"), 3, this))
{
    setFixedSize(110, 28);
    m_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setStyleSheet(QStringLiteral("color:#D4D4D4; font-size: 12px;"));
    m_masterMark->hide();
    m_existsMark->hide();

    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(8, 0, 5, 0);
    // Each mark sits in a box of its own width, so hiding it leaves the space taken and the text
    // does not shift between rows.
    row->addWidget(fixedBox(16, { m_masterMark }, this));
    row->addSpacing(5);
    // The icon takes 16 of the 48 pixels, which leaves 32 for the text.
    row->addWidget(fixedBox(48, { m_label, m_icon }, this));
    row->addSpacing(10);
    row->addWidget(fixedBox(3, { m_existsMark }, this));
}

void CTNItemAction::setExists(bool exists)
{
    m_exists = exists;
    m_existsMark->setVisible(exists);
}

void CTNItemAction::setMaster(bool master)
{
    m_isMaster = master;
    m_masterMark->setVisible(master);
    // Becoming master also turns the dot on, but losing the master mark leaves it on: after
    // setMaster(true) and setMaster(false), exists() is still true.
    if (master && !m_exists)
        setExists(true);
}
