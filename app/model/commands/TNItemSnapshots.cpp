#include "TNItemSnapshots.h"

#include "CTNEngineManager.h"
#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"
#include "STNCopyData.h"

namespace TNItemSnapshots {

namespace {

template <typename Item> Item* firstObjectAs(const STNClipViewFields& view)
{
    return view.modelObjects.isEmpty() ? nullptr : qobject_cast<Item*>(view.modelObjects.first().data());
}

} // namespace

CTNTimelineCaption* captionOf(const STNClipViewFields& view)
{
    return view.isPlainCaption() ? firstObjectAs<CTNTimelineCaption>(view) : nullptr;
}

CTNTimelineCompoundCaption* compoundCaptionOf(const STNClipViewFields& view)
{
    return view.kind == STNClipViewFields::kCompoundCaption ? firstObjectAs<CTNTimelineCompoundCaption>(view) : nullptr;
}

CTNTimelineSticker* stickerOf(const STNClipViewFields& view)
{
    return view.kind == STNClipViewFields::kSticker ? firstObjectAs<CTNTimelineSticker>(view) : nullptr;
}

bool applyToItem(const STNClipViewFields& view, const STNCopyData& snapshot)
{
    CTNEngineManager* bridge = CTNEngineManager::instance();
    if (CTNTimelineCaption* caption = captionOf(view)) {
        caption->setText(snapshot.displayText);
        bridge->applyCaptionCopyData(&snapshot, caption);
    } else if (CTNTimelineCompoundCaption* compound = compoundCaptionOf(view)) {
        bridge->applyCompoundCaptionCopyData(&snapshot, compound);
    } else if (CTNTimelineSticker* sticker = stickerOf(view)) {
        bridge->applyStickerCopyData(&snapshot, sticker);
    } else {
        return false;
    }
    return true;
}

} // namespace TNItemSnapshots
