#include "CTNClipPlacement.h"

#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "CVxProjVideoClip.h"
#include "CVxProjVideoFx.h"
#include "TNMirrorEffect.h"

#include <algorithm>
#include <cmath>

namespace {

// The property effect's "Fill Mode" menu.
constexpr int kPanAndScan = 0;
constexpr int kStretch = 2;

bool isNeutral(const CVxAppFxInstance& effect, const char* name, double neutral)
{
    std::vector<SVxKeyframeEntry> keyframes;
    effect.getKeyframeEntries(CVxByteArray(name), &keyframes);
    return keyframes.empty() && std::abs(effect.getFloatParam(name) - neutral) < 1e-6;
}

CVxAppFxInstance* propertyEffectOf(const CTNVideoClip& clip)
{
    const auto* sdkClip = static_cast<const CVxProjVideoClip*>(clip.getVxsProjClip());
    const CVxProjVideoFx* property = sdkClip ? sdkClip->findPropertyVideoFx() : nullptr;
    return property ? property->effectInstance() : nullptr;
}

} // namespace

bool CTNClipPlacement::hasOwnPlace(const CTNVideoClip& clip)
{
    const CVxAppFxInstance* effect = propertyEffectOf(clip);
    return effect
        && !(isNeutral(*effect, "Scale X", 1) && isNeutral(*effect, "Scale Y", 1) && isNeutral(*effect, "Rotation", 0)
            && isNeutral(*effect, "Trans X", 0) && isNeutral(*effect, "Trans Y", 0));
}

CTNClipPlacement::CTNClipPlacement(CTNVideoClip& clip, QSize picture)
    : m_clip(&clip)
    , m_picture(picture)
    , m_cropTranslation(clip.getCropTranslation())
    , m_cropScale(clip.getCropScale())
{
    CVxAppFxInstance* effect = propertyEffectOf(clip);
    if (!effect || m_picture.isEmpty())
        return;
    const auto* sdkClip = static_cast<const CVxProjVideoClip*>(clip.getVxsProjClip());
    // A quarter turn of the clip fits its picture on its side.
    if (sdkClip->getExtraRotation() % 2 == 1)
        m_picture.transpose();
    m_fillMode = effect->getIntParam("Fill Mode");
    m_scan = effect->getFloatParam("Scan Value");
    m_anchor = QPointF(effect->getFloatParam("Anchor X"), effect->getFloatParam("Anchor Y"));
    keep(effect, "Scale X", ERole::ScaleX);
    keep(effect, "Scale Y", ERole::ScaleY);
    keep(effect, "Anchor X", ERole::AnchorX);
    keep(effect, "Anchor Y", ERole::AnchorY);
    keep(effect, "Trans X", ERole::TransX);
    keep(effect, "Trans Y", ERole::TransY);
    // The monitor sets the mirror's anchor with the property effect's.
    if (CTNVideoClipFilter* mirror = TNMirrorEffect::find(clip); mirror && mirror->getInstance()) {
        keep(mirror->getInstance(), "Anchor X", ERole::AnchorX);
        keep(mirror->getInstance(), "Anchor Y", ERole::AnchorY);
    }
}

void CTNClipPlacement::keep(CVxAppFxInstance* effect, const char* name, ERole role)
{
    m_params.push_back({ CTNKeptFloatParam(effect, name), role });
}

// As the engine's positioner fits the picture, its pan left at the centre.
CTNClipPlacement::SAxes CTNClipPlacement::pictureScale(const QSize& frame) const
{
    const double across = double(frame.width()) / m_picture.width();
    const double down = double(frame.height()) / m_picture.height();
    if (m_fillMode == kStretch)
        return { across, down };
    const double fit = std::min(across, down);
    const double scale = m_fillMode == kPanAndScan ? fit + (std::max(across, down) - fit) * m_scan : fit;
    return { scale, scale };
}

// A point p of the picture shows at A + T + R S (s p - A) in the frame: s the picture's scale in
// the frame, S, R, A and T the clip's scale, turn, anchor and translation. With the picture scaled
// by r in the new frame and the old frame fitted into the new one by f, S' = S f / r, A' = r A and
// T' = f T + (f - r) A show it at f times its old place.
void CTNClipPlacement::writeForFrame(const QSize& from, const QSize& to) const
{
    if (!m_clip || m_params.empty() || from.isEmpty() || to.isEmpty())
        return;
    const SAxes before = pictureScale(from);
    const SAxes after = pictureScale(to);
    const SAxes r { after.x / before.x, after.y / before.y };
    const double f = std::min(double(to.width()) / from.width(), double(to.height()) / from.height());
    for (const SParam& param : m_params) {
        switch (param.role) {
        case ERole::ScaleX:
            param.kept.writeMapped(f / r.x, 0);
            break;
        case ERole::ScaleY:
            param.kept.writeMapped(f / r.y, 0);
            break;
        case ERole::AnchorX:
            param.kept.writeMapped(r.x, 0);
            break;
        case ERole::AnchorY:
            param.kept.writeMapped(r.y, 0);
            break;
        case ERole::TransX:
            param.kept.writeMapped(f, (f - r.x) * m_anchor.x());
            break;
        case ERole::TransY:
            param.kept.writeMapped(f, (f - r.y) * m_anchor.y());
            break;
        }
    }
    // The crop's translation takes the crop's centre back to the anchor.
    m_clip->setCropInfo(QPointF(m_cropTranslation.x() * r.x, m_cropTranslation.y() * r.y), m_cropScale);
}
