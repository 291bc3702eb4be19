#include "CTNBaseDialog.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* makeBarButton(const QString& text, const char* objectName, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setFixedSize(96, 24);
    button->setObjectName(QLatin1String(objectName));
    return button;
}

} // namespace

CTNBaseDialog::CTNBaseDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);

    // The transparent band around the panel leaves room for its shadow.
    auto* outerLayout = new QVBoxLayout(this);
    outerLayout->setContentsMargins(20, 20, 20, 20);
    auto* shadowPanel = new QWidget(this);
    shadowPanel->setObjectName(QStringLiteral("widget_shadow"));
    auto* shadow = new QGraphicsDropShadowEffect(shadowPanel);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(QStringLiteral("#707070")));
    shadow->setBlurRadius(1.0);
    shadowPanel->setGraphicsEffect(shadow);
    outerLayout->addWidget(shadowPanel);

    m_frameLayout = new QVBoxLayout(shadowPanel);
    m_frameLayout->setContentsMargins(1, 1, 1, 0);
    m_frameLayout->setSpacing(0);
    auto* content = new QWidget(shadowPanel);
    m_contentLayout = new QHBoxLayout(content);
    m_contentLayout->setContentsMargins(10, 0, 10, 0);
    m_frameLayout->addWidget(content, 7);
}

void CTNBaseDialog::initTitleBar()
{
    m_titleLabel = new QLabel(QStringLiteral("title"), this);
    m_titleLabel->setFixedHeight(20);
    m_titleLabel->setObjectName(QStringLiteral("label_14px"));
    m_titleLabel->setAlignment(Qt::AlignCenter);

    QWidget* shadowPanel = m_frameLayout->parentWidget();
    m_titleBar = new QWidget(shadowPanel);
    m_titleBar->setObjectName(QStringLiteral("dialog_title"));
    m_titleBar->setFixedHeight(36);
    m_closeButton = new QPushButton(m_titleBar);
    m_closeButton->setFixedSize(26, 26);
    m_closeButton->setObjectName(QStringLiteral("btn_close"));
    m_closeButton->setIcon(QIcon(QStringLiteral(":/res/images/common/btn_close.png")));
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* titleLayout = new QHBoxLayout(m_titleBar);
    titleLayout->setContentsMargins(6, 0, 0, 0);
    titleLayout->addStretch();
    titleLayout->addWidget(m_closeButton);
    m_frameLayout->insertWidget(0, m_titleBar);

    m_buttonBar = new QWidget(shadowPanel);
    m_cancelButton = makeBarButton(tr("cancel"), "btn_cancel", m_buttonBar);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    m_okButton = makeBarButton(tr("ok"), "btn_ok", m_buttonBar);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttonLayout = new QHBoxLayout(m_buttonBar);
    buttonLayout->setContentsMargins(0, 0, 20, 15);
    buttonLayout->setSpacing(20);
    buttonLayout->addStretch();
    buttonLayout->addWidget(m_cancelButton);
    buttonLayout->addWidget(m_okButton);
    m_frameLayout->insertWidget(2, m_buttonBar);
}

void CTNBaseDialog::setTitle(const QString& title)
{
    if (!m_titleLabel)
        return;
    m_titleLabel->setText(title);
    // The style sheet's font, not the application's, draws the title.
    m_titleLabel->ensurePolished();
    const QRect bounds = m_titleLabel->fontMetrics().boundingRect(title);
    m_titleLabel->resize(bounds.width() + 20, bounds.height());
    centreTitle();
}

void CTNBaseDialog::setTitleObjectName(const QString& name)
{
    if (name.isEmpty() || !m_titleLabel)
        return;
    m_titleLabel->setObjectName(name);
}

void CTNBaseDialog::setButtonBarVisible(bool visible)
{
    if (!m_buttonBar)
        return;
    m_buttonBar->setVisible(visible);
}

void CTNBaseDialog::setCloseButtonVisible(bool visible)
{
    if (!m_closeButton)
        return;
    m_closeButton->setVisible(visible);
}

void CTNBaseDialog::setContentWidget(QWidget* widget, int margin)
{
    m_contentLayout->addWidget(widget);
    m_contentLayout->setContentsMargins(margin, 0, margin, 0);
}

void CTNBaseDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragOffset = event->globalPos() - pos();
    }
    QWidget::mousePressEvent(event);
}

void CTNBaseDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        move(event->globalPos() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void CTNBaseDialog::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void CTNBaseDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_titleLabel)
        centreTitle();
}

void CTNBaseDialog::centreTitle()
{
    // Before the first show the panel's layout has not yet placed the title bar.
    m_frameLayout->activate();
    const int x = (width() - m_titleLabel->width()) / 2;
    const int y = m_titleBar->y() + (m_titleBar->height() - m_titleLabel->height()) / 2 + 18;
    m_titleLabel->move(x, y);
}
