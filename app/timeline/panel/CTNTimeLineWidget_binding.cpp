// Binding the selected captions to the selected clip, from the toolbar's binding button and the
// clip menu.
#include "CTNTimeLineWidget.h"

#include "CTNClipData.h"
#include "CTNCmdCaptionBinding.h"
#include "CTNCommandManager.h"
#include "CTNIconPushBtn.h"
#include "CTNTimeLineWidgetForm.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "TNCaptionBindingSelection.h"

namespace {

QList<STNClipViewFields*> viewsOf(const QList<CTNClipData*>& selection)
{
    return QList<STNClipViewFields*>(selection.begin(), selection.end());
}

} // namespace

void CTNTimeLineWidget::bindCaptions(bool bind)
{
    CTNCommandManager::instance()->execute(QSharedPointer<CTNCommand>(
        new CTNCmdCaptionBinding(ui->listWidget, bind, viewsOf(m_state->selection()))));
    updateBindingButton();
}

bool CTNTimeLineWidget::captionBindingState(bool* canBind, bool* canUnbind) const
{
    return ::captionBindingState(*ui->listWidget, viewsOf(m_state->selection()), canBind, canUnbind);
}

void CTNTimeLineWidget::updateBindingButton()
{
    bool canBind = false;
    bool canUnbind = false;
    ui->btn_binding->setEnabled(captionBindingState(&canBind, &canUnbind));
    ui->btn_binding->setChecked(canUnbind);
    ui->btn_binding->setToolTip(canUnbind ? tr("cancel caption binding") : tr("caption binding"));
}

void CTNTimeLineWidget::enableBindingEntries()
{
    bool canBind = false;
    bool canUnbind = false;
    captionBindingState(&canBind, &canUnbind);
    setMenuActionEnabled(tr("caption binding"), canBind);
    setMenuActionEnabled(tr("cancel caption binding"), canUnbind);
}

// The click has already turned the check over: a checked button asks for the binding.
void CTNTimeLineWidget::on_btn_binding_clicked()
{
    bindCaptions(ui->btn_binding->isChecked());
}
