/*
 * Reads video effects and graph compositors into records that are appended to the caller's lists.
 * The four public readers differ in the item name they look for and in the place they pass to
 * readFx, which does the work for clip, raw clip, track and timeline effects alike. Each record
 * takes its attributes first and then its parameters from the "fxParams" children. A compositor
 * also loads its description from a separate file in the template folder.
 */
#include "VxTemplateEffects_p.h"

#include "CVxFile.h"
#include "CVxTemplateAttributes_p.h"
#include "CVxXmlStreamReader.h"
#include "VxTemplateFiles.h"
#include "VxTemplateList_p.h"

#include <cmath>

namespace {

// Where an effect stands decides which attributes readFx looks at: a time range for track and
// timeline effects, an image size for raw clip effects, a theme role and group for timeline
// effects. It also decides how the z value is parsed.
enum EFxPlace { ClipFx, RawClipFx, TrackFx, TimelineFx };

// Only presence counts: "fillTimeline='false'" fills the timeline too.
template <typename Record> void readThemeRole(const CVxTemplateAttributes& values, Record& record)
{
    // The first attribute present wins and the rest are not looked at. An element with both
    // "themeTail" and "fillTimeline" becomes a tail, and its fillTimeline field is left alone.
    if (values.has(CVxLatin1String("themeTail")))
        record.themeRole = SVxTemplateFxDesc::ThemeRoleTail;
    else if (values.has(CVxLatin1String("themeTitle")))
        record.themeRole = SVxTemplateFxDesc::ThemeRoleTitle;
    else if (values.has(CVxLatin1String("fillTimeline")))
        record.fillTimeline = true;
}

// Clip and track effects write their float z value; a timeline's reads as an integer only.
void readZValue(const CVxTemplateAttributes& values, EFxPlace place, int& field)
{
    const CVxLatin1String name("zValue");
    if (!values.has(name))
        return;
    if (place == TimelineFx) {
        field = values.integer(name);
        return;
    }
    const float value = values.real(name);
    // Converting a float that does not fit an int is undefined in C++, so the value is checked
    // first. The limit of 2.0e9 lies below the largest 32-bit int, 2147483647. The fraction is cut
    // toward zero: 3.7 gives 3 and -2.5 gives -2, while 5e9, an infinity or a NaN gives 0.
    field = std::isfinite(value) && std::fabs(value) < 2.0e9f ? int(value) : 0;
}

// Reads one effect and consumes its element. Attributes that do not belong to the given place are
// ignored, so an "inPoint" on a clip effect has no effect on the record.
SVxTemplateFxDesc readFx(CVxXmlStreamReader& reader, EFxPlace place)
{
    SVxTemplateFxDesc fx;
    fx.isRaw = place == RawClipFx;
    {
        // The attributes belong to the start tag and are used up in this block, before the list
        // walk below moves the reader.
        const CVxXmlStreamAttributes attributes = reader.attributes();
        const CVxTemplateAttributes values(attributes);
        if (place == TrackFx || place == TimelineFx) {
            fx.inPoint = values.time(CVxLatin1String("inPoint"));
            fx.duration = values.time(CVxLatin1String("duration"));
        }
        if (place == TimelineFx) {
            readThemeRole(values, fx);
            values.readText(CVxLatin1String("fxGroup"), fx.fxGroup);
        }
        if (place == RawClipFx) {
            values.readInteger(CVxLatin1String("rawImgWidth"), fx.rawImgWidth);
            values.readInteger(CVxLatin1String("rawImgHeight"), fx.rawImgHeight);
        }
        values.readText(CVxLatin1String("defType"), fx.defType);
        fx.defName = values.text(CVxLatin1String("defName"));
        values.readReal(CVxLatin1String("intensity"), fx.intensity);
        values.readReal(CVxLatin1String("regionalFeatherWidth"), fx.regionalFeatherWidth);
        values.readBoolean(CVxLatin1String("isRegional"), fx.isRegional);
        values.readBoolean(CVxLatin1String("isIgnoreBackground"), fx.isIgnoreBackground);
        values.readBoolean(CVxLatin1String("isInverseRegion"), fx.isInverseRegion);
        values.readText(CVxLatin1String("regionCoordinateSystemType"), fx.regionCoordinateSystemType);
        values.readText(CVxLatin1String("replaceId"), fx.replaceId);
        values.readText(CVxLatin1String("ZVTemplate-MaskType"), fx.maskType);
        values.readText(CVxLatin1String("displayName"), fx.displayName);
        readZValue(values, place, fx.zValue);
    }
    // Several "fxParams" children add to the same list in file order. The walk also consumes the
    // effect element, so no skip is needed after it.
    VxReadTemplateList(reader, "fxParams", [&] { VxReadTemplateFxParams(reader, fx.params); });
    return fx;
}

// Returns the whole file decoded as UTF-8. An empty result stands for a refused name, a file that
// cannot be opened and a file without content alike; the caller cannot tell them apart.
CVxString readSideFile(const CVxString& templateFolder, const CVxString& name)
{
    const CVxString path = VxResolveTemplateFile(templateFolder, name);
    if (path.isEmpty())
        return CVxString();
    CVxFile file(path);
    // A missing file is noticed here, not above: the resolver returns the exact path even when
    // nothing exists there.
    if (!file.open(CVxIODevice::ReadOnly))
        return CVxString();
    return CVxString::fromUtf8(file.readAll());
}

// Works like readFx but with its own attributes. The theme role goes through the same template
// function, which needs no more of a record than the fields themeRole and fillTimeline.
SVxTemplateCompositorDesc readCompositor(CVxXmlStreamReader& reader, const CVxString& templateFolder)
{
    SVxTemplateCompositorDesc compositor;
    {
        const CVxXmlStreamAttributes attributes = reader.attributes();
        const CVxTemplateAttributes values(attributes);
        compositor.inPoint = values.time(CVxLatin1String("inPoint"));
        compositor.duration = values.time(CVxLatin1String("duration"));
        values.readText(CVxLatin1String("displayName"), compositor.displayName);
        readThemeRole(values, compositor);
        compositor.buddyTrackIndex = values.integer(CVxLatin1String("buddyTrackIndex"));
        // The side file is read at once, so the record holds the text itself and needs neither the
        // file nor the folder later.
        compositor.description = readSideFile(templateFolder, values.text(CVxLatin1String("descXmlName")));
    }
    VxReadTemplateList(reader, "fxParams", [&] { VxReadTemplateFxParams(reader, compositor.params); });
    return compositor;
}

} // namespace

void VxReadTemplateClipVideoFxs(CVxXmlStreamReader& reader, std::vector<SVxTemplateFxDesc>& list, bool isRaw)
{
    // Clip and raw effects use the same item name, so the flag from the caller is what tells them
    // apart. Calling once for each kind with the same list appends the second group after the
    // first.
    VxReadTemplateList(reader, "videoFx", [&] { list.push_back(readFx(reader, isRaw ? RawClipFx : ClipFx)); });
}

void VxReadTemplateTrackVideoFxs(CVxXmlStreamReader& reader, std::vector<SVxTemplateFxDesc>& list)
{
    VxReadTemplateList(reader, "trackVideoFx", [&] { list.push_back(readFx(reader, TrackFx)); });
}

void VxReadTemplateTimelineVideoFxs(CVxXmlStreamReader& reader, std::vector<SVxTemplateFxDesc>& list)
{
    VxReadTemplateList(reader, "timelineVideoFx", [&] { list.push_back(readFx(reader, TimelineFx)); });
}

void VxReadTemplateGraphCompositors(
    CVxXmlStreamReader& reader, std::vector<SVxTemplateCompositorDesc>& list, const CVxString& templateFolder)
{
    VxReadTemplateList(
        reader, "graphCompositor", [&] { list.push_back(readCompositor(reader, templateFolder)); });
}
