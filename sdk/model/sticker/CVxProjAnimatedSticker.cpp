#include "CVxProjAnimatedSticker.h"

#include "CVxMessageLogger.h"
#include "VxFillModeScale.h"
#include "VxStickerAnimationRewriter.h"
#include "VxStickerConstraint.h"

#include <algorithm>
#include <mutex>

namespace {

enum EStickerAnimationType { kPeriodAnimation = 16, kInAnimation = 17, kOutAnimation = 18 };

const char* failureMessage(int assetType)
{
    switch (assetType) {
    case kPeriodAnimation: return "Invalid sticker period animation package id ";
    case kInAnimation: return "Invalid sticker in animation package id ";
    default: return "Invalid sticker out animation package id ";
    }
}

} // namespace

CVxProjAnimatedSticker::CVxProjAnimatedSticker(
    CVxAppFxInstance* effect, const SVxAnimatedStickerInfo& info, bool isPanoramic)
    : m_isPanoramic(isPanoramic)
    , m_info(info)
{
    if (!effect)
        return;
    effect->addRef();
    m_effect.reset(effect);
    m_baseDescription = effect->getStringParam("Description String");
    if (isPanoramic) {
        effect->setBoolParam("Is Panoramic Animated Sticker", true);
        effect->setFloatParam("Sticker Original Content Width", 400.0);
        effect->setFloatParam("Sticker Original Content Height", 400.0);
    }
}

void CVxProjAnimatedSticker::setVideoResolution(const SVxProjVideoSettings& video)
{
    if (!VxSameVideoShape(video, m_video))
        m_video = video;
}

void CVxProjAnimatedSticker::setBaseDescription(const CVxString& description)
{
    if (!m_effect || description == m_baseDescription)
        return;
    m_baseDescription = description;
    m_effect->setStringParam("Description String", description);
}

void CVxProjAnimatedSticker::updateFillScaleFactor(const SVxProjVideoSettings& video)
{
    if (!m_effect || m_info.sceneWidth <= 0 || m_info.sceneHeight <= 0 || video.pixelAspectRatio.den == 0)
        return;
    m_fillScaleFactor
        = VxFillModeScale(m_effect->getMenuParam("Fill Mode"), m_info.sceneWidth, m_info.sceneHeight, video);
}

std::int32_t CVxProjAnimatedSticker::getAnimationPeriod() const
{
    return m_effect ? m_effect->getIntParam("Sticker Anim Period") : 0;
}

std::int32_t CVxProjAnimatedSticker::getInAnimationDuration() const
{
    return m_effect ? m_effect->getIntParam("Sticker In Duration") : 0;
}

std::int32_t CVxProjAnimatedSticker::getOutAnimationDuration() const
{
    return m_effect ? m_effect->getIntParam("Sticker Out Duration") : 0;
}

void CVxProjAnimatedSticker::setAnimationPeriod(std::int32_t period)
{
    if (!m_effect)
        return;
    m_effect->setIntParam("Sticker Anim Period", std::min(getDurationMs(), std::max(1, period)));
    rebuildAnimationStoryboard();
}

void CVxProjAnimatedSticker::setInAnimationDuration(std::int32_t duration)
{
    if (!m_effect)
        return;
    const std::int32_t room = std::max(0, getDurationMs() - getOutAnimationDuration());
    m_effect->setIntParam("Sticker In Duration", std::min(room, std::max(0, duration)));
    rebuildAnimationStoryboard();
}

bool CVxProjAnimatedSticker::setOutAnimationDuration(std::int32_t duration)
{
    if (!m_effect)
        return false;
    const std::int32_t room = std::max(0, getDurationMs() - getInAnimationDuration());
    m_effect->setIntParam("Sticker Out Duration", std::min(room, std::max(0, duration)));
    return rebuildAnimationStoryboard();
}

bool CVxProjAnimatedSticker::applyInAnimation(const CVxString& id)
{
    if (!m_effect)
        return false;
    if (id == m_inAnimationId)
        return true;
    if (!applyAnimationPackages(m_periodAnimationId, id, m_outAnimationId))
        return false;
    m_inAnimationId = id;
    return true;
}

bool CVxProjAnimatedSticker::applyOutAnimation(const CVxString& id)
{
    if (!m_effect)
        return false;
    if (id == m_outAnimationId)
        return true;
    if (!applyAnimationPackages(m_periodAnimationId, m_inAnimationId, id))
        return false;
    m_outAnimationId = id;
    return true;
}

bool CVxProjAnimatedSticker::applyPeriodAnimation(const CVxString& id)
{
    if (!m_effect)
        return false;
    if (id == m_periodAnimationId)
        return true;
    if (!applyAnimationPackages(id, m_inAnimationId, m_outAnimationId))
        return false;
    m_periodAnimationId = id;
    return true;
}

bool CVxProjAnimatedSticker::rebuildAnimationStoryboard()
{
    return applyAnimationPackages(m_periodAnimationId, m_inAnimationId, m_outAnimationId);
}

bool CVxProjAnimatedSticker::buildFragment(const CVxString& id, int assetType, std::int32_t duration,
    bool alwaysRetime, std::int32_t timeOffset, const CVxString& root, CVxString& fragment)
{
    SVxStickerAnimationPackage package;
    if (!resolveAnimationPackage(id, assetType, package)) {
        CVxMessageLogger().error() << failureMessage(assetType) << id;
        return false;
    }
    const CVxString constrained = applyStickerConstraint(package.description, getOriginalBoundingRect());
    const SVxStickerAnimationRewriter rewriter = VxMakeStickerAnimationRewriter(
        duration, package.referenceDuration, alwaysRetime, timeOffset, package.folder, root);
    fragment = VxRewriteStickerAnimation(constrained, rewriter);
    return true;
}

bool CVxProjAnimatedSticker::applyAnimationPackages(
    const CVxString& periodId, const CVxString& inId, const CVxString& outId)
{
    if (!m_effect)
        return false;
    std::int32_t duration = getDurationMs();
    if (getAnimationPeriod() > duration)
        m_effect->setIntParam("Sticker Anim Period", duration);
    std::int32_t in = getInAnimationDuration();
    std::int32_t out = getOutAnimationDuration();
    duration = getDurationMs();
    if (std::int64_t(in) + out > duration) {
        const float ratio = float(duration) / float(std::int64_t(in) + out);
        in = std::min(std::int32_t(float(in) * ratio + 0.5f), duration - 1);
        out = std::min(std::int32_t(float(out) * ratio + 0.5f), duration - in);
        m_effect->setIntParam("Sticker In Duration", in);
        m_effect->setIntParam("Sticker Out Duration", out);
    }
    const CVxString root = getAssetPackageRootPath();

    CVxString fragments;
    if (!periodId.isEmpty()) {
        if (!buildFragment(periodId, kPeriodAnimation, getAnimationPeriod(), false, 0, root, fragments))
            return false;
    } else {
        CVxString inFragment;
        CVxString outFragment;
        if (!inId.isEmpty() && !buildFragment(inId, kInAnimation, in, false, 0, root, inFragment))
            return false;
        if (!outId.isEmpty()
            && !buildFragment(outId, kOutAnimation, out, true, getDurationMs() - out, root, outFragment))
            return false;
        fragments = inFragment + outFragment;
    }

    CVxString text = m_baseDescription;
    if (!VxWrapStoryboardInTrackGroup(text))
        return false;
    const int insertion = text.indexOf(CVxString::fromLatin1("</trackGroup>"));
    if (insertion < 0) {
        CVxMessageLogger().warning() << "Failed to find '</trackGroup>' symbol for insertion point!";
        return false;
    }
    m_effect->setStringParam("Description String", text.left(insertion) + fragments + text.mid(insertion));
    return true;
}

void CVxProjAnimatedSticker::getVolumeGain(float* left, float* right) const
{
    std::shared_lock<std::shared_mutex> lock(m_volumeLock);
    if (left)
        *left = m_leftGain;
    if (right)
        *right = m_rightGain;
}

void CVxProjAnimatedSticker::setVolumeGain(float left, float right)
{
    std::unique_lock<std::shared_mutex> lock(m_volumeLock);
    m_leftGain = left;
    m_rightGain = right;
}
