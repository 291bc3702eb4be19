/*
 * Hands out face mesh models and keeps track of what has to go back. Each getter first settles the
 * store, then returns the held model if the request is unchanged, else gives the old one back and
 * fetches a new one. A model from the store is released there, while a text model is owned here.
 * The returned pointers are therefore good only until the next change of request, store switch or
 * cleanup.
 */
#include "CVxFaceMeshContext_p.h"

#include "CVxFaceMeshModel.h"
#include "CVxFaceMeshObjectStore.h"
#include "CVxMessageLogger.h"
#include "VxContainedPath.h"

CVxFaceMeshContext::CVxFaceMeshContext(IVxEffectDescriptor* descriptor)
    : CVxBaseEffectContext(descriptor)
{
}

CVxFaceMeshContext::~CVxFaceMeshContext()
{
    GiveBackAll();
}

void CVxFaceMeshContext::OnCleanup(void*, void*, void*)
{
    GiveBackAll();
}

void CVxFaceMeshContext::UseStore(const std::shared_ptr<CVxFaceMeshObjectStore>& store)
{
    if (store == m_store)
        return;
    // Must come before the assignment, because GiveBackAll releases into m_store.
    GiveBackAll();
    m_store = store;
}

CVxFaceMeshModel* CVxFaceMeshContext::AcquireOrLoad(const CVxString& path, const char* failurePrefix)
{
    if (!m_store)
        return nullptr;
    // The paths come from packages: a file outside its own folder is never opened.
    const CVxString file = VxContainedPackageFile(path);
    if (file.isEmpty()) {
        CVxMessageLogger().error(
            "Refused the face mesh description path %s, which leaves its folder", path.toUtf8().constData());
        return nullptr;
    }
    if (CVxFaceMeshModel* held = m_store->acquire(file))
        return held;
    std::unique_ptr<CVxFaceMeshModel> loaded = CVxFaceMeshModel::loadFile(file);
    if (!loaded) {
        CVxMessageLogger().error("%s%s", failurePrefix, path.toUtf8().constData());
        return nullptr;
    }
    // Read before add, which may take over what loaded owns.
    CVxFaceMeshModel* model = loaded.get();
    // Another context of the effect may have entered the same file meanwhile.
    if (!m_store->add(file, loaded))
        return m_store->acquire(file);
    return model;
}

CVxFaceMeshModel* CVxFaceMeshContext::GetInternalDescription(
    int slot, const CVxString& path, const std::shared_ptr<CVxFaceMeshObjectStore>& store)
{
    if (slot < 0 || slot >= kSlots)
        return nullptr;
    UseStore(store);
    const std::size_t k = std::size_t(slot);
    // Compares the path as requested, not the resolved file. Two slots with the same path each
    // acquire it, and each gives back its own use.
    if (m_slots[k] && path == m_slotPaths[k])
        return m_slots[k];
    if (m_slots[k] && m_store)
        m_store->release(m_slots[k]);
    m_slots[k] = AcquireOrLoad(path, "Invalid internal face mesh description file: ");
    m_slotPaths[k] = m_slots[k] ? path : CVxString();
    return m_slots[k];
}

CVxFaceMeshModel* CVxFaceMeshContext::GetExternalDescription(
    const CVxString& path, bool noCache, const std::shared_ptr<CVxFaceMeshObjectStore>& store)
{
    UseStore(store);
    // m_singleFromStore keeps a text model from being returned for a path.
    if (m_single && m_singleFromStore && !noCache && path == m_externalPath)
        return m_single;
    GiveBackSingle();
    m_single = AcquireOrLoad(path, "Invalid face mesh description file: ");
    m_singleFromStore = true;
    m_externalPath = m_single ? path : CVxString();
    return m_single;
}

CVxFaceMeshModel* CVxFaceMeshContext::GetStringDescription(
    const CVxString& text, const std::shared_ptr<CVxFaceMeshObjectStore>& store)
{
    UseStore(store);
    if (m_single && !m_singleFromStore && text == m_text)
        return m_single;
    GiveBackSingle();
    m_parsed = CVxFaceMeshModel::loadText(text);
    // m_single only points at what m_parsed owns, so it is not released to the store.
    m_single = m_parsed.get();
    m_singleFromStore = false;
    if (!m_single)
        CVxMessageLogger().error("Invalid face mesh description string: %s", text.toUtf8().constData());
    m_text = m_single ? text : CVxString();
    return m_single;
}

void CVxFaceMeshContext::GiveBackSingle()
{
    if (m_single && m_singleFromStore && m_store)
        m_store->release(m_single);
    // Cleared for both kinds, and the two remembered requests with it, so a switch between file
    // and text starts fresh.
    m_single = nullptr;
    m_parsed.reset();
    m_externalPath = CVxString();
    m_text = CVxString();
}

void CVxFaceMeshContext::GiveBackAll()
{
    GiveBackSingle();
    for (std::size_t k = 0; k < m_slots.size(); ++k) {
        if (m_slots[k] && m_store)
            m_store->release(m_slots[k]);
        // A second pass, as when the destructor follows OnCleanup, finds null and releases nothing
        // twice.
        m_slots[k] = nullptr;
        m_slotPaths[k] = CVxString();
    }
}
