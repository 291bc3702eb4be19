/*
 * Prepares one and the same 27 s edit for our engine and for melt. The media are synthesised by
 * ffmpeg from test sources, and an MLT XML file describing the edit is written once they all
 * exist. The timeline for our engine is then built from the same files through the streaming
 * context. Both forms take their cut, fade, trim and caption times from the constants here, so a
 * change to one of these reaches both, but the clip lengths written out as numbers in the XML have
 * to be kept in step by hand.
 */
#include "VxBenchMixedEdit.h"

#include "CVxProjAudioTrack.h"
#include "CVxProjVideoTrack.h"
#include "CVxProjVideoTransition.h"
#include "CVxStreamingContext.h"
#include "VxBenchCommand.h"
#include "VxBenchWrittenOnce.h"

#include <fstream>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

// Times are in microseconds.
constexpr std::int64_t kSecond = 1000000;
// The cut between the two H.264 clips, and the fade that spans it, half into each.
constexpr std::int64_t kCut = 6 * kSecond;
constexpr std::int64_t kFade = kSecond;
// The screen clip starts half a second into its file, so that the half of the fade that lies
// before the cut has pictures to show.
constexpr std::int64_t kScreenTrimIn = kSecond / 2;
constexpr std::int64_t kCaptionIn = kSecond;
constexpr std::int64_t kCaptionDuration = 8 * kSecond;
constexpr char kCaptionText[] = "Tarnelo";

// The output goes last, as ffmpeg applies the options before a file name to that file. -nostdin
// keeps it from reading the terminal and -y lets it replace a file.
bool ffmpeg(const Arguments& arguments, const std::string& output)
{
    Arguments command { "ffmpeg", "-nostdin", "-y", "-loglevel", "error" };
    command.insert(command.end(), arguments.begin(), arguments.end());
    command.push_back(output);
    return runBenchCommand(command);
}

Arguments picture(const std::string& size, int rate, int seconds)
{
    return { "-f", "lavfi", "-i",
        "testsrc2=s=" + size + ":r=" + std::to_string(rate) + ":d=" + std::to_string(seconds) };
}

// Must follow the picture's input: -ac comes after this -i and is meant for the output, but with
// another input behind it, it would apply to that one.
Arguments tone(int frequency, int channels, int seconds)
{
    return { "-f", "lavfi", "-i",
        "sine=f=" + std::to_string(frequency) + ":d=" + std::to_string(seconds) + ":sample_rate=48000", "-ac",
        std::to_string(channels) };
}

// Joins argument lists in the order written, which ffmpeg depends on: inputs first, then output
// options.
Arguments operator+(Arguments a, const Arguments& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Arguments kH264 { "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-c:a", "aac" };

// Stops at the first file that fails. The two H.264 clips last 7 s, of which the edit uses up to
// 6.5 s, fade included. Their -g values, 60 at 30 fps and 50 at 25 fps, both put a key frame at
// least every two seconds. The GIF derives a palette from its own pictures before it is written.
bool writeMedia(const SMixedEditMedia& media)
{
    return ffmpeg(picture("1920x1080", 30, 7) + tone(440, 2, 7) + kH264 + Arguments { "-g", "60" }, media.camera)
        && ffmpeg(picture("1280x720", 25, 7) + tone(660, 2, 7) + kH264 + Arguments { "-g", "50" }, media.screen)
        && ffmpeg(picture("640x480", 25, 5) + tone(550, 1, 5)
                + Arguments { "-c:v", "mjpeg", "-q:v", "3", "-pix_fmt", "yuvj420p", "-c:a", "pcm_s16le" },
            media.mjpeg)
        && ffmpeg(picture("2400x1600", 1, 1) + Arguments { "-frames:v", "1" }, media.photo)
        && ffmpeg(picture("480x270", 10, 6)
                + Arguments { "-filter_complex", "split[a][b];[a]palettegen[p];[b][p]paletteuse" },
            media.gif)
        && ffmpeg(tone(330, 2, 27) + Arguments { "-c:a", "libmp3lame", "-b:a", "192k" }, media.music);
}

// Frames of melt's 30 fps profile.
int frames(std::int64_t time)
{
    return int(time * kMixedEditFrameRate / kSecond);
}

// MLT's out is the last frame shown and not the one after it, hence the - 1: 0 to 5 s becomes in 0
// and out 149, which is 150 frames.
std::string entry(const std::string& producer, std::int64_t in, std::int64_t out)
{
    return "    <entry producer=\"" + producer + "\" in=\"" + std::to_string(frames(in)) + "\" out=\""
        + std::to_string(frames(out) - 1) + "\"/>\n";
}

std::string producer(const std::string& id, const std::string& path)
{
    return "  <producer id=\"" + id + "\"><property name=\"resource\">" + path + "</property></producer>\n";
}

// The fade is a tractor of the camera's last second under the screen's first, dissolved by luma
// with the sound crossfaded; the photo is scaled to the frame, as melt scales every picture.
bool writeMlt(const SMixedEditMedia& media)
{
    // The fade runs from 5.5 to 6.5 s of the camera, frames 165 to 194.
    const std::int64_t fadeIn = kCut - kFade / 2;
    const std::int64_t fadeOut = kCut + kFade / 2;
    // The screen's share is its first second, frames 0 to 29, as long as the camera's.
    const std::int64_t screenFadeOut = kScreenTrimIn + kFade / 2;
    std::ofstream out(media.mlt, std::ios::trunc);
    // The playlist of pictures adds up to the full length: 165 frames of camera, 30 of fade and
    // 165 of screen make 12 s, and 5, 4 and 6 s of the others bring it to 27 s. The seconds in the
    // fade belong to the fade's tractor, so the camera entry ends where it begins and the screen
    // entry starts where it ends; otherwise they would play twice. The caption filter sits on the
    // outer tractor and covers frames 30 to 269.
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<mlt>\n"
        << producer("camera", media.camera) << producer("screen", media.screen) << producer("mjpeg", media.mjpeg)
        << producer("photo", media.photo) << producer("gif", media.gif) << producer("music", media.music)
        << "  <tractor id=\"fade\">\n    <multitrack>\n      <track producer=\"camera\" in=\"" << frames(fadeIn)
        << "\" out=\"" << frames(fadeOut) - 1 << "\"/>\n      <track producer=\"screen\" in=\"0\" out=\""
        << frames(screenFadeOut) - 1 << "\"/>\n    </multitrack>\n"
        << "    <transition mlt_service=\"luma\" a_track=\"0\" b_track=\"1\"/>\n"
        << "    <transition mlt_service=\"mix\" a_track=\"0\" b_track=\"1\" start=\"-1\"/>\n  </tractor>\n"
        << "  <playlist id=\"pictures\">\n"
        << entry("camera", 0, fadeIn) << "    <entry producer=\"fade\"/>\n"
        << entry("screen", screenFadeOut, kScreenTrimIn + kCut) << entry("mjpeg", 0, 5 * kSecond)
        << entry("photo", 0, 4 * kSecond) << entry("gif", 0, 6 * kSecond) << "  </playlist>\n"
        << "  <playlist id=\"sound\">\n"
        << entry("music", 0, kMixedEditDuration) << "  </playlist>\n"
        << "  <tractor id=\"edit\">\n    <multitrack>\n      <track producer=\"pictures\"/>\n"
        << "      <track producer=\"sound\"/>\n    </multitrack>\n"
        << "    <transition mlt_service=\"mix\" a_track=\"0\" b_track=\"1\" always_active=\"1\" sum=\"1\"/>\n"
        << "    <filter mlt_service=\"qtext\" in=\"" << frames(kCaptionIn) << "\" out=\""
        << frames(kCaptionIn + kCaptionDuration) - 1 << "\">\n"
        << "      <property name=\"argument\">" << kCaptionText << "</property>\n"
        << "      <property name=\"geometry\">0%/70%:100%x20%:100</property>\n"
        << "      <property name=\"fgcolour\">0xffffffff</property>\n"
        << "      <property name=\"bgcolour\">0x00000000</property>\n"
        << "      <property name=\"halign\">center</property>\n"
        << "      <property name=\"valign\">middle</property>\n"
        << "      <property name=\"size\">72</property>\n    </filter>\n"
        << "  </tractor>\n</mlt>\n";
    return bool(out);
}

bool writeMixedEdit(const SMixedEditMedia& media)
{
    return writeMedia(media) && writeMlt(media);
}

} // namespace

const SMixedEditMedia* mixedEditMedia()
{
    return benchWrittenOnce(writeMixedEdit);
}

// Builds the edit step by step and returns null as soon as one fails, so that a row cannot time an
// incomplete edit.
CVxRefPtr<CVxProjTimeline> mixedEditTimeline(CVxStreamingContext* context, const SMixedEditMedia& media)
{
    SVxProjVideoSettings video;
    video.width = 1280;
    video.height = 720;
    SVxProjAudioSettings audio;
    audio.sampleFormat = 1;
    // The editor's flag 4: downscale quality.
    CVxRefPtr<CVxProjTimeline> timeline = context->createTimeline(video, { 25, 1 }, audio, 4);
    CVxRefPtr<CVxProjVideoTrack> pictures;
    CVxRefPtr<CVxProjAudioTrack> sound;
    if (!timeline || timeline->appendVideoTrack(&pictures) < 0 || timeline->appendAudioTrack(&sound) < 0)
        return nullptr;
    timeline->setEnableZOrder(true);
    const auto path = [](const std::string& file) { return CVxString::fromUtf8(file.c_str()); };
    // The camera plays from 0 to 6 s and the screen from 0.5 to 6.5 s of its file. The MJPEG clip,
    // photo and GIF are appended without a trim, so their lengths are whatever the engine gives
    // them.
    if (pictures->appendClipTrimmed(path(media.camera), 0, kCut) < 0
        || pictures->appendClipTrimmed(path(media.screen), kScreenTrimIn, kScreenTrimIn + kCut) < 0
        || pictures->appendClip(path(media.mjpeg)) < 0 || pictures->appendClip(path(media.photo)) < 0
        || pictures->appendClip(path(media.gif)) < 0
        || sound->appendClipTrimmed(path(media.music), 0, kMixedEditDuration) < 0)
        return nullptr;
    CVxRefPtr<CVxProjVideoTransition> fade;
    // Index 0 is the cut between the first two clips, camera and screen.
    if (!pictures->setBuiltinTransition(0, CVxByteArray("Fade"), &fade) || !fade)
        return nullptr;
    // Sets only the length and hands back the match mode the transition already has.
    fade->setDuration(kFade, fade->getMatchMode());
    if (!timeline->addCaption(path(kCaptionText), kCaptionIn, kCaptionDuration, false, CVxString()))
        return nullptr;
    // Checks the untrimmed clips as well: 6 + 6 + 5 + 4 + 6 s must make 27 s, so a photo given
    // another default length would be caught here.
    if (timeline->getDuration() != kMixedEditDuration)
        return nullptr;
    return timeline;
}
