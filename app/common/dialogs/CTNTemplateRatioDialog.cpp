#include "CTNTemplateRatioDialog.h"

#include "CTNComboBox.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString trRatio(const char* text)
{
    return QCoreApplication::translate("CTNTemplateRatioDialog", text);
}

QPushButton* ratioDialogButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFixedSize(80, 30);
    button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    button->setStyleSheet(QStringLiteral("background: #4848D8; border: 0px; border-radius: 4px; color: #EDEDED;"));
    return button;
}

} // namespace

CTNTemplateRatioDialog::CTNTemplateRatioDialog(QWidget* parent)
    : CTNBaseDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(0);
    column->setContentsMargins(0, 7, 0, 15);
    auto* title = new QLabel(trRatio("SelectTemplateRatio"), content);
    title->setObjectName(QStringLiteral("label_12px_FFFFFF"));
    title->setAlignment(Qt::AlignCenter);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(title);
    column->addSpacing(8);
    auto* separator = new QLabel(content);
    separator->setFixedHeight(1);
    separator->setStyleSheet(QStringLiteral("background: #262626;"));
    column->addWidget(separator);
    column->addSpacing(30);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(20, 0, 20, 0);
    row->setSpacing(10);
    auto* label = new QLabel(trRatio("TemplateRatio") + QLatin1Char(':'), content);
    label->setFixedWidth(51);
    label->setObjectName(QStringLiteral("label_12px_FFFFFF"));
    row->addWidget(label);
    m_ratioBox = new CTNComboBox(content);
    m_ratioBox->setObjectName(QStringLiteral("common_comboBox"));
    m_ratioBox->setFixedHeight(28);
    m_ratioBox->setView(new QListView(m_ratioBox));
    row->addWidget(m_ratioBox);
    column->addLayout(row);
    column->addSpacing(30);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 20, 0);
    buttons->setSpacing(10);
    buttons->addStretch();
    QPushButton* ok = ratioDialogButton(trRatio("ok"), content);
    ok->setObjectName(QStringLiteral("btn_ratio_ok"));
    buttons->addWidget(ok);
    buttons->addSpacing(8);
    QPushButton* cancel = ratioDialogButton(trRatio("cancel"), content);
    cancel->setObjectName(QStringLiteral("btn_ratio_cancel"));
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    setContentWidget(content, 0);

    title->setFocus();
    resize(390, 200);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CTNTemplateRatioDialog::setRatios(const QString& defaultRatio, const QStringList& ratios)
{
    if (ratios.size() < 2)
        return;
    int defaultIndex = -1;
    for (const QString& ratio : ratios) {
        if (defaultIndex < 0 && ratio == defaultRatio) {
            defaultIndex = m_ratioBox->count();
            m_ratioBox->addItem(ratio + QLatin1Char('(') + trRatio("defaultRatio") + QLatin1Char(')'));
            continue;
        }
        m_ratioBox->addItem(ratio);
    }
    m_ratioBox->setCurrentIndex(defaultIndex < 0 ? 0 : defaultIndex);
}

int CTNTemplateRatioDialog::currentRatioIndex() const
{
    return m_ratioBox->currentIndex();
}
