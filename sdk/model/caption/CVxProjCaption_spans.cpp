// A caption's styled ranges and the renderer packages that give complex renders to ordinary
// captions and to ranges.
#include "CVxProjCaption.h"

#include "CVxMessageLogger.h"
#include "EVxCaptionStyleChange.h"
#include "VxCaptionDescriptionXml.h"
#include "VxCaptionSpanList.h"
#include "VxComplexRenderFactory.h"
#include "VxComplexRenderReader.h"

namespace {

constexpr int kSpanRendererAssetType = 9;
constexpr int kNormalTextSpan = 12;

// Spans whose value is a length, kept in scene units and shown in canvas units. Reading and
// writing the parameters both ask here, so a type added to the list is converted in both
// directions.
bool isScaledSpan(int type)
{
    return type == kVxOutlineWidthSpan || type == kNormalTextSpan;
}

// Parsed, scaled to the font height when designed at another one, and finished.
CVxRefPtr<CVxStoryboardCaptionComplexRender> createScaledComplexRender(const CVxString& description, float fontHeight)
{
    // An empty description stands for a renderer that could not be found; callers drop the span
    // when they get null.
    if (description.isEmpty())
        return nullptr;
    const CVxRefPtr<CVxStoryboardCaptionComplexRender> parsed = ParseComplexRenderDescription(description);
    return PrepareComplexRender(parsed.get(), fontHeight);
}

} // namespace

// Leaves out untouched when the package does not resolve. The effect must exist, since it is used
// unchecked below.
bool CVxProjCaption::adaptedRenderer(const CVxString& resourceFolder, const CVxString& rendererId, CVxString& out)
{
    SVxCaptionPackage renderer;
    if (!resolveCaptionPackage(rendererId, kSpanRendererAssetType, renderer)) {
        CVxMessageLogger().error() << "Invalid caption renderer package id " << rendererId;
        return false;
    }
    // With no resource folder in use, the renderer's own folder becomes it and its paths need no
    // prefix.
    if (resourceFolder.isEmpty())
        m_effect->setStringParam("Resource Dir", renderer.folder);
    const CVxString root = getAssetPackageRootPath();
    SVxPackagePaths paths { CVxString(), renderer.folder, root };
    // A modular caption's resource folder is the packages' root, so the relative path is enough.
    // An ordinary caption's paths first climb two levels: a relative path a/b becomes ../../a/b.
    if (!resourceFolder.isEmpty())
        paths.prefix = (m_isModular ? CVxString() : CVxString::fromLatin1("../../"))
            + VxPackageRelativePath(renderer.folder, root);
    // Even unprefixed, the renderer's paths must stay inside the packages.
    out = VxAdaptRendererDescription(renderer.description, paths, float(renderer.referenceFontSize));
    return true;
}

CVxString CVxProjCaption::getRendererDescription(const CVxString& resourceFolder, const CVxString& rendererId)
{
    CVxString renderer;
    return adaptedRenderer(resourceFolder, rendererId, renderer) ? renderer : CVxString();
}

// An unknown renderer is logged and leaves the description as it was, so applying a style goes on
// without it.
CVxString CVxProjCaption::applyRendererToDescription(
    const CVxString& description, const CVxString& resourceFolder, const CVxString& rendererId)
{
    CVxString renderer;
    if (!adaptedRenderer(resourceFolder, rendererId, renderer))
        return description;
    return VxReplaceComplexRender(description, renderer, true);
}

// A value is either a renderer package id or, with the internal prefix, a key into
// m_complexRenders. A key not found there gives an empty string.
CVxString CVxProjCaption::complexRenderDescription(const CVxString& value, const CVxString& resourceFolder)
{
    if (!value.startsWith(VxInternalComplexRenderPrefix()))
        return getRendererDescription(resourceFolder, value);
    const auto found = m_complexRenders.find(value);
    return found == m_complexRenders.end() ? CVxString() : found->second;
}

CVxString CVxProjCaption::writeSpanList(
    const CVxString& description, const CVxString& resourceFolder, const std::vector<SVxCaptionTextSpan>& spans)
{
    const CVxString fragment = VxWriteSpanListFragment(
        spans, [&](const CVxString& value) { return complexRenderDescription(value, resourceFolder); });
    return VxReplaceSpanList(description, fragment, true);
}

// Takes the spans to carry over into a new style. Spans with an internal render are rebuilt from
// m_complexRenders at the current font height, and dropped when the key is gone or the render
// cannot be built; others are copied as they are. Call it while m_styleInfo still holds the old
// style.
std::vector<SVxCaptionTextSpan> CVxProjCaption::keptSpans() const
{
    std::vector<SVxCaptionTextSpan> kept;
    for (const SVxCaptionTextSpan& span : m_styleInfo.spans) {
        const CVxString value = span.value.toString();
        if (span.type != kVxComplexRenderSpan || !value.startsWith(VxInternalComplexRenderPrefix())) {
            kept.push_back(span);
            continue;
        }
        const auto found = m_complexRenders.find(value);
        if (found == m_complexRenders.end())
            continue;
        SVxCaptionTextSpan copy = span;
        copy.complexRender = createScaledComplexRender(found->second, m_styleInfo.height);
        if (copy.complexRender)
            kept.push_back(std::move(copy));
    }
    return kept;
}

void CVxProjCaption::getComplexRenderParams(std::vector<SVxCaptionComplexRenderParam>& out) const
{
    // Emptied before the effect check, so the caller never sees stale entries.
    out.clear();
    if (!m_effect)
        return;
    for (const SVxCaptionTextSpan& span : m_styleInfo.spans) {
        SVxCaptionComplexRenderParam param;
        // This name is handled apart from the type table, here and in setComplexRenderParams(), so
        // a list read out can be passed back in.
        param.name
            = span.type == kVxComplexRenderSpan ? CVxString::fromLatin1("rendererId") : captionSpanTypeName(span.type);
        param.start = span.start;
        param.end = span.end;
        param.value = isScaledSpan(span.type) ? CVxVariant(span.value.toFloat() * m_scaleFactor) : span.value;
        out.push_back(std::move(param));
    }
}

// Replaces the whole list, so an empty one removes the spans. Entries with an unknown name or a
// render that cannot be built are left out, and the result is still true.
bool CVxProjCaption::setComplexRenderParams(const std::vector<SVxCaptionComplexRenderParam>& params)
{
    if (!m_effect)
        return false;
    // This mark makes later style changes that keep user changes carry the spans over.
    markChanged(VxCaptionChangedComplexRender);
    const CVxString resourceFolder = m_effect->getStringParam("Resource Dir");
    std::vector<SVxCaptionTextSpan> spans;
    for (const SVxCaptionComplexRenderParam& param : params) {
        SVxCaptionTextSpan span;
        span.type
            = param.name == CVxLatin1String("rendererId") ? kVxComplexRenderSpan : captionSpanTypeFromName(param.name);
        if (span.type < 0)
            continue;
        span.start = param.start;
        span.end = param.end;
        // The reverse of the reading side: 6 at a scale factor of 2 is stored as 3.
        span.value = isScaledSpan(span.type) ? CVxVariant(param.value.toFloat() / m_scaleFactor) : param.value;
        if (span.type == kVxComplexRenderSpan) {
            span.complexRender = createScaledComplexRender(
                complexRenderDescription(param.value.toString(), resourceFolder), m_styleInfo.height);
            if (!span.complexRender)
                continue;
        }
        spans.push_back(std::move(span));
    }
    // Set before the layout is invalidated, as that may measure the text at once from m_styleInfo.
    // It may also store a new description, which the last step then builds on by reading
    // description() afresh.
    m_styleInfo.spans = spans;
    invalidateLayout();
    storeDescription(writeSpanList(description(), resourceFolder, spans));
    return true;
}
