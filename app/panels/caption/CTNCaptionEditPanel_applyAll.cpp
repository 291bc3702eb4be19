// The caption panel's copy of its caption's style to the other captions bound to the same clip.
#include "CTNCaptionEditPanel.h"

#include "CTNCheckBox.h"
#include "CTNEngineManager.h"
#include "CTNTimeline.h"
#include "TNSelectedClipCopy.h"

namespace {

// Copies the style of one caption onto the other captions bound to the same clip and keeps the
// styles they had. A caption carries its choice as an attachment reading "true" or "false":
// refreshApplyAll shows it in the check box, and the box's slot writes it back. Ticking the box
// copies at once as a step of its own, while spreadWhenOn lets another edit take the copy along in
// its step.
const QString kCaptionApplyAllKey = QStringLiteral("isAllApply");

} // namespace

bool CTNCaptionEditPanel::isBoundToClip() const
{
    return m_caption && !m_caption->getClipTag().isEmpty();
}

bool CTNCaptionEditPanel::isApplyAll() const
{
    return isBoundToClip() && m_caption->getAttachment(kCaptionApplyAllKey) == QLatin1String("true");
}

void CTNCaptionEditPanel::refreshApplyAll()
{
    m_widgetApplyAll->setVisible(isBoundToClip());
    // A bound caption without a stored choice starts with the copy switched on; an unbound one
    // gets no attachment here.
    if (isBoundToClip() && m_caption->getAttachment(kCaptionApplyAllKey).isEmpty())
        m_caption->setAttachment(kCaptionApplyAllKey, QStringLiteral("true"));
    const QString value = m_caption->getAttachment(kCaptionApplyAllKey);
    if (value == QLatin1String("true") || value == QLatin1String("false"))
        m_checkApplyAll->setChecked(value == QLatin1String("true"));
}

void CTNCaptionEditPanel::spreadToBoundCaptions()
{
    if (!isCaptionValid() || !isApplyAll())
        return;
    const QSharedPointer<CTNTimeline> timeline = CTNEngineManager::instance()->getMainTimeline();
    const TNClipLocation location = m_caption->getClipTagInfo();
    CTNClip* clip = timeline ? CTNEngineManager::getClipByLocation(
                        timeline.data(), location.clipIndex, location.trackIndex, location.trackType)
                             : nullptr;
    if (!clip)
        return;
    // Cleared only once the clip is found, so an early return leaves the earlier styles in place.
    m_oldStyles.clear();
    m_currentStyle = captionPropertyOf(*m_caption);
    // A family with a bracketed suffix names the font its part before the bracket does.
    if (m_currentStyle.fontFamily.contains(QLatin1Char('[')))
        m_currentStyle.fontFamily = m_currentStyle.fontFamily.section(QLatin1Char('['), 0, 0).trimmed();
    for (CTNTimelineCaption* bound : timeline->getBoundCaptions(clip)) {
        if (!bound || bound == m_caption)
            continue;
        // Filed by z value, then in point, and read before the next line overwrites the style.
        m_oldStyles[bound->getZValue()].insert(bound->getInPoint(), captionPropertyOf(*bound));
        applyCaptionProperty(*bound, m_currentStyle);
    }
}

void CTNCaptionEditPanel::spreadWhenOn()
{
    if (isApplyAll() && m_checkApplyAll->isChecked())
        spreadToBoundCaptions();
}

void CTNCaptionEditPanel::on_checkBox_applyAll_stateChanged(int arg1)
{
    if (!isCaptionValid() || arg1 == Qt::PartiallyChecked)
        return;
    if (arg1 == Qt::Unchecked) {
        m_caption->setAttachment(kCaptionApplyAllKey, QStringLiteral("false"));
        return;
    }
    // The copy is a step of its own, so that undo gives the bound captions their styles back.
    takeBefore();
    // Has to come before the copy: isApplyAll reads this attachment, and spreadToBoundCaptions
    // returns at once while it is not "true".
    m_caption->setAttachment(kCaptionApplyAllKey, QStringLiteral("true"));
    spreadToBoundCaptions();
    m_beforeTaken = false;
    getSelectedClipCopyData(&m_afterData);
    m_editOperation = 0;
    commitEdit(true);
}
