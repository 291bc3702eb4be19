/*
 * Builds a column of one title row and four pressable rows, and turns the mouse events of those
 * rows into signals and highlights. The constructor makes the labels first and hands them to
 * addRow, which wraps them in a row widget; retranslate then fills in the wording. The rows are
 * plain widgets without a class of their own: this widget filters their events and tells them
 * apart by the row pointers it keeps.
 */
#include "CTNStartSettingWidget.h"

#include "TNAppVersion.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* namedLabel(const char* objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(objectName));
    return label;
}

QLabel* arrowLabel(const char* objectName, QWidget* parent)
{
    QLabel* label = namedLabel(objectName, parent);
    label->setFixedSize(10, 10);
    return label;
}

} // namespace

CTNStartSettingWidget::CTNStartSettingWidget(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("CTNStartSettingWidget"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(7);
    column->setContentsMargins(0, 0, 0, 10);

    auto* titleRow = new QWidget(this);
    titleRow->setObjectName(QStringLiteral("setting_titlewidget"));
    titleRow->setMinimumHeight(30);
    auto* titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setSpacing(16);
    titleLayout->setContentsMargins(20, 0, 0, 0);
    QLabel* icon = namedLabel("label_setting", titleRow);
    icon->setFixedSize(18, 18);
    m_title = namedLabel("label_2", titleRow);
    // At least the form's 24 pixels, and as wide as its text in the running language.
    m_title->setMinimumWidth(24);
    m_title->setFixedHeight(17);
    titleLayout->addWidget(icon);
    titleLayout->addWidget(m_title);
    titleLayout->addStretch();
    column->addWidget(titleRow);

    m_agreementText = namedLabel("label_AgreememtText", this);
    m_agreementRow = addRow("widget_Agreement", m_agreementText, arrowLabel("label_Agreement", this), 32);
    m_clauseText = namedLabel("label_clauseText", this);
    m_privateRow = addRow("widget_Private", m_clauseText, arrowLabel("label_Private", this), 32);
    m_versionText = namedLabel("label_versionText", this);
    m_version = namedLabel("label_version", this);
    m_versionRow = addRow("widget_Version", m_versionText, m_version, 32);
    m_globalSettingText = namedLabel("label_globalSetting", this);
    // No end label and no fixed height here, so this row can grow. The column needs 30 + 4 x 32 +
    // 4 x 7 + 10 = 196 of the 205 pixels, and the 9 left over can go only to the title row and
    // this one.
    m_globalSettingRow = addRow("widget_globalSetting", m_globalSettingText, nullptr, 0);
    m_globalSettingRow->setMinimumHeight(32);

    retranslate();
    // The filter sits on the rows alone. A plain text label ignores a press, which then goes on to
    // its parent row and reaches the filter there.
    for (QWidget* row : { m_agreementRow, m_privateRow, m_versionRow, m_globalSettingRow })
        row->installEventFilter(this);
    setFixedSize(227, 205);
    m_version->setText(QLatin1String(kTarneloVersion));
}

// Moves the labels into a new row: text at the left, end (if not null) pushed to the right by the
// stretch. A fixedHeight of 0 leaves the height open.
QWidget* CTNStartSettingWidget::addRow(const char* objectName, QLabel* text, QLabel* end, int fixedHeight)
{
    auto* row = new QWidget(this);
    row->setObjectName(QLatin1String(objectName));
    row->setMinimumWidth(24);
    if (fixedHeight > 0)
        row->setFixedHeight(fixedHeight);
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(0);
    layout->setContentsMargins(20, 0, 20, 0);
    text->setParent(row);
    layout->addWidget(text);
    layout->addStretch();
    if (end) {
        end->setParent(row);
        layout->addWidget(end);
    }
    // The cast holds because the constructor installs the vertical layout before its first call of
    // addRow.
    static_cast<QVBoxLayout*>(this->layout())->addWidget(row);
    return row;
}

void CTNStartSettingWidget::retranslate()
{
    setWindowTitle(tr("Frame"));
    m_title->setText(tr("setting"));
    m_agreementText->setText(tr("User Agreement"));
    m_clauseText->setText(tr("Private Clause"));
    m_versionText->setText(tr("Version"));
    m_globalSettingText->setText(tr("GlobalSetting"));
}

// Handled events are not consumed: the base class returns false, so the row still gets them.
bool CTNStartSettingWidget::eventFilter(QObject* watched, QEvent* event)
{
    auto* row = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    // Acts on the press of any mouse button. The second press of a double click arrives as another
    // event type and is not reported again.
    case QEvent::MouseButtonPress:
        if (row == m_privateRow)
            emit signalSettingArrowClick(ARROW_PRIVATE);
        else if (row == m_agreementRow)
            emit signalSettingArrowClick(ARROW_AGREEMENT);
        else if (row == m_globalSettingRow)
            emit signalSettingArrowClick(ARROW_GLOBALSETTING);
        break;
    case QEvent::Enter:
        // A sheet without a selector also applies to the row's child labels, so they take the same
        // background.
        row->setStyleSheet(QStringLiteral("background: #222429"));
        break;
    case QEvent::Leave:
        row->setStyleSheet(QStringLiteral("background: #1B1D21"));
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}
