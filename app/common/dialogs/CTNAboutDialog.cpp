#include "CTNAboutDialog.h"

#include "CTNLabelIcon.h"
#include "TNAppVersion.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

void addCentred(QVBoxLayout* column, QWidget* widget)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(widget);
    row->addStretch();
    column->addLayout(row);
}

QLabel* makeLabel(const QString& text, const char* objectName, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    return label;
}

} // namespace

CTNAboutDialog::CTNAboutDialog(QWidget* parent)
    : CTNBaseDialog(parent)
{
    initTitleBar();
    setTitle(tr("About"));
    setButtonBarVisible(false);

    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(0);
    column->setContentsMargins(10, 20, 10, 10);

    auto* logo = new CTNLabelIcon(content);
    logo->setFixedSize(84, 84);
    logo->setIconPixmap(QPixmap(QStringLiteral(":/res/images/common/aboutLogo.png")));
    addCentred(column, logo);
    column->addSpacing(10);
    m_productName = makeLabel(tr("Tarnelo-PC"), "label_16px", content);
    addCentred(column, m_productName);
    column->addSpacing(8);
    addCentred(column, makeLabel(tr("make montage easier"), "label_12px_A0A0A0", content));
    column->addSpacing(20);
    QLabel* line = makeLabel(QString(), "label_line", content);
    // Across the content: the panel's shadow band leaves less than the dialog's width.
    line->setFixedHeight(1);
    column->addWidget(line);
    column->addSpacing(18);
    QLabel* copyright = makeLabel(tr("Copyright (C) ZelVan. All rights reserved."), "label_10px_A0A0A0", content);
    copyright->setAlignment(Qt::AlignCenter);
    column->addWidget(copyright);

    // In no layout: placed beside the name on every paint.
    m_versionBadge = new QLabel(QStringLiteral("V") + QLatin1String(kTarneloVersion), content);
    m_versionBadge->setFixedHeight(20);
    m_versionBadge->setStyleSheet(QStringLiteral("background: #4848D8; color: #FFFFFF; border:0px solid red; "
                                                 "border-radius: 8px; padding-left: 12px; padding-right: 11px;"));
    m_versionBadge->adjustSize();

    setContentWidget(content, 10);
    resize(340, 310);
}

void CTNAboutDialog::paintEvent(QPaintEvent* event)
{
    // The name's place is known only once the layout has run; following it on every paint keeps
    // the badge beside it whatever moved it.
    const QRect name = m_productName->geometry();
    m_versionBadge->move(name.x() + name.width() + 5, name.y() + (name.height() - m_versionBadge->height()) / 2 + 2);
    CTNBaseDialog::paintEvent(event);
}
