/*
 * Fills a sticker's info record from two start tags of its XML description: the storyboard's for
 * the scene, box and duration, and the audio track's for the sound. The storyboard is required and
 * is read first, so a false return leaves info unchanged. The sound is optional, and once the
 * storyboard is found no problem with the sound makes the read fail.
 */
#include "VxReadAnimatedStickerInfo.h"

#include "CVxMessageLogger.h"
#include "VxDescriptionValues.h"
#include "VxPackagePaths.h"
#include "VxStartTag.h"

namespace {

CVxString latin1(const char* text)
{
    return CVxString::fromLatin1(text);
}

void readFloat(const std::unordered_map<CVxString, CVxString>& values, const char* name, float& field)
{
    const auto found = values.find(latin1(name));
    if (found != values.end())
        field = found->second.toFloat();
}

} // namespace

bool VxReadAnimatedStickerInfo(const CVxString& description, const CVxString& folder, const CVxString& packageRoot,
    SVxAnimatedStickerInfo& info)
{
    const CVxString storyboardTag = VxExtractStartTag(description, latin1("storyboard"));
    if (storyboardTag.isEmpty())
        return false;
    // The names asked for here are the ones looked up below; a new field needs both its name in
    // this list and its own lookup.
    const auto scene = VxReadStartTagAttributes(storyboardTag,
        { latin1("sceneWidth"), latin1("sceneHeight"), latin1("stickerCenterX"), latin1("stickerCenterY"),
            latin1("stickerWidth"), latin1("stickerHeight"), latin1("stickerDuration"),
            latin1("stickerBoundingCenterOffsetX"), latin1("stickerBoundingCenterOffsetY") });
    readFloat(scene, "sceneWidth", info.sceneWidth);
    readFloat(scene, "sceneHeight", info.sceneHeight);
    readFloat(scene, "stickerCenterX", info.stickerCenterX);
    readFloat(scene, "stickerCenterY", info.stickerCenterY);
    readFloat(scene, "stickerWidth", info.stickerWidth);
    readFloat(scene, "stickerHeight", info.stickerHeight);
    readFloat(scene, "stickerBoundingCenterOffsetX", info.stickerBoundingCenterOffsetX);
    readFloat(scene, "stickerBoundingCenterOffsetY", info.stickerBoundingCenterOffsetY);
    const auto duration = scene.find(latin1("stickerDuration"));
    if (duration != scene.end())
        info.stickerDuration = duration->second.toInt();

    const CVxString audioTag = VxExtractStartTag(description, latin1("audioTrack"));
    if (audioTag.isEmpty())
        return true;
    const auto audio = VxReadStartTagAttributes(audioTag, { latin1("source"), latin1("repeat") });
    const auto source = audio.find(latin1("source"));
    if (source != audio.end())
        info.audioSourcePath = source->second;
    if (!info.audioSourcePath.isEmpty()) {
        // Joined before the check, so that what is tested is the full path that will be used:
        // folder "a/b" and source "s.mp3" are tested as "a/b/s.mp3".
        info.audioSourcePath = folder + latin1("/") + info.audioSourcePath;
        if (!VxPathStaysInsideRoot(info.audioSourcePath, packageRoot)) {
            CVxMessageLogger().error() << "Sticker sound outside the asset packages: " << info.audioSourcePath;
            info.audioSourcePath = CVxString();
        }
    }
    // Reached both when no source was named and when it was just dropped; repeat is cleared as
    // well, so that a caller's preset does not outlive the sound.
    if (info.audioSourcePath.isEmpty()) {
        info.audioRepeat = false;
        return true;
    }
    const auto repeat = audio.find(latin1("repeat"));
    if (repeat != audio.end())
        info.audioRepeat = ParseBooleanString(repeat->second);
    return true;
}
