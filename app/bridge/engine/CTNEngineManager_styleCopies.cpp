// The look of a caption, compound caption or sticker copied between its track form, which older
// drafts keep, and its timeline form, in either direction.
#include "CTNEngineManager.h"

#include "CVxProjTimelineAnimatedSticker.h"
#include "CVxProjTimelineCaption.h"
#include "CVxProjTimelineCompoundCaption.h"
#include "CVxProjTrackAnimatedSticker.h"
#include "CVxProjTrackCaption.h"
#include "CVxProjTrackCompoundCaption.h"

#include <QDebug>

#include <functional>

namespace {

// The filter side of the forms: the clip affinity, and the value the object's owner keeps on it.
template <typename From, typename To> void copyFilterSide(const From& from, To& to)
{
    to.setClipAffinityEnabled(from.isClipAffinityEnabled());
}

template <typename From, typename To> void copyUserData(const From& from, To& to)
{
    to.setUserData(from.getUserData());
}

// In the order the look is built up: a later value may depend on an earlier one (the weight after
// bold, the spacing type after the spacing). The font goes its own way in each direction.
template <typename From, typename To>
void copyCaptionStyle(const From& from, To& to, const std::function<void()>& copyFont)
{
    // One pair of variables serves the anchor point, the translation and the shadow offset. Each
    // setter must directly follow its own getter, or it would pass on the values of the pair read
    // before.
    float x = 0.0f;
    float y = 0.0f;
    from.getAnchorPoint(&x, &y);
    to.setAnchorPoint(x, y);
    to.setAnimationPeriod(from.getAnimationPeriod());
    to.setBackgroundColor(from.getBackgroundColor());
    to.setBackgroundRadius(from.getBackgroundRadius());
    to.setBold(from.isBold());
    to.setPaddingFontSizeRatio(from.getPaddingFontSizeRatio());
    from.getCaptionTranslation(&x, &y);
    to.setCaptionTranslation(x, y);
    to.setCenterAzimuthAngle(from.getCenterAzimuthAngle());
    to.setCenterPolarAngle(from.getCenterPolarAngle());
    copyFilterSide(from, to);
    to.setDrawOutline(from.isDrawOutline());
    to.setDrawShadow(from.isDrawShadow());
    // The font step is run here by the caller's function, before the font size is set. It is
    // separate because one direction can copy a file path while the other has to look it up by
    // family.
    copyFont();
    to.setFontSize(from.getFontSize());
    to.setInAnimationDuration(from.getInAnimationDuration());
    to.setItalic(from.isItalic());
    to.setLetterSpacing(from.getLetterSpacing());
    // The flag read from one form is the type argument of the other: true stands for absolute
    // spacing.
    to.setLetterSpacingType(from.isLetterSpacingAbsolute());
    to.setLineSpacing(from.getLineSpacing());
    to.setOpacity(from.getOpacity());
    to.setOutAnimationDuration(from.getOutAnimationDuration());
    to.setOutlineColor(from.getOutlineColor());
    to.setOutlineWidth(from.getOutlineWidth());
    to.setPanoramicRotation(from.getPanoramicRotation());
    to.setPanoramicScaleX(from.getPanoramicScaleX());
    to.setPanoramicScaleY(from.getPanoramicScaleY());
    to.setPolarAngleRange(from.getPolarAngleRange());
    to.setCaptionRole(from.getCaptionRole());
    to.setRotationZ(from.getRotationZ());
    to.setScaleX(from.getScaleX());
    to.setScaleY(from.getScaleY());
    to.setSecondaryColor(from.getSecondaryColor());
    to.setSecondaryOutlineColor(from.getSecondaryOutlineColor());
    to.setShadowColor(from.getShadowColor());
    to.setShadowFeather(from.getShadowFeather());
    from.getShadowOffset(&x, &y);
    to.setShadowOffset(x, y);
    // The words themselves are copied along with the look, so the target's former text is
    // replaced.
    to.setText(from.getText());
    to.setTextAlignment(from.getTextAlignment());
    to.setTextColor(from.getTextColor());
    to.setTextVerticalAlignment(from.getTextVerticalAlignment());
    to.setUnderline(from.isUnderline());
    copyUserData(from, to);
    to.setVerticalLayout(from.isVerticalLayout());
    // Stays at the end, well after setBold, so that the exact weight has the last word over the
    // bold flag.
    to.setWeight(from.getWeight());
}

// Shared by both directions; it compiles only while the two compound caption classes offer the
// same getters and setters. A property added here must therefore exist on both.
template <typename From, typename To> void copyCompoundCaptionLook(const From& from, To& to)
{
    to.setRotationZ(from.getRotationZ());
    float x = 0.0f;
    float y = 0.0f;
    from.getAnchorPoint(&x, &y);
    to.setAnchorPoint(x, y);
    from.getCaptionTranslation(&x, &y);
    to.setCaptionTranslation(x, y);
    // The loop runs to the source's item count and does not ask for the target's, so item n of one
    // form has to correspond to item n of the other. With three items the indexes are 0, 1 and 2.
    for (int index = 0; index < from.getCaptionCount(); ++index) {
        // Fonts of compound captions go by family name in both directions, so no font file is
        // looked up here, unlike for a plain caption.
        to.setItemFontFamily(index, from.getItemFontFamily(index));
        to.setItemText(index, from.getItemText(index));
        to.setItemTextColor(index, from.getItemTextColor(index));
        to.setItemDrawOutline(index, from.getItemDrawOutline(index));
        to.setItemOutlineColor(index, from.getItemOutlineColor(index));
        to.setItemOutlineWidth(index, from.getItemOutlineWidth(index));
        to.setItemBackgroundColor(index, from.getItemBackgroundColor(index));
    }
    to.setOpacity(from.getOpacity());
    to.setScaleX(from.getScaleX());
    to.setScaleY(from.getScaleY());
    copyFilterSide(from, to);
    copyUserData(from, to);
}

// Copies placement, flips, animation times and sound of a sticker. Unlike captions, a sticker has
// a single scale for both axes.
template <typename From, typename To> void copyStickerLook(const From& from, To& to)
{
    to.setCenterAzimuthAngle(from.getCenterAzimuthAngle());
    to.setCenterPolarAngle(from.getCenterPolarAngle());
    to.setHorizontalFlip(from.isHorizontalFlip());
    to.setOpacity(from.getOpacity());
    to.setAnimationPeriod(from.getAnimationPeriod());
    to.setPolarAngleRange(from.getPolarAngleRange());
    to.setRotationZ(from.getRotationZ());
    to.setScale(from.getScale());
    float x = 0.0f;
    float y = 0.0f;
    from.getTranslation(&x, &y);
    to.setTranslation(x, y);
    to.setVerticalFlip(from.isVerticalFlip());
    copyFilterSide(from, to);
    to.setInAnimationDuration(from.getInAnimationDuration());
    to.setOutAnimationDuration(from.getOutAnimationDuration());
    copyUserData(from, to);
    // The gains start at 1, the neutral factor, where the coordinates start at 0: should the
    // getter leave them unset, the sticker keeps its normal volume and is not muted.
    float left = 1.0f;
    float right = 1.0f;
    from.getVolumeGain(&left, &right);
    to.setVolumeGain(left, right);
}

} // namespace

// Both objects must be given whichever way the copy goes, and neither is created or deleted here.
// toTimeline picks the source; the other object is overwritten. True says that both were present
// and the copy was run; it is no report on single setters.
bool CTNEngineManager::switchCaptionStyle(
    CVxProjTrackCaption* trackCaption, CVxProjTimelineCaption* timelineCaption, bool toTimeline)
{
    if (!trackCaption || !timelineCaption)
        return false;
    qDebug() << (toTimeline ? "set style[track caption-->timeline caption]"
                            : "set style[timeline caption-->track caption]");
    if (toTimeline) {
        copyCaptionStyle(*trackCaption, *timelineCaption, [trackCaption, timelineCaption] {
            qDebug().noquote() << "caption font path:" << trackCaption->getFontFilePath().toQString();
            // In this direction the source knows its font file, so the path is passed on directly
            // and m_fontFiles is not needed.
            timelineCaption->setFontFilePath(trackCaption->getFontFilePath());
        });
    } else {
        // The function captures the two pointers and the manager. That is enough because
        // copyCaptionStyle calls it before returning and does not keep it.
        copyCaptionStyle(*timelineCaption, *trackCaption, [this, trackCaption, timelineCaption] {
            // A family the font files do not name leaves the track caption's font as it is.
            const QString family = timelineCaption->getFontFamily().toQString();
            qDebug().noquote() << "caption font family:" << family;
            // Drafts need a file path, while the timeline caption is asked for a family, so the
            // path comes from m_fontFiles. For example, with "Foo" mapped to "/fonts/foo.ttf", a
            // caption in "Foo" gets that path.
            if (!family.isEmpty() && m_fontFiles.contains(family)) {
                const QString path = m_fontFiles.value(family);
                qDebug().noquote() << "caption font path:" << path;
                trackCaption->setFontFilePath(CVxString::fromQString(path));
                // The family is set together with the path so that the two describe the same font.
                trackCaption->setFontFamily(CVxString::fromQString(family));
            }
            qDebug() << "caption font size:" << timelineCaption->getFontSize();
        });
    }
    qDebug() << "set caption style success.";
    return true;
}

// Follows the same contract as switchCaptionStyle: both forms are required, toTimeline chooses the
// one that is overwritten, and a missing one gives false with nothing changed.
bool CTNEngineManager::switchCompoundCaptionStyle(CVxProjTrackCompoundCaption* trackCompoundCaption,
    CVxProjTimelineCompoundCaption* timelineCompoundCaption, bool toTimeline)
{
    if (!trackCompoundCaption || !timelineCompoundCaption)
        return false;
    qDebug() << (toTimeline ? "set style[track compcaption-->timeline compcaption]"
                            : "set style[timeline compcaption-->track compcaption]");
    // The direction is only a matter of argument order: the first argument is read as const, the
    // second is written.
    if (toTimeline)
        copyCompoundCaptionLook(*trackCompoundCaption, *timelineCompoundCaption);
    else
        copyCompoundCaptionLook(*timelineCompoundCaption, *trackCompoundCaption);
    qDebug() << "set compcaption style success.";
    return true;
}

// The sticker counterpart of the two caption switches, with the same null rule and the same
// meaning of toTimeline. No font is involved, so one shared copy serves both ways.
bool CTNEngineManager::switchStickerStyle(
    CVxProjTrackAnimatedSticker* trackSticker, CVxProjTimelineAnimatedSticker* timelineSticker, bool toTimeline)
{
    if (!trackSticker || !timelineSticker)
        return false;
    qDebug() << (toTimeline ? "set style[track sticker-->timeline sticker]"
                            : "set style[timeline sticker-->track sticker]");
    if (toTimeline)
        copyStickerLook(*trackSticker, *timelineSticker);
    else
        copyStickerLook(*timelineSticker, *trackSticker);
    qDebug() << "set sticker style success.";
    return true;
}

// Replaces the whole table from font family to font file; entries of an earlier call do not
// survive. It has to be filled before switchCaptionStyle copies towards a track caption, as
// otherwise no family is found and the font there is not changed.
void CTNEngineManager::setFontFiles(const QMap<QString, QString>& fontFiles)
{
    m_fontFiles = fontFiles;
}
