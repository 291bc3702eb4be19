// Reads arbitrary text as a caption package's animation, renderer and context descriptions and fits
// them to a caption. What must hold for any input: every piece can be spliced into a description
// (it reads as well-formed XML inside a root element), and every path it keeps leads into the
// packages' root.
#include "CVxXmlStreamReader.h"
#include "VxCaptionDescriptionXml.h"
#include "VxCaptionPackageDescriptions.h"

#include <cstdint>
#include <cstdlib>

namespace {

const SVxPackagePaths kPaths { CVxString::fromLatin1("captionanimation/A1/"),
    CVxString::fromLatin1("/r/captionanimation/A1"), CVxString::fromLatin1("/r") };

// A path written by the adaptation, as it resolves from the root.
void checkPath(const CVxStringRef& value)
{
    if (value.isEmpty())
        return;
    const CVxString path = value.toString();
    if (!path.startsWith(kPaths.prefix) || !VxPathStaysInsideRoot(kPaths.root + CVxChar('/') + path, kPaths.root))
        std::abort();
}

void checkPathList(const CVxStringRef& list)
{
    for (const CVxStringRef& item : list.split(CVxChar(',')))
        checkPath(item);
}

// Where each kind of piece names files: animations in tracks and params, renderers in layers,
// contexts in their text track's glyph images.
enum ECheck { kSources = 1, kLayers = 2, kGlyphImages = 4 };

void checkPiece(const CVxString& piece, int checks)
{
    CVxXmlStreamReader reader(CVxString::fromLatin1("<root>") + piece + CVxString::fromLatin1("</root>"));
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement)
            continue;
        const CVxXmlStreamAttributes attributes = reader.attributes();
        if ((checks & kLayers) && reader.name() == CVxLatin1String("layer")) {
            checkPathList(attributes.value(CVxLatin1String("images")));
            checkPathList(attributes.value(CVxLatin1String("masks")));
        }
        if ((checks & kGlyphImages) && reader.name() == CVxLatin1String("textTrack"))
            checkPathList(attributes.value(CVxLatin1String("glyphBGImages")));
        if (!(checks & kSources))
            continue;
        if (reader.name() == CVxLatin1String("track"))
            checkPath(attributes.value(CVxLatin1String("source")));
        const CVxStringRef param = attributes.value(CVxLatin1String("name"));
        if (reader.name() == CVxLatin1String("param")
            && (param == CVxLatin1String("source") || param == CVxLatin1String("alphaChannelSource"))
            && attributes.hasAttribute(CVxLatin1String("value")))
            checkPath(attributes.value(CVxLatin1String("value")));
    }
    if (reader.hasError())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 16))
        return 0;
    const CVxString input = CVxString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    SVxCaptionAnimationLengths timing;
    timing.referenceDuration = size % 3 == 0 ? 0 : 700;
    timing.captionDuration = 3000;
    timing.period = 1200;
    timing.inDuration = 500;
    timing.outDuration = 2147483647;
    for (int kind : { VxCaptionAnimationPeriod, VxCaptionAnimationIn, VxCaptionAnimationOut }) {
        SVxCaptionAnimationMarks marks;
        const CVxString adapted = VxAdaptAnimationDescription(input, kind, kPaths, timing, marks);
        checkPiece(adapted, kSources);
        CVxString tracks;
        CVxString rest;
        VxSplitTrackElements(adapted, tracks, rest);
        checkPiece(tracks, kSources);
        checkPiece(rest, kSources);
    }
    const CVxString renderer = VxAdaptRendererDescription(input, kPaths, 36);
    checkPiece(renderer, kLayers);
    const CVxString context = VxAdaptContextDescription(input, kPaths, {});
    checkPiece(VxReplaceComplexRender(context, renderer, false), kGlyphImages);
    return 0;
}
