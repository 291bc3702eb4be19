// What the engine asks of the effect about the scene contexts that render through it: their
// detector entries and the dropping of those nobody else holds.
#include "CVxARScene_p.h"

#include "CVxARSceneContext_p.h"

void CVxARScene::AcquireDetectorForContext(CVxARSceneContext* context)
{
    // Only an entry the context already had is reserved again; a new one waits for its render.
    if (context)
        context->detectionSettings().acquireDetectorEntry(creationFlag() != 0, true);
}

void CVxARScene::ReleaseDetectorForContext(CVxARSceneContext* context)
{
    if (context)
        context->detectionSettings().releaseDetectorEntry(creationFlag() != 0);
}

void CVxARScene::PruneContexts()
{
    std::vector<CVxComPtr<CVxARSceneContext>> kept;
    {
        const std::lock_guard<std::mutex> lock(m_contextsLock);
        std::vector<CVxComPtr<CVxARSceneContext>> remaining;
        for (CVxComPtr<CVxARSceneContext>& context : m_contexts) {
            context->AddRef();
            const bool onlyOurs = context->Release() == 1;
            if (!onlyOurs) {
                remaining.push_back(context);
                // Our own reference keeps the context alive should ReleaseRenderer empty the list
                // while it is being reset below.
                kept.push_back(context);
            }
        }
        m_contexts.swap(remaining);
    }
    for (CVxComPtr<CVxARSceneContext>& context : kept)
        context->Reset(nullptr, nullptr, nullptr);
}

void CVxARScene::RememberContext(CVxARSceneContext* context)
{
    const std::lock_guard<std::mutex> lock(m_contextsLock);
    for (const CVxComPtr<CVxARSceneContext>& known : m_contexts)
        if (known.get() == context)
            return;
    context->AddRef();
    m_contexts.emplace_back(context);
}

std::size_t CVxARScene::contextCount()
{
    const std::lock_guard<std::mutex> lock(m_contextsLock);
    return m_contexts.size();
}

CVxARSceneAudioPlayer* CVxARScene::audioPlayer()
{
    return m_audioPlayer.get();
}

CVxARSceneRegistry* CVxARScene::registry()
{
    return m_descriptionCache.get();
}

IVxVideoEffect* CVxARScene::subEffect(const char* name)
{
    for (std::size_t kind = 0; kind < SubEffectCount; ++kind)
        if (std::strcmp(subEffectNames()[kind], name) == 0)
            return m_subEffects[kind].get();
    return nullptr;
}
