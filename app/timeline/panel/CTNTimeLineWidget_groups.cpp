/*
 * Groups selected footage clips in template mode by giving them a common footage id, and ungroups
 * them by clearing it. The menu and the edit both rest on the same count of ids in the selection,
 * in which clips without an id don't appear.
 */
#include "CTNTimeLineWidget.h"

#include "CTNClip.h"
#include "CTNClipData.h"
#include "CTNEngineManager.h"
#include "CTNTimeLineWidgetForm.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"

#include <QCursor>
#include <QMenu>

void CTNTimeLineWidget::countFootageGroups(const QList<CTNClipData*>& clips, QMap<QString, int>& groups)
{
    for (const CTNClipData* view : clips)
        if (view && !view->getFootageId().isEmpty())
            ++groups[view->getFootageId()];
}

// Only a clip marked "false" blocks grouping; null views and clips without the attachment pass.
bool CTNTimeLineWidget::areClipsReplaceable(const QList<CTNClipData*>& clips)
{
    return std::none_of(clips.begin(), clips.end(), [](const CTNClipData* view) {
        const CTNClip* clip = view ? view->getModelClip() : nullptr;
        return clip && clip->getAttachment(QStringLiteral("ZVTemplate-FootageCanReplace")) == QLatin1String("false");
    });
}

// Of three selected clips, ids A, A and none can be grouped, since A counts 2 of 3. A, A, A and
// mixes such as A, B offer ungrouping instead.
bool CTNTimeLineWidget::canGroupSelection() const
{
    QMap<QString, int> groups;
    const QList<CTNClipData*> selection = m_state->selection();
    countFootageGroups(selection, groups);
    return groups.isEmpty() || (groups.size() == 1 && groups.first() != selection.size());
}

void CTNTimeLineWidget::openGroupMenu()
{
    const bool group = canGroupSelection();
    findGroupMenuAction(tr("ClipGroup"))->setEnabled(group);
    findGroupMenuAction(tr("CancelClipGroup"))->setEnabled(!group);
    m_groupMenu->popup(QCursor::pos());
}

void CTNTimeLineWidget::groupSelectedClips(bool group)
{
    if (!m_state->m_templateEditMode)
        return;
    const QList<CTNClipData*> selection = m_state->selection();
    if (group) {
        if (selection.size() <= 1) {
            showMessage(tr("Must select more than two clips"));
            return;
        }
        if (!areClipsReplaceable(selection)) {
            showMessage(tr("the select clips must have the same properties"));
            return;
        }
        QMap<QString, int> groups;
        countFootageGroups(selection, groups);
        if (groups.isEmpty()) {
            const QString id = m_state->newFootageId(m_engine ? m_engine->getCurrentRatio() : QString());
            for (CTNClipData* view : selection)
                view->setFootageId(id);
        } else if (groups.size() == 1 && groups.first() < selection.size()) {
            // Clips without an id join the one group already present, which keeps its id.
            for (CTNClipData* view : selection)
                if (view->getFootageId().isEmpty())
                    view->setFootageId(groups.firstKey());
        }
    } else {
        for (CTNClipData* view : selection) {
            const QString id = view->getFootageId();
            if (id.isEmpty())
                continue;
            view->setFootageId(QString());
            // The id is released after the view has let go of it, using the copy taken above.
            ui->listWidget->releaseFootageId(id);
        }
    }
    for (CTNClipData* view : selection)
        view->updateTemplateGroup();
}
