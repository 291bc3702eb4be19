#pragma once

#include "CVxBaseEffectContext.h"
#include "CVxExpressionVarCtx.h"
#include "CVxString.h"
#include "CVxWaitableEvent.h"
#include "SVx3DVertexBufferDesc.h"
#include "SVxStoryboardResourceFolder.h"
#include "VxStringHash.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <unordered_map>

class CVx3DModelScene;
class CVxCafCacheManager;
class CVxCafCacheManagerBase;
class CVxStoryboard3DFaceModelSlots;
class CVxStoryboard3DImageCache;
class CVxStoryboard3DRealtimeResourcesPreloader;
class CVxStoryboard3DLayer;
class CVxStoryboard3DSceneDescription;
class CVxStoryboard3DSceneStore;
class CVxStoryboardInstanceContextCache;
class CVxThreadPool;
struct SVx3DModelMesh;
struct SVx3DModelPhysicsState;

// What one use of "storyboard3d" keeps from render to render: the scene description it shows (a
// file's, shared through the effect's scene store, or a text's, its own), the storyboard filter
// contexts of that description, the expression variables, and the 3D models its layers imported.
//
// Threads: the thread that renders the use; a realtime use's preloader also imports models, while
// the render thread waits for it before it releases anything. The preload state is atomic.
class CVxStoryboard3DEffectContext : public CVxBaseEffectContext {
public:
    enum EPreloadState : std::int32_t { NotPreloaded = 0, Preloading = 1, Preloaded = 2 };
    // Models kept past a partial release; the avatar's parts are kept whatever their number.
    static constexpr std::size_t kModelScenesKept = 15;

    explicit CVxStoryboard3DEffectContext(IVxEffectDescriptor* descriptor);

    // The description of the file (the path as given is the store's key) or of the text made the
    // one shown; loading what is shown reads nothing. releaseAll chooses how the previous one goes.
    void loadDescriptionFile(CVxStoryboard3DSceneStore* store, const CVxString& path, double duration, bool releaseAll);
    void loadDescriptionText(CVxStoryboard3DSceneStore* store, const CVxString& text, double duration, bool releaseAll);
    // Drops the description; trims the imported models to kModelScenesKept, or drops them all.
    void releaseScene(bool releaseAll);

    // The imported model of a model layer, imported on first use from the layer's "modelFile"
    // inside the resource folder; null for a layer without one or a model that cannot be imported.
    // With face-model slots set, a built-in face model comes from the detector manager of the
    // selector instead, which keeps it.
    CVx3DModelScene* modelScene(CVxThreadPool* pool, CVxStoryboard3DLayer* layer,
        const SVxStoryboardResourceFolder& resourceFolder, bool largeIndexSupport, bool detectorSelector);
    // The GPU buffers of a cached model's mesh, made and filled on the first request (*created
    // tells), for a program that reads tangents when vertexFormat has 0x10; bones go to the GPU when
    // boneAnimation allows. Null without a current GPU context or an index buffer: nothing is kept
    // then, and the next request tries again.
    SVx3DVertexBufferDesc* meshBuffers(const CVx3DModelScene& scene, const SVx3DModelMesh& mesh, bool boneAnimation,
        std::int32_t vertexFormat, bool* created = nullptr);
    // Rewrites the record's positions, normals and tangents from the scene's pose of this update.
    static void updateMeshBuffers(
        const CVx3DModelScene& scene, SVx3DVertexBufferDesc* record, const SVx3DModelMesh& mesh)
    {
        fillMeshBuffers(scene, mesh, record, true);
    }
    // The spring-chain state of a cached model with bone physics under the key, made zeroed on its
    // first request; null for other models. Uses of one model with different keys (faces) move
    // their chains apart.
    SVx3DModelPhysicsState* physicsState(CVx3DModelScene* scene, std::int32_t key);

    // The settings' variables copied in (a null source empties them).
    void setExpressionVariables(CVxExpressionVarCtx* values);
    // Where the scene's names are looked up, and whether the device draws 32-bit indices: set by
    // the effect before each use; a preload works with the values of its request.
    void setResourceFolder(const SVxStoryboardResourceFolder& folder) { m_resourceFolder = folder; }
    void setLargeIndexSupport(bool supported) { m_largeIndexSupport = supported; }
    // Which detector manager the preload takes built-in face models from, and the effect's slots
    // that it registers them in (null: such models are imported from the resource folder).
    void setDetectorSelector(bool selector) { m_detectorSelector = selector; }
    void setFaceModelSlots(CVxStoryboard3DFaceModelSlots* faceModels) { m_faceModelSlots = faceModels; }
    // Takes a queued preload back or waits for the running one; nothing without a preload.
    void cancelPreload();
    // The images the preload decoded, or null before any.
    CVxStoryboard3DImageCache* imageCache() const { return m_imageCache.get(); }
    // The CAF frames the preload decoded, or null before any.
    CVxCafCacheManagerBase* cafFrames() const;

    CVxStoryboard3DSceneDescription* description() const { return m_description; }
    const CVxString& descriptionFolder() const { return m_descriptionFolder; }
    CVxStoryboardInstanceContextCache* filterContext() const { return m_filterContext.get(); }
    CVxExpressionVarCtx* expressionVariables() const { return m_expressionVariables.get(); }
    std::size_t modelSceneCount() const { return m_modelScenes.size(); }
    std::int32_t preloadState() const { return m_preloadState.load(std::memory_order_acquire); }
    bool isPreloaded() const { return preloadState() == Preloaded; }

protected:
    ~CVxStoryboard3DEffectContext() override;

    // Passed on to the filters' effect contexts.
    void OnReset(void* argument1, void* argument2, void* argument3) override;
    // Everything the use holds goes.
    void OnCleanup(void* argument1, void* argument2, void* argument3) override;
    void OnReleaseCachedResources(void* argument1, void* argument2, void* argument3) override;

private:
    friend class CVxStoryboard3DRealtimeResourcesPreloader;

    // What the effect set when the preload was asked for: the render thread sets the next frame's
    // values while the preload runs.
    struct SPreloadInputs {
        SVxStoryboardResourceFolder resourceFolder;
        bool largeIndexSupport = true;
        bool detectorSelector = true;
        CVxStoryboard3DFaceModelSlots* faceModelSlots = nullptr;
    };

    // The preloader's steps, on its thread but for the first three.
    void setPreloader(CVxStoryboard3DRealtimeResourcesPreloader* preloader) { m_preloader = preloader; }
    void takePreloadInputs()
    {
        m_preloadInputs = { m_resourceFolder, m_largeIndexSupport, m_detectorSelector, m_faceModelSlots };
    }
    void setPreloadState(EPreloadState state) { m_preloadState.store(state, std::memory_order_release); }
    void startPreload() { m_preloadFinished.reset(); }
    // Imports the models and decodes the images and CAF animations the description names.
    void preloadResources(CVxThreadPool* pool);
    void finishPreload();
    void waitForPreload() { m_preloadFinished.wait(CVxWaitableEvent::WaitForever); }

    CVx3DModelScene* modelScene(CVxThreadPool* pool, CVxStoryboard3DLayer* layer,
        const SVxStoryboardResourceFolder& resourceFolder, bool largeIndexSupport, bool detectorSelector,
        CVxStoryboard3DFaceModelSlots* faceModelSlots);
    void preloadImageSource(const CVxString& path, std::int32_t kind);
    // The image files and CAF animations a model's materials name, cube faces included; input
    // references are the render's own frames.
    void preloadMaterialImages(const CVx3DModelScene& scene);
    void makeFilterContext();
    void removeModelScene(std::unordered_map<CVxString, std::unique_ptr<CVx3DModelScene>>::iterator entry);

    struct SMeshBuffersRelease {
        void operator()(SVx3DVertexBufferDesc* buffers) const;
    };
    using MeshBuffers = std::unique_ptr<SVx3DVertexBufferDesc, SMeshBuffersRelease>;
    // The parts of meshBuffers, in CVxStoryboard3DEffectContext_meshBuffers.cpp.
    static MeshBuffers createMeshBuffers(
        const CVx3DModelScene& scene, const SVx3DModelMesh& mesh, bool boneAnimation, std::int32_t vertexFormat);
    static void fillMeshBuffers(
        const CVx3DModelScene& scene, const SVx3DModelMesh& mesh, SVx3DVertexBufferDesc* record, bool updateOnly);

    bool m_fromFile = true;
    CVxStoryboard3DSceneStore* m_store = nullptr;
    CVxStoryboard3DSceneDescription* m_description = nullptr; // the store's when from a file, else ours
    std::unique_ptr<CVxStoryboardInstanceContextCache> m_filterContext;
    CVxString m_descriptionPath;
    CVxString m_descriptionFolder;
    CVxString m_descriptionText;
    const CVxRefPtr<CVxExpressionVarCtx> m_expressionVariables;
    std::unordered_map<CVxString, std::unique_ptr<CVx3DModelScene>> m_modelScenes; // by full path
    std::unordered_map<const CVx3DModelScene*, std::unordered_map<std::int32_t, std::unique_ptr<SVx3DModelPhysicsState>>>
        m_physicsStates;
    std::unordered_map<const SVx3DModelMesh*, MeshBuffers> m_meshBuffers; // of the cached scenes' meshes
    SVxStoryboardResourceFolder m_resourceFolder;
    bool m_largeIndexSupport = true;
    bool m_detectorSelector = true;
    CVxStoryboard3DFaceModelSlots* m_faceModelSlots = nullptr;
    std::unique_ptr<CVxStoryboard3DImageCache> m_imageCache;
    std::unique_ptr<CVxCafCacheManager> m_cafFrames;
    CVxStoryboard3DRealtimeResourcesPreloader* m_preloader = nullptr;
    SPreloadInputs m_preloadInputs;
    std::atomic<std::int32_t> m_preloadState { NotPreloaded };
    CVxWaitableEvent m_preloadFinished { true, false };
};
