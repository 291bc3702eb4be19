#include "CTNKeyFrameButton.h"

#include <QHash>
#include <QMouseEvent>

namespace {

// Each of the four pictures decoded once for all buttons; kept to the end of the process, past
// the application's own end.
const QIcon& iconAt(const QString& path)
{
    static auto* const icons = new QHash<QString, QIcon>;
    auto found = icons->find(path);
    if (found == icons->end())
        found = icons->insert(path, QIcon(path));
    return *found;
}

} // namespace

CTNKeyFrameButton::CTNKeyFrameButton(QWidget* parent)
    : QPushButton(parent)
{
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setIconSize(QSize(12, 12));
    showIcon();
}

CTNKeyFrameButton::~CTNKeyFrameButton() = default;

void CTNKeyFrameButton::setState(bool on)
{
    // The relay sets every button at each needle step, mostly to the state it shows already.
    if (on == m_state)
        return;
    m_state = on;
    showIcon();
}

QString CTNKeyFrameButton::iconPath() const
{
    if (m_hovered)
        return m_state ? QStringLiteral(":/res/images/clipEdit/keyframe_sub.png")
                       : QStringLiteral(":/res/images/clipEdit/keyframe_add.png");
    return m_state ? QStringLiteral(":/res/images/clipEdit/keyframe.png")
                   : QStringLiteral(":/res/images/clipEdit/keyframe_no.png");
}

void CTNKeyFrameButton::enterEvent(QEvent* event)
{
    // A disabled button offers nothing to click.
    m_hovered = isEnabled();
    showIcon();
    QPushButton::enterEvent(event);
}

void CTNKeyFrameButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    showIcon();
    QPushButton::leaveEvent(event);
}

void CTNKeyFrameButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled() && m_hovered) {
        m_hovered = false;
        showIcon();
    }
    QPushButton::changeEvent(event);
}

void CTNKeyFrameButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && isEnabled())
        emit signalAddKeyFrame(!m_state, m_paramId);
    QPushButton::mouseReleaseEvent(event);
}

void CTNKeyFrameButton::showIcon()
{
    // The relay sets every button at each needle step.
    const QString path = iconPath();
    if (path == m_shownIcon)
        return;
    m_shownIcon = path;
    setIcon(iconAt(path));
}
