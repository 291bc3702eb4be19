/*
 * Turns a theme package folder into lists of effects, file names and caption styles, and answers
 * which of those effects fit a given clip or cut. read() loads "theme.xml", hands its bytes to
 * readDocument() and then reads the three caption style files. The element readers share one XML
 * reader: each expects it on the element to read and leaves that element behind, by going through
 * its children or skipping it, so that the caller's loop goes on with the next sibling. Effects
 * are checked against the lookup while parsing, so clipFiltersFor() and transitionFor() only weigh
 * occurrence and priority.
 */
#include "SVxThemeDescription.h"

#include "CVxAppFxDesc.h"
#include "CVxFile.h"
#include "CVxLatin1String.h"
#include "CVxMessageLogger.h"
#include "CVxStringList.h"
#include "CVxXmlStreamReader.h"
#include "VxPackageRatioClasses.h"
#include "VxTextTrackStyle.h"
#include "VxXmlChildElements_p.h"

#include <algorithm>

namespace {

CVxString attributeOf(const CVxXmlStreamReader& reader, const char* name)
{
    return reader.attributes().value(CVxLatin1String(name)).toString();
}

int readInt(const CVxString& text)
{
    bool ok = false;
    // Trimming lets a list such as "1, 3" parse once it is split at the commas. Text that is not a
    // number counts as 0.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// False when the id was already there.
template <typename Value>
bool addFirst(std::vector<std::pair<CVxByteArray, Value>>& entries, const CVxByteArray& id, const Value& value)
{
    // A linear search over a vector instead of a map, because the entries must stay in file order.
    const bool known = std::any_of(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == id; });
    if (!known)
        entries.emplace_back(id, value);
    return !known;
}

// A parameter whose declared type has a text form.
bool acceptsParam(const CVxAppFxDesc& effect, const CVxByteArray& id)
{
    const SVxAppFxParamDef* param = effect.findParamDef(id);
    if (!param)
        return false;
    switch (param->definition.type) {
    case VxParamTypeInt:
    case VxParamTypeFloat:
    case VxParamTypeBoolean:
    case VxParamTypeString:
    case VxParamTypeColor:
    case VxParamTypePosition2D:
    case VxParamTypePosition3D:
        return true;
    default:
        return false;
    }
}

bool acceptsMenuItem(const CVxAppFxDesc& effect, const CVxByteArray& id, const CVxString& value)
{
    const SVxAppFxMenuDef* menu = effect.findMenuDef(id);
    return menu && std::any_of(menu->items.begin(), menu->items.end(), [&](const SVxAppFxMenuItem& item) {
        // The match is exact, case included; the item's text is widened from Latin-1 to compare it
        // with the attribute.
        return CVxString::fromLatin1(item.first) == value;
    });
}

// A "filter" or "transition" element; false for one without a name or of an effect that does not
// exist.
bool readEffect(CVxXmlStreamReader& reader, SVxThemeFxDescription* fx, const VxVideoFxDescriptorLookup& effects)
{
    fx->name = attributeOf(reader, "name").toLatin1();
    if (fx->name.isEmpty()) {
        reader.skipCurrentElement();
        return false;
    }
    // "none" in any case is not looked up: it is kept as an entry with a null effect. As a
    // transition it still competes, so a "None" listed for cut 2 outranks a transition meant for
    // every cut.
    const bool none = CVxString::fromLatin1(fx->name).compare(CVxLatin1String("none"), Vx::IgnoreCase) == 0;
    const CVxAppFxDesc* effect = none ? nullptr : effects(fx->name);
    if (!none && !effect) {
        CVxMessageLogger().error() << "Unknown video App FX " << fx->name;
        reader.skipCurrentElement();
        return false;
    }
    const CVxString occurrence = attributeOf(reader, "occurrence");
    // Any other occurrence text, or none at all, leaves the default Every.
    if (occurrence == CVxLatin1String("indices")) {
        fx->occurrence = SVxThemeFxDescription::Listed;
        // Empty parts are dropped before readInt() could turn them into 0: "1,,-1" gives the
        // indices 1 and -1.
        for (const CVxString& part : attributeOf(reader, "indices").split(CVxChar(','), CVxString::DropEmpty))
            fx->indices.insert(readInt(part));
    } else if (occurrence == CVxLatin1String("period")) {
        fx->occurrence = SVxThemeFxDescription::Periodic;
        fx->firstIndex = readInt(attributeOf(reader, "firstIndex"));
        // appliesTo() takes a remainder by period, so 0 must not get through. A missing, zero or
        // negative period becomes 1, which means every clip from firstIndex on.
        fx->period = std::max(readInt(attributeOf(reader, "period")), 1);
    }
    // "None" has no parameters to set.
    VxForEachChildElement(reader, [&] {
        const bool param = reader.name() == CVxLatin1String("param");
        const bool menu = reader.name() == CVxLatin1String("menu");
        const CVxByteArray id = attributeOf(reader, "id").toLatin1();
        const CVxString value = attributeOf(reader, "value");
        if (param && effect && acceptsParam(*effect, id)) {
            // The path flag is looked at only when the value was stored. A repeated id with isPath
            // set must not mark the first value, which stays in force, as a path.
            if (addFirst(fx->params, id, value) && VxReadThemeBoolean(attributeOf(reader, "isPath")))
                fx->pathParams.insert(id);
        } else if (menu && effect && acceptsMenuItem(*effect, id, value)) {
            addFirst(fx->menus, id, value);
        }
        // Runs for accepted and rejected children alike, so that the reader leaves the element
        // before the next one is asked for.
        reader.skipCurrentElement();
        return true;
    });
    return true;
}

// The children named childName of the element the reader stands on, read as effects.
std::vector<SVxThemeFxDescription> readEffects(
    CVxXmlStreamReader& reader, const char* childName, const VxVideoFxDescriptorLookup& lookup)
{
    std::vector<SVxThemeFxDescription> effects;
    VxForEachChildElement(reader, [&] {
        SVxThemeFxDescription fx;
        if (!(reader.name() == CVxLatin1String(childName)))
            reader.skipCurrentElement();
        else if (readEffect(reader, &fx, lookup))
            effects.push_back(std::move(fx));
        return true;
    });
    return effects;
}

// The effects of every "filterList" child.
std::vector<SVxThemeFxDescription> readFilterLists(CVxXmlStreamReader& reader, const VxVideoFxDescriptorLookup& lookup)
{
    std::vector<SVxThemeFxDescription> effects;
    VxForEachChildElement(reader, [&] {
        if (!(reader.name() == CVxLatin1String("filterList"))) {
            reader.skipCurrentElement();
            return true;
        }
        for (SVxThemeFxDescription& fx : readEffects(reader, "filter", lookup))
            effects.push_back(std::move(fx));
        return true;
    });
    return effects;
}

// The whole file, and the default text of its first text track, translated.
CVxString readCaptionStyle(const CVxString& path, const VxTranslationMap& translations, CVxString* text)
{
    CVxFile file(path);
    // On failure *text is left as it was; only the returned style is null.
    if (!file.open(CVxIODevice::ReadOnly))
        return CVxString();
    const CVxString style = CVxString::fromUtf8(file.readAll());
    if (text) {
        *text = getTextTrackSource(style);
        // The style's own text is the key of the translation map; a text without an entry stays
        // untranslated.
        const auto translated = translations.find(*text);
        if (translated != translations.end())
            *text = translated->second;
    }
    return style;
}

} // namespace

bool SVxThemeDescription::read(const CVxString& packageFolder, int aspectRatioFlag,
    const VxTranslationMap& translations, const VxVideoFxDescriptorLookup& effects)
{
    // An empty std::function throws when called, so a missing lookup is refused before parsing
    // starts.
    if (packageFolder.isEmpty() || !effects)
        return false;
    // Set before the file is opened, because styleFile builds its paths on it; it therefore stays
    // set even when read() returns false for a missing "theme.xml".
    folder = packageFolder + CVxChar('/');
    CVxFile file(packageFolder + CVxLatin1String("/theme.xml"));
    if (!file.open(CVxIODevice::ReadOnly))
        return false;
    readDocument(file.readAll(), aspectRatioFlag, effects);
    const CVxString suffix = aspectRatioFileSuffix(aspectRatioFlag);
    // The ratio's suffix goes between the stem and ".xml", the same suffix that readDocument()
    // appends to element names.
    const auto styleFile = [&](const char* stem) {
        return folder + CVxLatin1String(stem) + suffix + CVxLatin1String(".xml");
    };
    headCaptionStyle = readCaptionStyle(styleFile("head-caption-style"), translations, &headCaptionText);
    tailCaptionStyle = readCaptionStyle(styleFile("tail-caption-style"), translations, &tailCaptionText);
    // Clip captions have no default text to extract, hence the null pointer.
    clipCaptionStyle = readCaptionStyle(styleFile("clip-caption-style"), translations, nullptr);
    return true;
}

// Adds to what the object already holds: a hasTitle that is already set blocks a new title, and
// music files are appended. Call it on a fresh object to get one document's content alone.
void SVxThemeDescription::readDocument(
    const CVxByteArray& document, int aspectRatioFlag, const VxVideoFxDescriptorLookup& effects)
{
    const CVxString suffix = aspectRatioFileSuffix(aspectRatioFlag);
    // Only elements carrying the ratio's suffix match below, so those of other ratios end up
    // skipped. "theme" and "musicTrack" are compared without a suffix and serve every ratio.
    const auto named = [&](const char* stem) { return CVxLatin1String(stem) + suffix; };
    const CVxString title = named("title");
    const CVxString trailer = named("trailer");
    const CVxString clips = named("clips");
    const CVxString timelineFilterList = named("timelineFilterList");
    const CVxString transitionList = named("transitionList");

    CVxXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement)
            continue;
        if (!(reader.name() == CVxLatin1String("theme"))) {
            // Skips the whole subtree, so a "theme" nested in another element is not found.
            reader.skipCurrentElement();
            continue;
        }
        replace = VxReadThemeBoolean(attributeOf(reader, "replace"));
        VxForEachChildElement(reader, [&] {
            const CVxStringRef name = reader.name();
            // Settled before readFilterLists() moves the reader on, so that the assignments after
            // it need not look at the element's name again.
            const bool isTitle = name == title;
            if (isTitle || name == trailer) {
                bool& has = isTitle ? hasTitle : hasTrailer;
                // Attributes belong to the element the reader stands on, so the file name is taken
                // before the children are read.
                const CVxString fileName = attributeOf(reader, "file");
                // The first element of a kind with a file wins.
                if (has || fileName.isEmpty()) {
                    // An element without a file leaves the flag unset, so a later one of the same
                    // kind can still be taken.
                    reader.skipCurrentElement();
                    return true;
                }
                (isTitle ? titleFilters : trailerFilters) = readFilterLists(reader, effects);
                (isTitle ? titleFile : trailerFile) = fileName;
                has = true;
            } else if (name == clips) {
                // Assigns instead of appending: unlike title and trailer, the last element of this
                // name wins, and the same goes for the timeline filters and transitions below.
                clipFilters = readFilterLists(reader, effects);
            } else if (name == timelineFilterList) {
                timelineFilters = readEffects(reader, "filter", effects);
            } else if (name == transitionList) {
                transitions = readEffects(reader, "transition", effects);
            } else if (name == CVxLatin1String("musicTrack")) {
                // With several "musicTrack" elements the last flag holds, while the files of all
                // of them are collected in order.
                musicRepeatLast = VxReadThemeBoolean(attributeOf(reader, "repeatLast"));
                VxForEachChildElement(reader, [&] {
                    const CVxString music = attributeOf(reader, "file");
                    if (reader.name() == CVxLatin1String("music") && !music.isEmpty())
                        musicFiles.push_back(music);
                    reader.skipCurrentElement();
                    return true;
                });
            } else {
                reader.skipCurrentElement();
            }
            return true;
        });
    }
}

// The pointers refer into clipFilters and hold only while this object lives and that vector is
// unchanged. An index not below count gives an empty list.
std::vector<const SVxThemeFxDescription*> SVxThemeDescription::clipFiltersFor(std::uint32_t count, std::uint32_t index) const
{
    std::vector<const SVxThemeFxDescription*> chosen;
    for (const SVxThemeFxDescription& fx : clipFilters) {
        if (fx.appliesTo(count, index))
            chosen.push_back(&fx);
    }
    return chosen;
}

const SVxThemeFxDescription* SVxThemeDescription::transitionFor(std::uint32_t count, std::uint32_t index) const
{
    const SVxThemeFxDescription* chosen = nullptr;
    for (const SVxThemeFxDescription& fx : transitions) {
        // The strict comparison keeps the earlier of two equal priorities. With an Every entry and
        // a Periodic one from 0 with period 2, cut 2 of 5 gets the Periodic (200 over 100) and cut
        // 1 the Every entry.
        if (fx.appliesTo(count, index) && (!chosen || fx.priority() > chosen->priority()))
            chosen = &fx;
    }
    return chosen;
}
