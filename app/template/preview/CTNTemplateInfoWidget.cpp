/*
 * Shows the details of the template last clicked and starts its filling. A click arrives through
 * the shared relay as JSON; on_templateClicked keeps the object and copies its fields into the
 * labels, the id and the ratios. on_applyClicked then checks that the package is still there, that
 * the user gives up any other template being filled, and which ratio to use, before it signals the
 * relay. The id in m_templateUuid ties these together: count updates and removals for another id
 * change nothing.
 */
#include "CTNTemplateInfoWidget.h"

#include "CTNMsgDialog.h"
#include "CTNReminderWidget.h"
#include "CTNTemplateRatioDialog.h"
#include "CTNTemplateWidgetManager.h"
#include "CTNTitlePushBtn.h"
#include "TNLocalTemplateInfo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QVBoxLayout>

CTNTemplateInfoWidget::CTNTemplateInfoWidget(QWidget* parent)
    : QFrame(parent)
{
    auto* titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("widget_title_0D0D0D"));
    titleBar->setFixedHeight(40);
    auto* titleRow = new QHBoxLayout(titleBar);
    titleRow->setContentsMargins(10, 0, 0, 0);
    auto* title = new QLabel(tr("TemplateInfo"), titleBar);
    title->setObjectName(QStringLiteral("label_12px_EDEDED"));
    titleRow->addWidget(title);
    titleRow->addStretch();

    auto* container = new QWidget(this);
    container->setObjectName(QStringLiteral("widget_container"));
    auto* containerColumn = new QVBoxLayout(container);
    containerColumn->setContentsMargins(0, 0, 0, 0);
    m_details = new QWidget(container);
    containerColumn->addWidget(m_details);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(11);
    const QString captions[] = { tr("TemplateName"), tr("TemplateDesc"), tr("FootageCount"), tr("TemplateAuthor") };
    // Addresses of the label fields, so that the loop can create the labels and set the fields in
    // one go. The order must match the captions above.
    QLabel** values[] = { &m_nameLabel, &m_descriptionLabel, &m_countLabel, &m_creatorLabel };
    for (int row = 0; row < 4; ++row) {
        auto* caption = new QLabel(captions[row], m_details);
        caption->setObjectName(QStringLiteral("label_12px_A0A0A0"));
        caption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        *values[row] = new QLabel(m_details);
        (*values[row])->setObjectName(QStringLiteral("label_12px"));
        (*values[row])->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        grid->addWidget(caption, row, 0);
        grid->addWidget(*values[row], row, 1, 1, 10);
    }
    // A long description wraps instead of widening the column.
    m_descriptionLabel->setWordWrap(true);

    m_applyButton = new CTNTitlePushBtn(m_details, QStringLiteral("#D4D4D4"), QStringLiteral("12px"));
    m_applyButton->setTitle(tr("TemplateApply"));
    m_applyButton->setObjectName(QStringLiteral("btn_purple"));
    m_applyButton->setFixedSize(120, 30);

    auto* detailsColumn = new QVBoxLayout(m_details);
    detailsColumn->setContentsMargins(20, 22, 0, 0);
    detailsColumn->setSpacing(20);
    detailsColumn->addLayout(grid);
    detailsColumn->addWidget(m_applyButton);
    detailsColumn->addStretch();
    // The details stay hidden until on_templateClicked has something to show in them.
    m_details->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(titleBar);
    column->addSpacing(1);
    column->addWidget(container);

    connect(m_applyButton, &QPushButton::clicked, this, &CTNTemplateInfoWidget::on_applyClicked);
    CTNTemplateWidgetManager* relay = CTNTemplateWidgetManager::instance();
    connect(relay, &CTNTemplateWidgetManager::signal_templateClicked, this, &CTNTemplateInfoWidget::on_templateClicked);
    connect(
        relay, &CTNTemplateWidgetManager::signal_updateClipCount, this, &CTNTemplateInfoWidget::on_footageCountChanged);
}

void CTNTemplateInfoWidget::on_templateClicked(QByteArray jsonArray)
{
    m_templateInfo = QJsonDocument::fromJson(jsonArray).object();
    // Another template's details never show under this one's name.
    const QJsonValue clicked = m_templateInfo.value(QStringLiteral("uuid"));
    // An object without a text "uuid" counts as another template. A repeated click on the one
    // shown skips the clearing, so a field its object leaves out keeps the value it had.
    if (!clicked.isString() || clicked.toString() != m_templateUuid) {
        for (QLabel* label : { m_nameLabel, m_descriptionLabel, m_countLabel, m_creatorLabel })
            label->clear();
        m_templateUuid.clear();
        m_supportedRatios.clear();
        m_defaultRatio.clear();
    }
    // Only a text value replaces what the label holds; a missing field or one of another type
    // leaves it alone, which means empty after the clearing above.
    const auto text = [this](const char* key, QLabel* label) {
        const QJsonValue value = m_templateInfo.value(QLatin1String(key));
        if (value.isString())
            label->setText(value.toString());
    };
    text("name", m_nameLabel);
    text("description", m_descriptionLabel);
    const QJsonValue count = m_templateInfo.value(QStringLiteral("footageCount"));
    // Qt reports JSON numbers as doubles, so this test accepts whole counts too.
    if (count.isDouble())
        m_countLabel->setText(QString::number(count.toInt()));
    text("creator", m_creatorLabel);
    const QJsonValue uuid = m_templateInfo.value(QStringLiteral("uuid"));
    if (uuid.isString())
        m_templateUuid = uuid.toString();
    const QJsonValue supported = m_templateInfo.value(QStringLiteral("supportedAspectRatio"));
    // The ratios come as one text parted by bars: "a|b" gives two entries, and a text without a
    // bar gives one.
    if (supported.isString())
        m_supportedRatios = supported.toString().split(QLatin1Char('|'));
    const QJsonValue defaultRatio = m_templateInfo.value(QStringLiteral("defaultAspectRatio"));
    if (defaultRatio.isString())
        m_defaultRatio = defaultRatio.toString();
    m_details->show();
}

// The empty id is turned away first, as it would otherwise equal the empty m_templateUuid of a
// panel that shows nothing. The object is emptied as well, so that getCurTemplateInfo no longer
// offers the removed template, for instance to a preview that arrives late. Labels and ratios may
// keep their old values: they are out of sight, and the next click on a template with an id
// differs from the cleared one and resets them.
void CTNTemplateInfoWidget::forgetTemplate(const QString& templateId)
{
    if (templateId.isEmpty() || templateId != m_templateUuid)
        return;
    m_details->hide();
    m_templateInfo = QJsonObject();
    m_templateUuid.clear();
}

void CTNTemplateInfoWidget::on_footageCountChanged(QString templateID, int footageCount)
{
    if (templateID == m_templateUuid)
        m_countLabel->setText(QString::number(footageCount));
}

bool CTNTemplateInfoWidget::userGivesUpFilling(QWidget* parent)
{
    CTNMsgDialog question(tr("Do you want to give up current editting?"),
        tr("the current editting will be deleted after clicking yes button"), parent, true, false);
    // The dialog lives on the stack, so closing it must not delete it.
    question.setAttribute(Qt::WA_DeleteOnClose, false);
    question.setFixedSize(380, 190);
    return question.exec() == QDialog::Accepted;
}

// With no ratio or just one supported there is nothing to ask, and the default is returned, which
// is empty when the template gave none. The caller treats any empty result as a reason not to
// apply.
QString CTNTemplateInfoWidget::chooseAspectRatio()
{
    if (m_supportedRatios.size() <= 1)
        return m_defaultRatio;
    CTNTemplateRatioDialog dialog(this);
    dialog.setRatios(m_defaultRatio, m_supportedRatios);
    dialog.setFixedSize(390, 200);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const int index = dialog.currentRatioIndex();
    // An index outside the list gives the same empty answer as a cancelled dialog.
    return index >= 0 && index < m_supportedRatios.size() ? m_supportedRatios.at(index) : QString();
}

void CTNTemplateInfoWidget::on_applyClicked()
{
    // This comes before the questions below, so the user is not asked about a template that can't
    // be opened.
    if (templatePackageIsGone(m_templateInfo)) {
        m_details->hide();
        showReminder(tr("This template has been deleted"), window());
        // The preview panel passes this to the page's on_removeItem; the page's templateRemoved
        // leads back to forgetTemplate.
        emit templatePackageGone(m_templateUuid);
        return;
    }
    const QString name = m_nameLabel->text().trimmed();
    CTNTemplateWidgetManager* relay = CTNTemplateWidgetManager::instance();
    // No question is asked when nothing is being filled or when the same template is applied
    // again.
    if (!relay->currentTemplateId.isEmpty() && relay->currentTemplateId != m_templateUuid && !userGivesUpFilling(this))
        return;
    const QString ratio = chooseAspectRatio();
    if (!ratio.isEmpty())
        emit relay->signal_templateApply(m_templateUuid, ratio, name, true);
}
