/*
 * Writes a set of named float parameters into a video clip's property effect, the new set on redo
 * and the old one on undo. Both directions run through one method that looks the clip up by row
 * and index, selects it, returns the panel to the pages of the edit and only then writes. The
 * static helper turns a length in seconds into such a set.
 */
#include "CTNCmdClipAnimation.h"

#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "TNClipRestore.h"

#include <cmath>

namespace {

constexpr int kOutAnimation = 6;

} // namespace

CTNCmdClipAnimation::CTNCmdClipAnimation(ITNTimelineEditor* editor, ITNClipEditPanel* panel, int row, int index,
    int animationKind, const QJsonObject& oldValues, const QJsonObject& newValues, QObject* page, QObject* subPage)
    : m_index(index)
    , m_row(row)
    , m_animationKind(animationKind)
    , m_oldValues(oldValues)
    , m_newValues(newValues)
    , m_page(page)
    , m_subPage(subPage)
    , m_editor(editor)
    , m_panel(panel)
{
}

CTNCmdClipAnimation::~CTNCmdClipAnimation() = default;

QJsonObject CTNCmdClipAnimation::lengthValues(int animationKind, double seconds, std::int64_t clipLength)
{
    // The fraction of a microsecond is cut off. 1.5 seconds gives 1500000, so on a clip of 5000000
    // an out animation runs from 3500000 to 5000000, and another kind from 0 to 1500000.
    const double length = std::trunc(seconds * 1000000.0);
    if (animationKind == kOutAnimation)
        return { { "Package2 Effect In", double(clipLength) - length }, { "Package2 Effect Out", double(clipLength) } };
    return { { "Package Effect In", 0.0 }, { "Package Effect Out", length } };
}

bool CTNCmdClipAnimation::redo()
{
    return apply(m_newValues);
}

void CTNCmdClipAnimation::undo()
{
    apply(m_oldValues);
}

bool CTNCmdClipAnimation::apply(const QJsonObject& values)
{
    CTNTrackWidget* row = m_editor->trackWidgetAt(m_row);
    const TNClipViewPtr view = row ? m_editor->getClipDataByIndex(row, m_index) : nullptr;
    CTNClip* model = view ? m_editor->modelClipOf(*view) : nullptr;
    if (!model)
        return false;
    TNClipRestore::reselect(*m_editor, row, *view, TNClipRestore::ClickSignal::WhenNewlySelected);
    if (m_panel)
        m_panel->returnToPages(m_page, m_subPage);
    auto* clip = qobject_cast<CTNVideoClip*>(model);
    if (!clip || clip->getClipKind() != 0)
        return false;
    clip->setDisableAmbiguousCrop(true);
    CTNVideoClipFilter* fx = clip->getPropertyVideoFx();
    if (!fx)
        return false;
    // The object's keys are themselves the parameter names, so a parameter that was not recorded
    // keeps its value.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        fx->setFloatVal(it.key().toLatin1().constData(), it.value().toDouble());
    if (m_panel) {
        m_panel->onClipAnimationCommand(m_animationKind);
        m_panel->emitClipAnimationChange(clip, m_animationKind);
    }
    return true;
}
