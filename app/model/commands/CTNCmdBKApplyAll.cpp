/*
 * Writes background parameters into the property effect of media clips: apply sets the new look,
 * restore the recorded one. Redo runs apply over the clips other than the source once an undo has
 * happened; undo runs restore over those with an entry in m_previous. Both helpers pass over a
 * clip of another type or without a property effect.
 */
#include "CTNCmdBKApplyAll.h"

#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "TNApplyAllWalk.h"

namespace {

// Clips that carry captions or stickers have no background of their own.
constexpr int kMediaClip = 0;

} // namespace

CTNCmdBKApplyAll::CTNCmdBKApplyAll(int sourceTrack, int sourceClip,
    const TNSettingsByClip<STNBackgroundSettings>& previous, const STNBackgroundSettings& applied)
    : m_sourceClip(sourceClip)
    , m_sourceTrack(sourceTrack)
    , m_previous(previous)
    , m_applied(applied)
{
}

CTNCmdBKApplyAll::~CTNCmdBKApplyAll() = default;

void CTNCmdBKApplyAll::apply(CTNClip& clip, const STNBackgroundSettings& settings)
{
    auto* video = qobject_cast<CTNVideoClip*>(&clip);
    if (!video || video->getClipType() != kMediaClip)
        return;
    // Set before the effect is asked for, so a media clip that turns out to have no property
    // effect gets it too.
    video->setDisableAmbiguousCrop(true);
    CTNVideoClipFilter* fx = video->getPropertyVideoFx();
    if (!fx)
        return;
    // No background is written as mode 0 with a fully transparent colour, a zero radius and an
    // empty image path, so nothing of the former background remains.
    if (settings.none) {
        fx->setFloatVal("Background Blur Radius", 0);
        fx->setColorVal("Background Color", { 0, 0, 0, 0 });
        fx->setStringVal("Background Image", QString());
        fx->setMenuVal("Background Mode", 0);
        return;
    }
    fx->setMenuVal("Background Mode", settings.mode);
    // Only the parameter of the chosen mode is written: mode 1 sets the blur radius and leaves the
    // clip's colour and image path as they were.
    if (settings.mode == 0)
        fx->setColorVal("Background Color", settings.color);
    else if (settings.mode == 1)
        fx->setFloatVal("Background Blur Radius", settings.blurRadius);
    else if (settings.mode == 2)
        fx->setStringVal("Background Image", settings.imagePath);
}

void CTNCmdBKApplyAll::restore(CTNClip& clip, const STNBackgroundSettings& settings)
{
    auto* video = qobject_cast<CTNVideoClip*>(&clip);
    CTNVideoClipFilter* fx = video && video->getClipType() == kMediaClip ? video->getPropertyVideoFx() : nullptr;
    if (!fx)
        return;
    // Clearing a background overwrites all four parameters, so all four are written back whatever
    // the recorded mode is.
    fx->setFloatVal("Background Blur Radius", settings.blurRadius);
    fx->setColorVal("Background Color", settings.color);
    fx->setStringVal("Background Image", settings.imagePath);
    fx->setMenuVal("Background Mode", settings.mode);
}

bool CTNCmdBKApplyAll::redo()
{
    if (m_undone)
        TNApplyAllWalk::forEachOtherClip(
            true, m_sourceTrack, m_sourceClip, [this](int, int, CTNClip& clip) { apply(clip, m_applied); });
    return true;
}

void CTNCmdBKApplyAll::undo()
{
    TNApplyAllWalk::forEachOtherClip(true, m_sourceTrack, m_sourceClip, [this](int track, int index, CTNClip& clip) {
        const auto saved = m_previous.constFind(track);
        if (saved != m_previous.constEnd() && saved->contains(index))
            restore(clip, saved->value(index));
    });
    m_undone = true;
}
