// The Base sub-page's rows of the clip's tagged effect and filter and their delete buttons.
#include "CTNClipEditPanel.h"

#include "CTNClipData.h"
#include "CTNCmdAddDelClipFx.h"
#include "CTNCommandManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Finds the clip's effect and filter by the tag attached to them, shows their rows and deletes
// them on a click. Both buttons lead to deleteTaggedFx, which removes the fx from the clip,
// searches again to refresh the track's marks and the rows, and passes snapshots from before and
// after to a command. No fx pointer is kept between calls; taggedFx searches the current edit clip
// anew.
const QString kEffectTag = QStringLiteral("TagEffect");
const QString kFilterTag = QStringLiteral("TagFilter");

// The first effect of the clip's effect list, then of its raw list, that carries the tag.
CTNVideoClipFilter* taggedFx(const CTNVideoClip& clip, const QString& tag, bool* raw = nullptr, int* index = nullptr)
{
    // The index counts within one list, so it means nothing without the raw flag: 0 with raw set
    // is the first raw fx, not the first effect.
    for (bool inRaw : { false, true }) {
        const int count = inRaw ? clip.getRawFxCount() : clip.getFxCount();
        for (int at = 0; at < count; ++at) {
            CTNVideoClipFilter* fx = inRaw ? clip.getRawFxByIndex(at) : clip.getFxByIndex(at);
            if (fx && !fx->getAttachment(tag).isEmpty()) {
                if (raw)
                    *raw = inRaw;
                if (index)
                    *index = at;
                return fx;
            }
        }
    }
    // Neither output is written when nothing matches, so a caller tests the result or presets
    // them.
    return nullptr;
}

} // namespace

void CTNClipEditPanel::initEffectRows()
{
    // Needs the buttons to exist already, and to run once: a second call would connect them twice
    // and a click would run the slot twice.
    connect(findChild<QPushButton*>(QStringLiteral("btnEffectDelete")), &QPushButton::clicked, this,
        &CTNClipEditPanel::on_btnEffectDelete_clicked);
    connect(findChild<QPushButton*>(QStringLiteral("btnFilterDelete")), &QPushButton::clicked, this,
        &CTNClipEditPanel::on_btnFilterDelete_clicked);
}

void CTNClipEditPanel::updateEffectRows()
{
    // With no clip, or one that is not a video clip, both pointers stay null and the rows are
    // hidden.
    auto* clip = qobject_cast<CTNVideoClip*>(currentEditClip());
    CTNVideoClipFilter* effect = clip ? taggedFx(*clip, kEffectTag) : nullptr;
    CTNVideoClipFilter* filter = clip ? taggedFx(*clip, kFilterTag) : nullptr;
    const auto show = [this](std::initializer_list<const char*> names, bool shown) {
        for (const char* name : names)
            findChild<QWidget*>(QLatin1String(name))->setVisible(shown);
    };
    show({ "label_effecttext", "widget_effect" }, effect);
    show({ "widget_Filter", "label_filterStrengthtext", "btn_keyframe_filter", "label_filternametext",
             "slider_filterStrength", "widget_space" },
        filter);
    show({ "edit_line_top" }, effect && filter);
    if (effect)
        findChild<QLabel*>(QStringLiteral("label_effectName"))->setText(effect->getAttachment(kEffectTag));
    if (filter)
        findChild<QLabel*>(QStringLiteral("lable_filterName"))->setText(filter->getAttachment(kFilterTag));
}

void CTNClipEditPanel::deleteTaggedFx(const QString& tag)
{
    auto* clip = qobject_cast<CTNVideoClip*>(currentEditClip());
    CTNClipData* item = currentClipData();
    CTNTrackListWidget* list = nullptr;
    STNPanelEdit edit;
    if (!clip || !placeOfSelected(&list, &edit))
        return;
    // Taken before the removal, since afterwards the deleted fx could no longer be recorded.
    edit.before = selectedSnapshot();
    bool raw = false;
    int index = -1;
    if (taggedFx(*clip, tag, &raw, &index))
        raw ? clip->removeRawFx(index) : clip->removeFx(index);
    // Searched again because another fx may carry the same tag: with two tagged effects, deleting
    // the first leaves the mark and the row in place for the second.
    const bool effect = taggedFx(*clip, kEffectTag) != nullptr;
    const bool filter = taggedFx(*clip, kFilterTag) != nullptr;
    list->setTaggedMarks(item->ownerTrack.data(), edit.index, effect, filter);
    updateEffectRows();
    emit signalBaseChange();
    // Follows the signal, so that what directly connected slots change on the clip is in the
    // snapshot as well.
    edit.after = selectedSnapshot();
    CTNCommandManager::instance()->execute(QSharedPointer<CTNCmdAddDelClipFx>::create(list, this, edit));
    if (tag == kFilterTag)
        emit m_relay->signalKeyFrameChange();
    updatePageLayout();
}

void CTNClipEditPanel::on_btnEffectDelete_clicked()
{
    // isVisibleTo ignores whether the panel itself is on screen but counts a hidden row in
    // between, so a click sent to a hidden row's button deletes nothing.
    if (findChild<QPushButton*>(QStringLiteral("btnEffectDelete"))->isVisibleTo(this))
        deleteTaggedFx(kEffectTag);
}

void CTNClipEditPanel::on_btnFilterDelete_clicked()
{
    if (findChild<QPushButton*>(QStringLiteral("btnFilterDelete"))->isVisibleTo(this))
        deleteTaggedFx(kFilterTag);
}
