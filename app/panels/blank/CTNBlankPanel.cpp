/*
 * Lays out a title bar, a two-column form of five values and a button row, and keeps the values
 * current from two sources: the JSON given to setDraftSetting() and the engine manager's ratio
 * signal. The button runs a modal dialog seeded from the label texts. What it accepts goes through
 * setDraftSetting() first, then to the engine manager, and last out to listeners. Since the labels
 * are the storage, the getters return displayed text, so the import type comes back as translated
 * wording and not as a flag.
 */
#include "CTNBlankPanel.h"

#include "CTNDraftSettingDialog.h"
#include "CTNElidedLabel.h"
#include "CTNEngineManager.h"
#include "CTNSDKCommonInterface.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CTNBlankPanel::CTNBlankPanel(QWidget* parent)
    : QWidget(parent)
{
    // A plain QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    buildForm();
    // Connected after buildForm(), because the slot writes to a label that buildForm() creates.
    connect(CTNEngineManager::instance(), &CTNEngineManager::signal_defaultRatioChanged, this,
        &CTNBlankPanel::on_defaultRatioChanged);
}

void CTNBlankPanel::buildForm()
{
    auto* title = new QWidget(this);
    title->setObjectName(QStringLiteral("widget_title_0D0D0D"));
    title->setFixedHeight(39);
    auto* titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(10, 0, 0, 0);
    auto* titleLabel = new QLabel(tr("DraftSetting"), title);
    titleLabel->setObjectName(QStringLiteral("label_12px_EDEDED"));
    titleLayout->addWidget(titleLabel);
    titleLayout->addStretch();

    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("widget_container"));
    auto* containerLayout = new QVBoxLayout(container);
    containerLayout->setContentsMargins(10, 10, 10, 0);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(20);
    grid->setContentsMargins(0, 0, 0, 0);
    // The two arrays run in parallel, so index 3 pairs the HDR caption with m_hdrLabel. A new row
    // needs an entry in both and a higher loop bound.
    const QString keys[] = { tr("Name"), tr("Path"), tr("ImportType"), tr("HDR"), tr("DefaultRatio") };
    QLabel** values[] = { &m_nameLabel, &m_pathLabel, &m_importTypeLabel, &m_hdrLabel, &m_ratioLabel };
    for (int row = 0; row < 5; ++row) {
        auto* key = new QLabel(keys[row], container);
        key->setObjectName(QStringLiteral("label_12px_707070"));
        // The name and the path are cut with an ellipsis and the other values wrap, so that
        // none of them makes the panel wider or taller than the window's top row has on a small
        // screen; the labels keep the whole texts for those who read them.
        QLabel* value = nullptr;
        if (row < 2) {
            value = new CTNElidedLabel(QString(), container, row == 0 ? Qt::ElideRight : Qt::ElideMiddle);
            // Ignored drops the text's width hint, so a long path is cut to the column's width and
            // does not push it wider.
            value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        } else {
            value = new QLabel(container);
            value->setWordWrap(true);
        }
        value->setObjectName(QStringLiteral("label_12px_707070"));
        grid->addWidget(key, row, 0, Qt::AlignTop);
        grid->addWidget(value, row, 1);
        *values[row] = value;
    }
    containerLayout->addLayout(grid);
    containerLayout->addStretch();

    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("widget_bottonBtns"));
    buttons->setFixedHeight(48);
    auto* buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 10, 20, 10);
    buttonLayout->addStretch();
    m_btnCustom = new QPushButton(tr("Custom"), buttons);
    m_btnCustom->setObjectName(QStringLiteral("btn_draftCustom"));
    m_btnCustom->setFixedSize(90, 28);
    buttonLayout->addWidget(m_btnCustom);
    connect(m_btnCustom, &QPushButton::clicked, this, &CTNBlankPanel::on_customClicked);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addSpacing(1);
    layout->addWidget(container, 1);
    layout->addWidget(buttons);
}

// A "Path" key is not read here. A present key of another JSON type still overwrites its label:
// toString() then gives an empty text and toBool() gives false.
void CTNBlankPanel::setDraftSetting(const QJsonObject& json)
{
    m_pathLabel->setText(CTNSDKCommonInterface::getProjectsDir());
    if (json.contains(QLatin1String("ProjectName")))
        m_nameLabel->setText(json.value(QLatin1String("ProjectName")).toString());
    if (json.contains(QLatin1String("KeepOriginal")))
        showKeepOriginal(json.value(QLatin1String("KeepOriginal")).toBool());
    if (json.contains(QLatin1String("HDR")))
        m_hdrLabel->setText(json.value(QLatin1String("HDR")).toString());
    if (json.contains(QLatin1String("Ratio")))
        m_ratioLabel->setText(json.value(QLatin1String("Ratio")).toString());
}

// The flag itself is not kept, so importType() can answer with nothing but one of these two
// translated texts.
void CTNBlankPanel::showKeepOriginal(bool keepOriginal)
{
    m_importTypeLabel->setText(keepOriginal ? tr("KeepOriginal") : tr("CopyToDraft"));
}

void CTNBlankPanel::on_customClicked()
{
    CTNDraftSettingDialog dialog(this);
    dialog.setDraftSettings({ { QStringLiteral("ProjectName"), m_nameLabel->text() },
        { QStringLiteral("Path"), m_pathLabel->text() }, { QStringLiteral("ImportType"), m_importTypeLabel->text() },
        { QStringLiteral("HDR"), m_hdrLabel->text() }, { QStringLiteral("Ratio"), m_ratioLabel->text() } });
    if (dialog.exec() != QDialog::Accepted)
        return;
    QJsonObject settings = dialog.getDraftSettings();
    // A dialog offering no ratio answers an empty one, which names none to default to.
    const QString ratio = settings.value(QLatin1String("Ratio")).toString();
    // With the key gone, setDraftSetting() leaves the shown ratio alone and the emitted object
    // carries no ratio either.
    if (ratio.isEmpty())
        settings.remove(QLatin1String("Ratio"));
    setDraftSetting(settings);
    if (!ratio.isEmpty())
        CTNEngineManager::instance()->setDefaultRatio(ratio);
    // Read back after setDraftSetting() has refreshed the label, so listeners get the drafts
    // folder whatever path the dialog answered.
    settings.insert(QStringLiteral("Path"), m_pathLabel->text());
    emit draftSettingChanged(settings);
}

// Writes the label and does not call setDefaultRatio() again, so a change made in
// on_customClicked() cannot circle between panel and engine manager.
void CTNBlankPanel::on_defaultRatioChanged(QString ratio)
{
    m_ratioLabel->setText(ratio);
}

QString CTNBlankPanel::projectName() const
{
    return m_nameLabel->text();
}

QString CTNBlankPanel::projectPath() const
{
    return m_pathLabel->text();
}

QString CTNBlankPanel::importType() const
{
    return m_importTypeLabel->text();
}

QString CTNBlankPanel::hdrText() const
{
    return m_hdrLabel->text();
}

QString CTNBlankPanel::defaultRatio() const
{
    return m_ratioLabel->text();
}
