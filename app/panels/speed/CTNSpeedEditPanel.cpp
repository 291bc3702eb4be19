#include "CTNSpeedEditPanel.h"

#include "CTNClip.h"
#include "TNSelectedClipCopy.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QPushButton* tabButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setCheckable(true);
    button->setFlat(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumHeight(28);
    return button;
}

} // namespace

CTNSpeedEditPanel::CTNSpeedEditPanel(QWidget* parent)
    : CTNClipPagePanel(parent)
{
    setObjectName(QStringLiteral("CTNSpeedEditPanel"));
    setWindowTitle(tr("Frame"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tabs = new QWidget(this);
    tabs->setObjectName(QStringLiteral("widget_Tab"));
    tabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    tabs->setMaximumHeight(44);
    auto* tabLayout = new QHBoxLayout(tabs);
    tabLayout->setContentsMargins(20, 0, 20, 0);
    tabLayout->setSpacing(0);
    auto* tabButtons = new QWidget(tabs);
    tabButtons->setObjectName(QStringLiteral("subTabContains"));
    tabButtons->setMinimumHeight(28);
    auto* buttonLayout = new QHBoxLayout(tabButtons);
    buttonLayout->setSpacing(0);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    m_btnBaseSpeed = tabButton("btn_BaseSpeed", tr("BaseSpeed"), tabButtons);
    m_btnCurveSpeed = tabButton("btn_CurveSpeed", tr("CurveSpeed"), tabButtons);
    buttonLayout->addWidget(m_btnBaseSpeed);
    buttonLayout->addWidget(m_btnCurveSpeed);
    tabLayout->addWidget(tabButtons);
    layout->addWidget(tabs);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_pageBase = new QWidget;
    m_pageBase->setObjectName(QStringLiteral("page_base"));
    m_pageSpeed = new QWidget;
    m_pageSpeed->setObjectName(QStringLiteral("page_speed"));
    m_stack->addWidget(m_pageBase);
    m_stack->addWidget(m_pageSpeed);
    m_stack->setCurrentWidget(m_pageSpeed);
    layout->addWidget(m_stack, 1);
}

CTNSpeedEditPanel::~CTNSpeedEditPanel() = default;

void CTNSpeedEditPanel::buildPanel()
{
    m_tabs = new QButtonGroup(this);
    m_tabs->addButton(m_btnBaseSpeed);
    m_tabs->addButton(m_btnCurveSpeed);
    connect(m_tabs, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &CTNSpeedEditPanel::on_groupBtnClicked);
    m_btnBaseSpeed->click();
}

void CTNSpeedEditPanel::on_groupBtnClicked(QAbstractButton* btn)
{
    m_stack->setCurrentWidget(btn == m_btnBaseSpeed ? m_pageBase : m_pageSpeed);
    emit signalUpdateBottomWidget();
}

void CTNSpeedEditPanel::setClipInfo(const QPointer<CTNClip>& clip)
{
    m_clip = clip;
}

void CTNSpeedEditPanel::resetSpeed()
{
    beginEdit();
    if (CTNClip* clip = getSelectedModelClip())
        clip->changeSpeed(1.0f, true);
    emit signalSpeedChange();
    endEdit();
}

int CTNSpeedEditPanel::getPreferredHeight() const
{
    if (m_stack->currentWidget() == m_pageBase)
        return 260;
    return m_stack->currentWidget() == m_pageSpeed ? 490 : 500;
}

QWidget* CTNSpeedEditPanel::currentPage() const
{
    return m_stack->currentWidget();
}

bool CTNSpeedEditPanel::isCurvePage() const
{
    return m_stack->currentWidget() == m_pageSpeed;
}

void CTNSpeedEditPanel::showPage(QWidget* page)
{
    (page == m_pageBase ? m_btnBaseSpeed : m_btnCurveSpeed)->click();
}

void CTNSpeedEditPanel::takeSnapshot(STNCopyData* record) const
{
    getSelectedModelClipCopyData(record);
}
