/*
 * Loads one particle description, from a file or from text, and keeps the emitters built from it.
 * Each load method returns early when its source is unchanged; otherwise it gives the old
 * description back through DropDescription, reads the new one and ends in BuildEmitters. Emitters
 * hold pointers into the description, so they are deleted before it goes. In each frame AdvanceAll
 * comes first and FillAllVertices then turns the particles into vertex data.
 */
#include "CVxParticleSystemContext.h"

#include "CVxFile.h"
#include "CVxFileInfo.h"
#include "CVxMessageLogger.h"
#include "CVxXmlStreamReader.h"
#include "CVxParticleSubEmitter.h"
#include "CreateParticleSystemDesc.h"

namespace {

// Every context draws the same random sequence, so one description looks the same in each.
constexpr std::uint32_t kParticleContextSeed = 17;

// The first "particleSystem" element of the document; other elements are skipped whole.
std::unique_ptr<SVxParticleSystemDesc> readParticleDocument(
    SVxParticleSystemDesc::Cache* cache, CVxXmlStreamReader& reader)
{
    while (!reader.atEnd()) {
        if (reader.readNext() != CVxXmlStreamReader::StartElement)
            continue;
        if (reader.name() == CVxLatin1String("particleSystem"))
            return CreateParticleSystemDesc(cache, reader);
        // A particleSystem nested inside another element is skipped with it, so the result is null
        // if none stands at the level read here.
        reader.skipCurrentElement();
    }
    return nullptr;
}

} // namespace

CVxParticleSystemContext::CVxParticleSystemContext(IVxEffectDescriptor* descriptor)
    : CVxBaseEffectContext(descriptor)
{
}

// A child released without its one-time call still gives its description back.
CVxParticleSystemContext::~CVxParticleSystemContext()
{
    DropDescription();
}

VxResult CVxParticleSystemContext::nonDelegatingQueryInterface(const IID& iid, void** out)
{
    // The cast selects this base within an object that has several; the caller needs the address
    // of the interface it asked for.
    if (VxIsEqualIID(iid, IID_IVxParticleSystemEffectContext))
        return VxGetInterface(static_cast<IVxParticleSystemEffectContext*>(this), out);
    return CVxBaseEffectContext::nonDelegatingQueryInterface(iid, out);
}

void CVxParticleSystemContext::LoadFromFile(const std::shared_ptr<Cache>& cache, const CVxString& path)
{
    m_cache = cache;
    if (m_fromFile) {
        if (path == m_descriptionPath)
            return;
        DropDescription();
        // Forgotten at once: were the new path not read, going back to this one must load it.
        m_descriptionPath.clear();
        m_descriptionFolder.clear();
    } else {
        // DropDescription reads m_fromFile to choose between cache and delete, so the flag changes
        // after it. Set earlier, a description made from text would be put into the cache.
        DropDescription();
        m_descriptionText.clear();
        m_fromFile = true;
    }
    if (SVxParticleSystemDesc* cached = cache->acquire(path)) {
        m_description = cached;
    } else {
        if (!CVxFile::exists(path)) {
            // This return and the one after a failed open come before m_descriptionPath is set, so
            // the next call with the same path tries again.
            CVxMessageLogger().error() << "Description file " << path << " doesn't exists!";
            return;
        }
        CVxFile file(path);
        if (!file.open(CVxIODevice::ReadOnly)) {
            CVxMessageLogger().error() << "Failed to open file " << path << " due to " << file.errorString();
            return;
        }
        CVxXmlStreamReader reader(&file);
        std::unique_ptr<SVxParticleSystemDesc> parsed = readParticleDocument(cache.get(), reader);
        file.close();
        // The raw pointer is taken before add, which receives the unique_ptr itself and may leave
        // it empty.
        SVxParticleSystemDesc* own = parsed.get();
        if (cache->add(path, parsed)) {
            m_description = own;
        } else if (parsed) {
            // Another context cached the path meanwhile: share its description, not a second copy.
            parsed.reset();
            m_description = cache->acquire(path);
        }
    }
    m_descriptionPath = path;
    m_descriptionFolder = CVxFileInfo(path).path();
    BuildEmitters();
}

void CVxParticleSystemContext::LoadFromString(const std::shared_ptr<Cache>& cache, const CVxString& text)
{
    m_cache = cache;
    if (m_fromFile) {
        // Done while m_fromFile is still true, so the description returns to the cache and is not
        // deleted while other contexts may share it.
        DropDescription();
        m_descriptionPath.clear();
        m_descriptionFolder.clear();
        m_fromFile = false;
    } else {
        if (text == m_descriptionText)
            return;
        DropDescription();
        m_descriptionText.clear();
    }
    CVxXmlStreamReader reader(text);
    m_description = readParticleDocument(cache.get(), reader).release();
    // Remembered even when the text held no description, so the same text is not parsed again in
    // each frame.
    m_descriptionText = text;
    BuildEmitters();
}

void CVxParticleSystemContext::DropDescription()
{
    DeleteEmitters();
    if (!m_description)
        return;
    if (m_fromFile)
        m_cache->put(m_description);
    else
        delete m_description;
    // Nulling the pointer lets cleanup and the destructor both call this: the second call finds
    // nothing to give back.
    m_description = nullptr;
}

void CVxParticleSystemContext::BuildEmitters()
{
    DeleteEmitters();
    if (!m_description)
        return;
    for (const std::unique_ptr<SVxParticleEmitterDesc>& emitter : m_description->emitters) {
        m_emitters.push_back(std::make_unique<CVxParticleEmitter>(this, emitter.get()));
        // Emitters for the other device orientations wait until their driver enables one.
        const CVxString& name = emitter->name;
        // Only the end of the name counts: "spark_90" is disabled here, "spark" and "spark_45" are
        // not.
        if (name.endsWith(CVxString("_90")) || name.endsWith(CVxString("_180")) || name.endsWith(CVxString("_270")))
            SetEmitterEnabled(name, false);
    }
}

void CVxParticleSystemContext::DeleteEmitters()
{
    m_emitters.clear();
}

void CVxParticleSystemContext::AdvanceAll(std::int32_t timeMs, const CVxString& resourceFolder)
{
    for (const std::unique_ptr<CVxParticleEmitter>& emitter : m_emitters)
        CVxParticleEmitter::AdvanceTree(emitter.get(), timeMs, resourceFolder);
}

void CVxParticleSystemContext::FillAllVertices(std::int32_t timeMs)
{
    for (const std::unique_ptr<CVxParticleEmitter>& emitter : m_emitters) {
        emitter->renderState().FillVertices({ &emitter->particles() }, timeMs);
        for (const std::unique_ptr<SVxSubEmitterGroup>& group : emitter->subEmitterGroups()) {
            // One queue for each instance goes into a single call, so the group fills one buffer.
            // A group without instances passes an empty list.
            std::vector<const SVxParticleRenderState::Queue*> queues;
            for (const std::unique_ptr<CVxParticleSubEmitter>& instance : group->emitters)
                queues.push_back(&instance->particles());
            group->renderState.FillVertices(queues, timeMs);
        }
    }
}

std::uint32_t CVxParticleSystemContext::ParticleSeed() const
{
    return kParticleContextSeed;
}

void CVxParticleSystemContext::OnCleanup(void*, void*, void*)
{
    DropDescription();
    Children released;
    {
        const std::lock_guard<std::mutex> lock(m_childLock);
        // The lists are emptied under the lock, but the children are cleaned up after it is
        // released. A child's cleanup may put its description back into the cache, whose lock must
        // not be taken while a child lock is held.
        released.swap(m_children);
        released.insert(released.end(), m_childPool.begin(), m_childPool.end());
        m_childPool.clear();
        released.insert(released.end(), m_retiredChildren.begin(), m_retiredChildren.end());
        m_retiredChildren.clear();
    }
    for (const CVxComPtr<CVxParticleSystemContext>& child : released)
        child->Cleanup(nullptr, nullptr, nullptr);
}

void CVxParticleSystemContext::OnReleaseCachedResources(void*, void*, void*)
{
    for (const std::unique_ptr<CVxParticleEmitter>& emitter : m_emitters) {
        emitter->renderState().ReleaseGpuResources();
        for (const std::unique_ptr<SVxSubEmitterGroup>& group : emitter->subEmitterGroups())
            group->renderState.ReleaseGpuResources();
    }
    // Held through the calls so that neither list changes while it is walked.
    const std::lock_guard<std::mutex> lock(m_childLock);
    for (const Children* list : { &m_children, &m_childPool }) {
        for (const CVxComPtr<CVxParticleSystemContext>& child : *list)
            child->ReleaseCachedResources(nullptr, nullptr, nullptr);
    }
}
