/*
 * Keeps the registries of video and audio effects, hands out effect instances made from them, and
 * loads the built-in storyboard texts on demand. Construction fills both registries and only then
 * creates the asset package manager. Each registry maps a name to a descriptor that it owns, and
 * creating an effect looks the descriptor up and asks it for an instance. Media queries and detach
 * notices go straight on to the owning context.
 */
#include "CVxStreamingContextResources.h"

#include "CVxAppFxInstance.h"
#include "CVxAssetPackageManager.h"
#include "CVxFile.h"
#include "CVxMessageLogger.h"
#include "CVxStreamingContext.h"
#include "VxAppFxRegistry.h"
#include "VxRegisterPluginAppEffects.h"

#include <vector>

namespace {

using AppFxFactory = std::unique_ptr<CVxAppFxDesc> (*)(const char*);

// The registry type is a template parameter because its alias is private to the class and can't be
// named here. A name whose factory gives null is logged and skipped, so one bad effect doesn't
// stop the rest.
template <typename Registry>
void registerAppFx(Registry* registry, const std::vector<CVxByteArray>& names, AppFxFactory create, const char* failure)
{
    for (const CVxByteArray& name : names) {
        std::unique_ptr<CVxAppFxDesc> descriptor = create(name.constData());
        if (!descriptor) {
            CVxMessageLogger().error() << failure << name;
            continue;
        }
        // emplace keeps the entry already there, so a repeated name leaves the first descriptor in
        // place.
        registry->emplace(name, std::move(descriptor));
    }
}

template <typename Registry>
CVxRefPtr<CVxAppFxInstance> createAppFx(const Registry& registry, const CVxByteArray& name, const char* unknown)
{
    // A null name gives null without a log record; other names that aren't registered are logged
    // below.
    if (name.isNull())
        return nullptr;
    const auto found = registry.find(name);
    if (found == registry.end()) {
        CVxMessageLogger().error() << unknown << name;
        return nullptr;
    }
    return found->second->createInstance();
}

} // namespace

CVxStreamingContextResources::CVxStreamingContextResources(CVxStreamingContext* context)
    : m_context(context)
{
    buildAppFxRegistries();
    m_assetPackageManager = std::make_unique<CVxAssetPackageManager>();
    m_assetPackageManager->setTemplateXmlGenerator(&m_templateXmlGenerator);
}

// Defaulted here because the header only forward-declares the types its unique_ptr members delete.
CVxStreamingContextResources::~CVxStreamingContextResources() = default;

void CVxStreamingContextResources::buildAppFxRegistries()
{
    std::vector<CVxByteArray> names;
    listVideoAppFxNames(&names);
    registerAppFx(&m_videoAppFx, names, createVideoAppFxDesc, "Failed to create video AppFx descriptor of ");
    // Plugin effects go into the same video registry, after the built-in ones; the audio registry
    // gets none.
    RegisterPluginAppEffects(&m_videoAppFx);
    // The vector is reused, so it is emptied to keep video names from reaching the audio factory.
    names.clear();
    listAudioAppFxNames(&names);
    registerAppFx(&m_audioAppFx, names, createAudioAppFxDesc, "Failed to create audio AppFx descriptor of ");
}

CVxRefPtr<CVxAppFxInstance> CVxStreamingContextResources::createVideoAppFx(const CVxByteArray& name)
{
    CVxRefPtr<CVxAppFxInstance> instance = createAppFx(m_videoAppFx, name, "Unknown video AppFx name ");
    // Only video instances are given the package manager; an unknown name has already been logged
    // and passes through as null.
    if (instance)
        instance->setPackageFileLookup(m_assetPackageManager.get());
    return instance;
}

CVxRefPtr<CVxAppFxInstance> CVxStreamingContextResources::createAudioAppFx(const CVxByteArray& name)
{
    return createAppFx(m_audioAppFx, name, "Unknown audio AppFx name ");
}

const CVxAppFxDesc* CVxStreamingContextResources::findVideoAppFxDesc(const CVxByteArray& name) const
{
    // A miss is not logged here, so this also serves to test whether a name is registered.
    const auto found = m_videoAppFx.find(name);
    return found == m_videoAppFx.end() ? nullptr : found->second.get();
}

CVxString CVxStreamingContextResources::cachedDocument(CVxString* cache, const char* path)
{
    // Empty text marks a document as not loaded yet, so a file with no content is read again at
    // each call.
    if (!cache->isEmpty())
        return *cache;
    CVxFile file(CVxString::fromUtf8(path));
    if (!file.open(CVxIODevice::ReadOnly))
        return CVxString();
    *cache = CVxString::fromUtf8(file.readAll());
    return *cache;
}

CVxString CVxStreamingContextResources::getDefaultCaptionDesc()
{
    // One cache serves both captions. The path counts only while the cache is empty, so changing
    // m_captionFade alone would not change the answer.
    return cachedDocument(&m_defaultCaptionDesc,
        m_captionFade ? ":/appfx/storyboard/default-caption.xml" : ":/appfx/storyboard/no-fade-caption.xml");
}

CVxString CVxStreamingContextResources::getDefaultCaptionContextDesc()
{
    return cachedDocument(&m_defaultCaptionContextDesc, ":/appfx/storyboard/default-caption-context.xml");
}

CVxString CVxStreamingContextResources::getThemeEndingDesc()
{
    return cachedDocument(&m_themeEndingDesc, ":/appfx/storyboard/theme-ending.xml");
}

void CVxStreamingContextResources::setDefaultCaptionFade(bool fade)
{
    m_captionFade = fade;
    m_defaultCaptionDesc.clear();
}

bool CVxStreamingContextResources::getAVFileInfo(const CVxString& path, SVxAVFileInfo* out) const
{
    return m_context->getAVFileInfo(path, out, 0);
}

bool CVxStreamingContextResources::getAVFileExtraInfo(
    const CVxString& path, bool needKeyframeTable, IVxAVFileExtraInfo** out) const
{
    return m_context->getAVFileExtraInfo(path, needKeyframeTable, out);
}

void CVxStreamingContextResources::onObjectDetached(CVxProjObject* object) const
{
    m_context->notifyObjectDetached(object);
}
