#include "CTNTemplateRatioDialog.h"

#include "CTNComboBox.h"
#include "TNDialogParts_p.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString trRatio(const char* text)
{
    return QCoreApplication::translate("CTNTemplateRatioDialog", text);
}

} // namespace

CTNTemplateRatioDialog::CTNTemplateRatioDialog(QWidget* parent)
    : CTNBaseDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* content = new QWidget(this);
    QVBoxLayout* column = addDialogHeading(content, trRatio("SelectTemplateRatio"), 15, 30);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(20, 0, 20, 0);
    row->setSpacing(10);
    auto* label = new QLabel(trRatio("TemplateRatio") + QLatin1Char(':'), content);
    // 51 px fits the short translated name; an untranslated one must not be cut.
    label->setMinimumWidth(51);
    label->setObjectName(QStringLiteral("label_12px_FFFFFF"));
    row->addWidget(label);
    m_ratioBox = makeDialogComboBox(content);
    row->addWidget(m_ratioBox);
    column->addLayout(row);
    column->addSpacing(30);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 20, 0);
    buttons->setSpacing(10);
    buttons->addStretch();
    QPushButton* ok = makeDialogButton(trRatio("ok"), "btn_ratio_ok", "#4848D8", content);
    buttons->addWidget(ok);
    buttons->addSpacing(8);
    QPushButton* cancel = makeDialogButton(trRatio("cancel"), "btn_ratio_cancel", "#4848D8", content);
    buttons->addWidget(cancel);
    column->addLayout(buttons);
    setContentWidget(content, 0);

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
