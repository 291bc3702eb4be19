#pragma once

#include "CVxBaseEffectContext.h"
#include "CVxString.h"

#include <array>
#include <memory>

class CVxFaceMeshModel;
class CVxFaceMeshObjectStore;

// The descriptions one use of "face mesh internal" and "face mesh external" draws: one per internal
// slot and the one external file or text. Files come from the effect's store, shared with its other
// uses; text is parsed for this use alone. The store is kept while anything of it is held, so that
// what is held goes back to the store it came from, however long the framework keeps the context.
//
// Used by the rendering thread of its effect.
class CVxFaceMeshContext : public CVxBaseEffectContext {
public:
    static constexpr int kSlots = 22;

    explicit CVxFaceMeshContext(IVxEffectDescriptor* descriptor);
    ~CVxFaceMeshContext() override;

    // Slot k's description of the file, read again only for a new path; null for k past the slots
    // or a file that does not read (whose path is then forgotten, so the next call tries again).
    CVxFaceMeshModel* GetInternalDescription(
        int slot, const CVxString& path, const std::shared_ptr<CVxFaceMeshObjectStore>& store);
    // The description of the file; with noCache the one held is given back first on every call.
    CVxFaceMeshModel* GetExternalDescription(
        const CVxString& path, bool noCache, const std::shared_ptr<CVxFaceMeshObjectStore>& store);
    // The description parsed from the text, parsed again only for new text.
    CVxFaceMeshModel* GetStringDescription(const CVxString& text, const std::shared_ptr<CVxFaceMeshObjectStore>& store);

protected:
    void OnCleanup(void* argument1, void* argument2, void* argument3) override;

private:
    // Everything held goes back when the store changes.
    void UseStore(const std::shared_ptr<CVxFaceMeshObjectStore>& store);
    // The store's model of the path, read and entered when it has none; null (logged) when the path
    // leaves its folder (VxContainedPackageFile) or, with the prefix, when the file does not read.
    CVxFaceMeshModel* AcquireOrLoad(const CVxString& path, const char* failurePrefix);
    void GiveBackSingle();
    void GiveBackAll();

    std::shared_ptr<CVxFaceMeshObjectStore> m_store;
    CVxFaceMeshModel* m_single = nullptr;
    bool m_singleFromStore = false;
    // Owns m_single when it was parsed from text.
    std::unique_ptr<CVxFaceMeshModel> m_parsed;
    CVxString m_externalPath;
    CVxString m_text;
    std::array<CVxString, kSlots> m_slotPaths;
    std::array<CVxFaceMeshModel*, kSlots> m_slots {};
};
