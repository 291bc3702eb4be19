/*
 * Holds the state of one use of the effect and decides when it is read, reused and dropped. A load
 * call returns at once if its file or text is already shown; otherwise it releases the old scene,
 * gets the new description and builds filter contexts for it. Models are imported on demand and
 * cached by full path, while mesh buffers and physics states hang on them by raw pointer and must
 * go whenever their model goes. A preload fills the same model map from another thread, so
 * releaseScene stops it before touching anything.
 */
#include "CVxStoryboard3DEffectContext.h"

#include "CVx3DModelScene.h"
#include "CVxCafCacheManager.h"
#include "CVxFileInfo.h"
#include "CVxStoryboard3DFaceModelSlots.h"
#include "CVxStoryboard3DImageCache.h"
#include "CVxStoryboard3DImageSource.h"
#include "CVxStoryboard3DLayer.h"
#include "CVxStoryboard3DRealtimeResourcesPreloader.h"
#include "CVxStoryboard3DSceneStore.h"
#include "CVxStoryboardEffectContext.h"
#include "CVxStoryboardInstanceContextCache.h"
#include "CVxStoryboardParamSet.h"
#include "CVxXmlStreamReader.h"
#include "SVx3DModelPhysicsState.h"
#include "VxFakeFaceModels.h"
#include "VxParseInputReference.h"
#include "VxResolveStoryboardResource.h"

namespace {

// The import flags a model's file name calls for: the face-fitting models name themselves.
std::uint32_t storyboard3DModelImportFlags(const CVxString& modelFile, bool largeIndexSupport)
{
    static const char* const kBuiltInFaceModels[]
        = { "blusher-fake-face.fbx", "eyebrow-fake-face.fbx", "eye-fake-face.fbx", "front-fake-face.fbx",
              "lip-fake-face.fbx" };
    std::uint32_t flags = largeIndexSupport ? std::uint32_t(CVx3DModelScene::LargeIndices) : 0u;
    // The tests are independent and a name can pass several: "eye-fake-face.fbx" gets both
    // LandmarkBones and BuiltInFaceModel, "my-fake-face.fbx" only LandmarkBones, and
    // "default-a.fbx" only BuiltInFaceModel.
    if (modelFile.endsWith(CVxLatin1String("fake-face.fbx")) || modelFile.contains(CVxLatin1String("makeup-")))
        flags |= CVx3DModelScene::LandmarkBones;
    bool builtIn = modelFile.startsWith(CVxLatin1String("default-"));
    for (const char* name : kBuiltInFaceModels)
        builtIn = builtIn || modelFile == CVxLatin1String(name);
    if (builtIn)
        flags |= CVx3DModelScene::BuiltInFaceModel;
    return flags;
}

// The avatar's head and body stay however many models a use has imported.
bool storyboard3DKeepsModel(const CVxString& path)
{
    // The cache keys are full paths, so only the last part is compared; a folder called
    // avatar_face does not keep the models inside it.
    const CVxString name = CVxFileInfo(path).fileName();
    return name.startsWith(CVxLatin1String("avatar_face")) || name.startsWith(CVxLatin1String("avatar_body"));
}

constexpr std::int32_t kStoryboard3DCafFramesKept = 1024;
constexpr int kStoryboard3DCafFramesPreloaded = 10;

} // namespace

CVxStoryboard3DEffectContext::CVxStoryboard3DEffectContext(IVxEffectDescriptor* descriptor)
    : CVxBaseEffectContext(descriptor)
    , m_expressionVariables(new CVxExpressionVarCtx())
{
}

// The description is a raw pointer that no member frees, so it has to be given back or deleted
// here. For a file's description the store must therefore still exist.
CVxStoryboard3DEffectContext::~CVxStoryboard3DEffectContext()
{
    releaseScene(true);
}

void CVxStoryboard3DEffectContext::loadDescriptionFile(
    CVxStoryboard3DSceneStore* store, const CVxString& path, double duration, bool releaseAll)
{
    m_store = store;
    if (m_fromFile && path == m_descriptionPath)
        return;
    // Has to run before m_fromFile changes, because releaseScene reads that flag to tell whether
    // the old description goes back to the store or is deleted.
    releaseScene(releaseAll);
    m_fromFile = true;
    bool unreadable = false;
    m_description = store->AcquireDescriptionFile(path, duration, &unreadable);
    // A file read without a scene is not read again every frame; a missing or unopenable one is.
    if (unreadable)
        return;
    if (m_description)
        makeFilterContext();
    m_descriptionPath = path;
    m_descriptionFolder = CVxFileInfo(path).path();
}

void CVxStoryboard3DEffectContext::loadDescriptionText(
    CVxStoryboard3DSceneStore* store, const CVxString& text, double duration, bool releaseAll)
{
    m_store = store;
    if (!m_fromFile && text == m_descriptionText)
        return;
    releaseScene(releaseAll);
    // Set after releaseScene, which puts the flag back to true whenever it drops a description.
    m_fromFile = false;
    CVxXmlStreamReader reader(text);
    // The reader's result is owned here from now on; releaseScene deletes it, as m_fromFile is
    // false.
    m_description = store->ReadDescription(reader, duration).release();
    if (m_description)
        makeFilterContext();
    m_descriptionText = text;
}

void CVxStoryboard3DEffectContext::releaseScene(bool releaseAll)
{
    if (GetCreationFlag()) {
        // The preloader may be adding models and images right now, so it is stopped before any
        // container changes. The state is reset afterwards, since a preload that ends during the
        // wait stores Preloaded.
        cancelPreload();
        if (releaseAll && m_imageCache)
            m_imageCache->clear();
        if (releaseAll && m_cafFrames)
            m_cafFrames->Clear();
        setPreloadState(NotPreloaded);
    }
    if (releaseAll) {
        // Buffers and physics states are keyed by the addresses of meshes and scenes. An entry
        // that outlived its model could be taken for that of a new model at the same address.
        m_meshBuffers.clear();
        m_physicsStates.clear();
        m_modelScenes.clear();
    } else {
        // With 18 models the surplus is 3, and with 15 or fewer it is 0, which also avoids
        // unsigned wrap-around. Kept avatar models count towards the size but are skipped, so more
        // than 15 can remain. The map has no order, so which models go is not a matter of age.
        std::size_t surplus = m_modelScenes.size() > kModelScenesKept ? m_modelScenes.size() - kModelScenesKept : 0;
        for (auto entry = m_modelScenes.begin(); surplus > 0 && entry != m_modelScenes.end();) {
            // Taken before the removal, which invalidates the iterator of the erased entry only.
            const auto next = std::next(entry);
            if (!storyboard3DKeepsModel(entry->first)) {
                removeModelScene(entry);
                --surplus;
            }
            entry = next;
        }
    }
    // A file or text without a scene stays recorded, so that it is not read again.
    if (!m_description)
        return;
    // The filter contexts were made for this description, so they go while it still exists.
    m_filterContext.reset();
    if (m_fromFile)
        m_store->descriptions().put(m_description);
    else
        delete m_description;
    m_description = nullptr;
    m_descriptionPath.clear();
    m_descriptionFolder.clear();
    m_descriptionText.clear();
    m_fromFile = true;
}

CVx3DModelScene* CVxStoryboard3DEffectContext::modelScene(CVxThreadPool* pool, CVxStoryboard3DLayer* layer,
    const SVxStoryboardResourceFolder& resourceFolder, bool largeIndexSupport, bool detectorSelector)
{
    // Rendering uses the slots set last; a preload calls the other overload with the slots
    // captured in its request.
    return modelScene(pool, layer, resourceFolder, largeIndexSupport, detectorSelector, m_faceModelSlots);
}

CVx3DModelScene* CVxStoryboard3DEffectContext::modelScene(CVxThreadPool* pool, CVxStoryboard3DLayer* layer,
    const SVxStoryboardResourceFolder& resourceFolder, bool largeIndexSupport, bool detectorSelector,
    CVxStoryboard3DFaceModelSlots* faceModelSlots)
{
    CVxStoryboardParamSet* parameters = layer->geometryParamSet();
    if (!parameters)
        return nullptr;
    const CVxString modelFile = parameters->GetString(CVxString(CVxLatin1String("modelFile")), 0, nullptr);
    if (modelFile.isEmpty())
        return nullptr;
    const std::uint32_t importFlags = storyboard3DModelImportFlags(modelFile, largeIndexSupport);
    if ((importFlags & CVx3DModelScene::BuiltInFaceModel) && faceModelSlots) {
        const int kind = fakeFaceModelKind(modelFile);
        // A negative kind means the slots have no place for this model, so it is imported from the
        // resource folder like any other.
        if (kind >= 0)
            return faceModelSlots->faceModel(kind, detectorSelector, importFlags);
    }
    const CVxString path = VxResolveStoryboardResource(resourceFolder, modelFile);
    if (path.isEmpty())
        return nullptr;
    // The path alone is the key: a second layer naming the same file shares the first import,
    // along with the flags and layer texts that import was made with.
    const auto found = m_modelScenes.find(path);
    if (found != m_modelScenes.end())
        return found->second.get();
    const CVxString layerTexts[2] = {
        parameters->GetString(CVxString(CVxLatin1String("reflectivity")), 0, nullptr),
        parameters->GetString(CVxString(CVxLatin1String("animationWrapMode")), 0, nullptr),
    };
    auto scene = std::make_unique<CVx3DModelScene>(path, layerTexts, pool, importFlags);
    // A failed import is not cached, so the next call for this layer tries again.
    if (!scene->importer() || !scene->scene())
        return nullptr;
    CVx3DModelScene* imported = scene.get();
    // The empty entry marks the model as having bone physics; physicsState finds no entry for
    // other models and returns null. The raw pointer stays valid when the scene moves into the
    // map, since only its owner changes.
    if (!imported->bonePhysics().empty())
        m_physicsStates[imported];
    m_modelScenes.emplace(path, std::move(scene));
    return imported;
}

SVx3DModelPhysicsState* CVxStoryboard3DEffectContext::physicsState(CVx3DModelScene* scene, std::int32_t key)
{
    const auto found = m_physicsStates.find(scene);
    if (found == m_physicsStates.end())
        return nullptr;
    // Indexing adds an empty pointer for a new key, which is filled just below; later calls with
    // that key get the same state back.
    std::unique_ptr<SVx3DModelPhysicsState>& state = found->second[key];
    if (!state)
        state = std::make_unique<SVx3DModelPhysicsState>();
    return state.get();
}

void CVxStoryboard3DEffectContext::setExpressionVariables(CVxExpressionVarCtx* values)
{
    // The values are copied into the existing object rather than replacing it, because the filter
    // contexts were built with its pointer.
    VxCopyStoryboardExpressionVars(values, m_expressionVariables.get());
}

void CVxStoryboard3DEffectContext::cancelPreload()
{
    // Only a preload in the Preloading state is cancelled; one that is finished or was never
    // started needs no wait.
    if (m_preloader && preloadState() == Preloading)
        m_preloader->cancelPreload(this);
}

void CVxStoryboard3DEffectContext::preloadResources(CVxThreadPool* pool)
{
    if (!m_description)
        return;
    // Reads the captured inputs, not the current members, which the render thread may be changing
    // for its next frame.
    const SPreloadInputs& inputs = m_preloadInputs;
    for (CVxStoryboard3DLayer* layer : m_description->layers()) {
        if (layer->geometryType() == CVxStoryboard3DLayer::ModelScene) {
            if (const CVx3DModelScene* scene = modelScene(pool, layer, inputs.resourceFolder, inputs.largeIndexSupport,
                    inputs.detectorSelector, inputs.faceModelSlots))
                preloadMaterialImages(*scene);
        } else if (const CVxStoryboard3DImageSource* source = layer->imageSource()) {
            preloadImageSource(VxResolveStoryboardResource(inputs.resourceFolder, source->path()), source->type());
        }
    }
}

void CVxStoryboard3DEffectContext::finishPreload()
{
    // The state is stored before the event is set, so a thread that wakes from waitForPreload
    // already sees Preloaded.
    setPreloadState(Preloaded);
    m_preloadFinished.set();
}

void CVxStoryboard3DEffectContext::preloadMaterialImages(const CVx3DModelScene& scene)
{
    for (const SVx3DModelMaterial& material : scene.materials()) {
        for (const SVx3DModelTextureSlot& slot : material.textureSlots) {
            for (const CVxString& face : slot.cubeFaces)
                preloadImageSource(face, CVxStoryboard3DImageSource::ImageFile);
            int input = 0;
            // A slot with cube faces is done after the loop above, and its path is not used. Empty
            // paths and input references name no file to decode.
            if (!slot.cubeFaces.empty() || slot.path.isEmpty()
                || VxParseInputReference(slot.path.toUtf8().constData(), &input))
                continue;
            preloadImageSource(slot.path,
                slot.animated ? CVxStoryboard3DImageSource::CafAnimation : CVxStoryboard3DImageSource::ImageFile);
        }
    }
}

void CVxStoryboard3DEffectContext::preloadImageSource(const CVxString& path, std::int32_t kind)
{
    // Each cache is made when its first item arrives, so the getters return null until then. Other
    // kinds of source are not preloaded.
    if (kind == CVxStoryboard3DImageSource::ImageFile) {
        if (!m_imageCache)
            m_imageCache = std::make_unique<CVxStoryboard3DImageCache>();
        m_imageCache->load(path, 0, 0);
    } else if (kind == CVxStoryboard3DImageSource::CafAnimation) {
        if (!m_cafFrames)
            m_cafFrames = std::make_unique<CVxCafCacheManager>(kStoryboard3DCafFramesKept);
        m_cafFrames->preloadFrames(path, kStoryboard3DCafFramesPreloaded);
    }
}

void CVxStoryboard3DEffectContext::OnReset(void* argument1, void* argument2, void* argument3)
{
    if (m_filterContext)
        m_filterContext->NotifyEffectContexts(argument1, argument2, argument3);
}

void CVxStoryboard3DEffectContext::OnCleanup(void*, void*, void*)
{
    // Runs before the caches are destroyed, because it cancels the preload that fills them.
    releaseScene(true);
    m_imageCache.reset();
    m_cafFrames.reset();
}

void CVxStoryboard3DEffectContext::OnReleaseCachedResources(void*, void*, void*)
{
    // Only the filters' contexts are flushed; the description, models, mesh buffers and decoded
    // images stay.
    if (m_filterContext)
        m_filterContext->FlushEffectContexts();
}

void CVxStoryboard3DEffectContext::makeFilterContext()
{
    // The old contexts are destroyed before the new ones are made, so both sets never exist
    // together.
    m_filterContext.reset();
    m_filterContext = VxMakeStoryboardInstanceContexts(this, m_expressionVariables.get());
}

void CVxStoryboard3DEffectContext::removeModelScene(
    std::unordered_map<CVxString, std::unique_ptr<CVx3DModelScene>>::iterator entry)
{
    // The model goes last: its mesh list and address are needed to find the dependent entries, and
    // erasing it ends the iterator.
    for (const auto& mesh : entry->second->meshes())
        m_meshBuffers.erase(mesh.second.get());
    m_physicsStates.erase(entry->second.get());
    m_modelScenes.erase(entry);
}

void CVxStoryboard3DEffectContext::SMeshBuffersRelease::operator()(SVx3DVertexBufferDesc* buffers) const
{
    // Release needs a live record, so it comes before the delete; unique_ptr does not call this
    // for a null pointer.
    buffers->Release();
    delete buffers;
}

// Defined here because the header only forward-declares CVxCafCacheManager, and the conversion to
// its base needs the full type.
CVxCafCacheManagerBase* CVxStoryboard3DEffectContext::cafFrames() const
{
    return m_cafFrames.get();
}
