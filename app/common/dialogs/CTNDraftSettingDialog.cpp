#include "CTNDraftSettingDialog.h"

#include "CTNCheckBox.h"
#include "CTNComboBox.h"
#include "ITNDraftRatioNames.h"
#include "TNDialogParts_p.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* rowLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("label_12px_FFFFFF"));
    // 51 px fits the short translated names; an untranslated one must not be cut.
    label->ensurePolished();
    label->setMinimumWidth(qMax(51, label->sizeHint().width()));
    return label;
}

QLineEdit* settingField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setFixedHeight(28);
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    return field;
}

} // namespace

CTNDraftSettingDialog::CTNDraftSettingDialog(QWidget* parent)
    : CTNBaseDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* content = new QWidget(this);
    QVBoxLayout* column = addDialogHeading(content, tr("DraftSetting"), 20, 23);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(20, 0, 20, 0);
    grid->setVerticalSpacing(16);
    grid->setHorizontalSpacing(6);
    m_nameField = settingField(content);
    m_pathField = settingField(content);
    m_pathField->setReadOnly(true);
    m_copyToDraftBox = new CTNCheckBox(content);
    m_copyToDraftBox->setText(tr("CopyToDraft"));
    m_copyToDraftBox->setObjectName(QStringLiteral("checkBox_FFFFFF"));
    m_keepOriginalBox = new CTNCheckBox(content);
    m_keepOriginalBox->setText(tr("KeepOriginal"));
    m_keepOriginalBox->setObjectName(QStringLiteral("checkBox_FFFFFF"));
    m_keepOriginalBox->setChecked(true);
    auto* importRow = new QHBoxLayout;
    importRow->setSpacing(24);
    importRow->setContentsMargins(0, 0, 0, 0);
    importRow->addWidget(m_copyToDraftBox);
    importRow->addWidget(m_keepOriginalBox);
    importRow->addStretch();
    m_colorSpaceBox = makeDialogComboBox(content);
    m_colorSpaceBox->addItems(
        { tr("Standard SDR-Rec.709"), tr("HighDynamic HDR-Rec.2020 HLG"), tr("HighDynamic HDR-Rec.2020 PQ") });
    m_colorSpaceBox->setEnabled(false);
    m_ratioBox = makeDialogComboBox(content);
    if (const ITNDraftRatioNames* names = draftRatioNames())
        m_ratioBox->addItems(names->draftRatioNames());
    m_ratioBox->setEnabled(m_ratioBox->count() > 0);
    grid->addWidget(rowLabel(tr("Name"), content), 0, 0);
    grid->addWidget(m_nameField, 0, 1, 1, 4);
    grid->addWidget(rowLabel(tr("Path"), content), 1, 0);
    grid->addWidget(m_pathField, 1, 1, 1, 4);
    grid->addWidget(rowLabel(tr("ImportType"), content), 2, 0);
    grid->addLayout(importRow, 2, 1, 1, 4);
    grid->addWidget(rowLabel(tr("HDR"), content), 3, 0);
    grid->addWidget(m_colorSpaceBox, 3, 1, 1, 4);
    grid->addWidget(rowLabel(tr("DefaultRatio"), content), 4, 0);
    grid->addWidget(m_ratioBox, 4, 1, 1, 4);
    column->addLayout(grid);
    column->addSpacing(40);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    buttons->setContentsMargins(0, 0, 20, 0);
    buttons->addStretch();
    QPushButton* cancel = makeDialogButton(tr("btn_cancel"), "btn_draft_cancel", "#56565A", content);
    QPushButton* save = makeDialogButton(tr("btn_save"), "btn_draft_save", "#4848D8", content);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    column->addLayout(buttons);
    setContentWidget(content, 0);

    resize(390, 327);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_copyToDraftBox, &QCheckBox::clicked, this, &CTNDraftSettingDialog::on_checkBoxCliced);
    connect(m_keepOriginalBox, &QCheckBox::clicked, this, &CTNDraftSettingDialog::on_checkBoxCliced);
}

void CTNDraftSettingDialog::setDraftSettings(const QJsonObject& settings)
{
    if (settings.contains(QLatin1String("ProjectName")))
        m_nameField->setText(settings.value(QLatin1String("ProjectName")).toString());
    if (settings.contains(QLatin1String("Path"))) {
        m_pathField->setText(settings.value(QLatin1String("Path")).toString());
        m_pathField->setCursorPosition(0);
    }
    if (settings.contains(QLatin1String("ImportType"))) {
        const bool keepOriginal = settings.value(QLatin1String("ImportType")).toString() == tr("KeepOriginal");
        m_keepOriginalBox->setChecked(keepOriginal);
        m_copyToDraftBox->setChecked(!keepOriginal);
    }
    if (settings.contains(QLatin1String("HDR"))) {
        const int index = m_colorSpaceBox->findText(settings.value(QLatin1String("HDR")).toString());
        if (index >= 0)
            m_colorSpaceBox->setCurrentIndex(index);
    }
    if (settings.contains(QLatin1String("Ratio"))) {
        const QString ratio = settings.value(QLatin1String("Ratio")).toString();
        if (m_ratioBox->count() == 0)
            m_ratioBox->addItem(ratio);
        else
            m_ratioBox->setCurrentText(ratio);
    }
}

QJsonObject CTNDraftSettingDialog::getDraftSettings() const
{
    QJsonObject settings;
    settings.insert(QStringLiteral("ProjectName"), m_nameField->text());
    settings.insert(QStringLiteral("KeepOriginal"), !m_copyToDraftBox->isChecked());
    settings.insert(QStringLiteral("HDR"), m_colorSpaceBox->currentText());
    settings.insert(QStringLiteral("Ratio"), m_ratioBox->currentText());
    return settings;
}

void CTNDraftSettingDialog::on_checkBoxCliced()
{
    auto* clicked = qobject_cast<QCheckBox*>(sender());
    if (clicked == m_copyToDraftBox)
        m_keepOriginalBox->setChecked(!m_copyToDraftBox->isChecked());
    else if (clicked == m_keepOriginalBox)
        m_copyToDraftBox->setChecked(!m_keepOriginalBox->isChecked());
}
