/*
 * Does the slow work of a scene before its first frame: it loads the description, fetches
 * textures, model scenes and geometry files into the caches, and builds the pipelines that the
 * layers will ask for. InitEffectContext sets the order, since the later steps read the
 * description that LoadDescription leaves in the context. Most results are dropped on purpose,
 * because the calls are made to fill caches. A resource or layer that fails is passed over and the
 * remaining ones are still prepared.
 */
#include "CVxStoryboard3D.h"

#include "CVx3DGeometryBufferCache.h"
#include "CVx3DModelScene.h"
#include "CVxImageTextureCache.h"
#include "CVxMessageLogger.h"
#include "CVxStoryboard3DEffectContext.h"
#include "CVxStoryboard3DImageSource.h"
#include "CVxStoryboard3DLayer.h"
#include "CVxStoryboard3DModelTextures.h"
#include "CVxStoryboard3DSceneDescription.h"
#include "CVxStoryboardParamSet.h"
#include "IVxEffectSettings.h"
#include "QelTextureFormat.h"
#include "SQelGraphicsPipelineDesc.h"
#include "VxResolveStoryboardResource.h"

namespace {

// vertexStreams ends up in the program key, where it takes part in choosing the vertex layout.
struct SStoryboard3DLayerProgram {
    EVxStoryboard3DProgramVariant variant;
    std::uint32_t vertexStreams;
};

// The program a layer of the geometry type draws with in its shading mode; false for a type
// without one.
bool storyboard3DLayerProgram(std::int32_t geometryType, std::int32_t shadingMode, SStoryboard3DLayerProgram* out)
{
    // A mode that is neither of these two falls through to the unlit program, so an unknown
    // shading mode is not an error.
    const bool pbr = shadingMode == CVxStoryboard3DLayer::PhysicallyBasedShading;
    const bool standard = shadingMode == CVxStoryboard3DLayer::StandardShading;
    switch (geometryType) {
    case CVxStoryboard3DLayer::Plane:
    case CVxStoryboard3DLayer::Cube:
    case CVxStoryboard3DLayer::Sphere:
    // The lit programs take stream mask 7 and the unlit one 3. A sphere with standard shading, for
    // example, yields VxStoryboard3DStandardShading and 7.
    case CVxStoryboard3DLayer::GeometryFile:
        *out = pbr ? SStoryboard3DLayerProgram { VxStoryboard3DPBRBasic, 7 }
            : standard ? SStoryboard3DLayerProgram { VxStoryboard3DStandardShading, 7 }
                       : SStoryboard3DLayerProgram { VxStoryboard3DNoShading, 3 };
        return true;
    case CVxStoryboard3DLayer::BilinearSurface:
    // Surfaces use mask 2 in each shading mode; only the variant changes.
    case CVxStoryboard3DLayer::BicubicSurface:
        *out = { pbr ? VxStoryboard3DBicubicPBRBasic
                     : standard ? VxStoryboard3DBicubicStandardShading : VxStoryboard3DBicubicNoShading,
            2 };
        return true;
    default:
        // The output is left untouched here, so the caller may use it only after a true result.
        return false;
    }
}

CVxString storyboard3DModelFile(const CVxStoryboard3DLayer& layer)
{
    // The name is read at time 0 and without expression variables, so it is fixed for the whole
    // scene. A layer without geometry parameters gives an empty name, which the caller skips.
    CVxStoryboardParamSet* parameters = layer.geometryParamSet();
    return parameters ? parameters->GetString(CVxString(CVxLatin1String("modelFile")), 0, nullptr) : CVxString();
}

} // namespace

void CVxStoryboard3D::InitEffectContext(IVxEffectContext* effectContext, IVxEffectSettings* settings, void*, bool)
{
    // A context of another type ends the call quietly, with nothing loaded.
    auto* context = dynamic_cast<CVxStoryboard3DEffectContext*>(effectContext);
    if (!context || !settings)
        return;
    LoadDescription(settings, context);
    const SVxStoryboardResourceFolder folder = ResourceFolder(settings, context);
    const CVxStoryboard3DSceneDescription* description = context->description();
    if (!description)
        return;
    // With the creation flag set, this fetch is left out, and so are the model programs in
    // PrepareLayerPrograms; the other layers' programs are still built.
    if (!context->GetCreationFlag())
        FetchLayerResources(*context, folder);
    // Only the RGBA8 pipelines are made ahead, one without and one with multisampling. The half
    // float ones are built when GetSrcImageProgram is first asked for them.
    GetSrcImageProgram(false, false);
    GetSrcImageProgram(false, true);
    PrepareLayerPrograms(*context, folder);
}

void CVxStoryboard3D::FetchLayerResources(CVxStoryboard3DEffectContext& context, const SVxStoryboardResourceFolder& folder)
{
    for (CVxStoryboard3DLayer* layer : context.description()->layers()) {
        if (layer->geometryType() == CVxStoryboard3DLayer::ModelScene) {
            // The slots are handed over before modelScene is called, so that they are in place
            // while the scene is obtained.
            context.setFaceModelSlots(&m_faceModels);
            const CVx3DModelScene* scene
                = context.modelScene(m_sceneLoaderPool.get(), layer, folder, m_caps.largeIndices, creationFlag() != 0);
            // A model that gives no scene costs only its own layer; the loop goes on with the
            // next.
            if (!scene)
                continue;
            const CVxStoryboard3DModelTextures textures(m_imageTextures.get(), m_cafTextures.get(), m_cubeTextures.get());
            for (const SVx3DModelMaterial& material : scene->materials())
                textures.preload(material);
            continue;
        }
        // The texture and orientation are discarded at the end of the block. The call serves to
        // bring the file into the image cache before a frame needs it.
        const CVxStoryboard3DImageSource* source = layer->imageSource();
        if (source && source->type() == CVxStoryboard3DImageSource::ImageFile && m_imageTextures) {
            const CVxString path = VxResolveStoryboardResource(folder, source->path());
            CVxRefPtr<CQelTexture> texture;
            int orientation = 0;
            if (!path.isEmpty())
                m_imageTextures->GetTexture(path, &texture, &orientation);
        }
    }
    if (!m_geometryCache)
        return;
    // A use given back at once keeps the file among the cached ones for the first frame.
    for (CVxStoryboard3DLayer* layer : context.description()->layers()) {
        if (layer->geometryType() != CVxStoryboard3DLayer::GeometryFile)
            continue;
        const CVxString modelFile = storyboard3DModelFile(*layer);
        const CVxString path = modelFile.isEmpty() ? CVxString() : VxResolveStoryboardResource(folder, modelFile);
        std::vector<SVx3DMeshPart> parts;
        SVx3DBoundingBox box {};
        // The release is tied to a successful acquire, which keeps the uses balanced. An empty
        // path never reaches the cache.
        if (!path.isEmpty() && m_geometryCache->AcquireGeometryFile(path, &parts, &box))
            m_geometryCache->ReleaseGeometryFile(path);
    }
}

void CVxStoryboard3D::PrepareLayerPrograms(CVxStoryboard3DEffectContext& context, const SVxStoryboardResourceFolder& folder)
{
    const CVxStoryboard3DSceneDescription* description = context.description();
    for (CVxStoryboard3DLayer* layer : description->layers()) {
        if (layer->geometryType() == CVxStoryboard3DLayer::ModelScene) {
            // A realtime use's models arrive through its preload, not here.
            if (!context.GetCreationFlag())
                RequestModelPrograms(&context, folder, layer);
            continue;
        }
        SStoryboard3DLayerProgram program {};
        // The message is the only effect of an unknown type, and the layers behind it still get
        // their programs.
        if (!storyboard3DLayerProgram(layer->geometryType(), layer->shadingMode(), &program)) {
            CVxMessageLogger().error("Unknown geometry type =%d.", layer->geometryType());
            continue;
        }
        // Only an unlit plane is a strip. A lit plane, like the other geometry types handled here,
        // is prepared as a triangle list.
        const std::int32_t topology = layer->geometryType() == CVxStoryboard3DLayer::Plane
                && layer->shadingMode() == CVxStoryboard3DLayer::NoShading
            ? QelTriangleStrip
            : QelTriangleList;
        // The returned pair is ignored, as the call is there to fill the cache. The cache is
        // searched by key, so a key unlike the one used for drawing leaves the pipeline to be
        // built during the frame.
        GetProgram(program.variant, PreparedProgramKey(*description, *layer, topology, program.vertexStreams));
    }
}

SVxStoryboard3DProgramKey CVxStoryboard3D::PreparedProgramKey(const CVxStoryboard3DSceneDescription& description,
    const CVxStoryboard3DLayer& layer, std::int32_t topology, std::uint32_t vertexStreams) const
{
    SVxStoryboard3DProgramKey key;
    // The description may ask for anti-aliasing on a device that cannot do it; the key then falls
    // back to a single sample.
    key.multisample = description.antiAliasing() && !m_caps.multisampleUnsupported;
    key.depthTest = description.depthBuffering();
    key.blendMode = VxStoryboard3DBlendMode(layer.blendingMode());
    // CreateLayerPipeline turns the factor into the slope scaled bias and the units into the
    // constant bias.
    key.polygonOffsetFactor = layer.polygonOffset()[0];
    key.polygonOffsetUnits = layer.polygonOffset()[1];
    key.topology = topology;
    // The format is fixed, so a scene drawn into a target of another format needs further
    // pipelines under other keys.
    key.colorFormat = QelFormatRGBA8;
    key.vertexStreams = vertexStreams;
    return key;
}
