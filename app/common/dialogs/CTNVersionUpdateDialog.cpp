#include "CTNVersionUpdateDialog.h"

#include "TNAppVersion.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* makeTopAlignedLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFixedHeight(20);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setObjectName(QStringLiteral("label_12px"));
    return label;
}

} // namespace

CTNVersionUpdateDialog::CTNVersionUpdateDialog(QWidget* parent)
    : CTNBaseDialog(parent)
{
    initTitleBar();
    setTitle(tr("Version"));
    setButtonBarVisible(false);

    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(10, 10, 10, 10);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(0);
    auto* logo = new QLabel(content);
    logo->setFixedSize(60, 60);
    logo->setPixmap(QPixmap(QStringLiteral(":/res/images/common/start_logo.png"))
                        .scaledToWidth(60, Qt::SmoothTransformation));
    grid->addWidget(logo, 0, 0, 2, 1);
    auto* name = new QLabel(tr("Tarnelo Professional"), content);
    name->setFixedHeight(28);
    name->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    name->setObjectName(QStringLiteral("label_16px"));
    grid->addWidget(name, 0, 1);
    auto* versionRow = new QHBoxLayout;
    versionRow->setContentsMargins(0, 0, 0, 0);
    versionRow->addWidget(makeTopAlignedLabel(tr("current version") + QLatin1Char(':'), content));
    versionRow->addWidget(makeTopAlignedLabel(QLatin1String(kTarneloVersion), content));
    versionRow->addStretch();
    grid->addLayout(versionRow, 1, 1);
    column->addLayout(grid);

    auto* line = new QLabel(content);
    line->setObjectName(QStringLiteral("label_line"));
    // Across the content: the panel's shadow band leaves less than the dialog's width.
    line->setFixedHeight(1);
    column->addWidget(line);

    auto* check = new QPushButton(tr("check"), content);
    check->setFixedHeight(30);
    check->setObjectName(QStringLiteral("btn_check"));
    connect(check, &QPushButton::clicked, this, &CTNVersionUpdateDialog::onBtnClicked);
    column->addWidget(check);

    setContentWidget(content, 10);
    resize(360, 240);
}

void CTNVersionUpdateDialog::onBtnClicked() { }
