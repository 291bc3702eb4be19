#pragma once

#include "CVxStoryboard3DImageSource.h"
#include "CVxStoryboard3DObjectBase.h"
#include "CVxString.h"
#include "VxStringHash.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CVxExpressionVarCtx;
class CVxStoryboard3DAxis;
class CVxStoryboard3DCamera;
class CVxStoryboard3DLayer;
class CVxStoryboard3DLight;
class CVxStoryboard3DSceneStore;
class CVxXmlStreamReader;

// A "storyboard3d" scene as read: root values, image sources, objects by id and the lists of each
// kind in document order. Built completely by Create and read-only afterwards but for the objects'
// per-frame results, which Evaluate writes on the rendering thread; any thread may read the rest.
// Shared through the scene store's registry when read from a file, else owned by its one context.
// Reading never fails: bad content is logged and left out (CVxStoryboard3DSceneDescription_read.cpp).
class CVxStoryboard3DSceneDescription {
public:
    enum EViewFrom : std::int32_t { RenderCamera = 0, ViewerCamera = 1 };
    static constexpr int kMaxLights = 3;

    // The reader is on the "storyboard3d" start element and is left on its end element.
    static std::unique_ptr<CVxStoryboard3DSceneDescription> Create(
        CVxStoryboard3DSceneStore* store, CVxXmlStreamReader& reader, double effectDuration);
    ~CVxStoryboard3DSceneDescription();
    CVxStoryboard3DSceneDescription(const CVxStoryboard3DSceneDescription&) = delete;
    CVxStoryboard3DSceneDescription& operator=(const CVxStoryboard3DSceneDescription&) = delete;

    // Files an object that was read; true when the description took it over.
    bool AddObject(std::unique_ptr<CVxStoryboard3DObjectBase> object);
    // No height, no view camera or no layer: nothing to draw.
    bool IsNotRenderable() const;
    // Every object's world matrix at the time (milliseconds) for an output of the aspect ratio.
    void Evaluate(double time, double aspectRatio, CVxExpressionVarCtx* vars);

    CVxStoryboard3DSceneStore* store() const { return m_store; }
    double effectDuration() const { return m_effectDuration; }
    double sceneHeight() const { return m_sceneHeight; }
    double sceneDuration() const { return m_sceneDuration; }
    bool depthBuffering() const { return m_depthBuffering; }
    bool antiAliasing() const { return m_antiAliasing; }
    bool stretch() const { return m_stretch; }
    bool sortLayers() const { return m_sortLayers; }
    std::int32_t viewFrom() const { return m_viewFrom; }
    std::int32_t shadowMapResolution() const { return m_shadowMapResolution; }

    const std::unordered_map<CVxString, std::unique_ptr<CVxStoryboard3DImageSource>>& imageSources() const
    {
        return m_imageSources;
    }
    const std::unordered_map<CVxString, std::unique_ptr<CVxStoryboard3DObjectBase>>& objects() const
    {
        return m_objects;
    }
    CVxStoryboard3DObjectBase* FindObject(const CVxString& id) const;
    CVxStoryboard3DCamera* viewCamera() const { return m_viewCamera; }
    const std::vector<CVxStoryboard3DCamera*>& otherCameras() const { return m_otherCameras; }
    const std::vector<CVxStoryboard3DLayer*>& layers() const { return m_layers; }
    const std::vector<CVxStoryboard3DLight*>& lights() const { return m_lights; }
    const std::vector<CVxStoryboard3DAxis*>& axes() const { return m_axes; }

private:
    // The links of a "linkTable", in document order, each target once per linker.
    struct SLinks {
        std::vector<CVxString> linkers;
        std::unordered_map<CVxString, std::vector<CVxString>> targets;
    };

    CVxStoryboard3DSceneDescription(CVxStoryboard3DSceneStore* store, double effectDuration);

    void Parse(CVxXmlStreamReader& reader);
    void readRootAttributes(CVxXmlStreamReader& reader);
    void readImageSources(CVxXmlStreamReader& reader);
    void readObjects(CVxXmlStreamReader& reader);
    void readObject(CVxXmlStreamReader& reader);
    void readLinker(CVxXmlStreamReader& reader, SLinks* links);
    void resolveSources();
    void resolveLinks(const SLinks& links);
    bool addCamera(CVxStoryboard3DCamera* camera);

    CVxStoryboard3DSceneStore* m_store;
    double m_effectDuration;
    double m_sceneHeight = 720;
    double m_sceneDuration = 1000;
    bool m_depthBuffering = true;
    bool m_antiAliasing = false;
    bool m_stretch = false;
    bool m_sortLayers = false;
    std::int32_t m_viewFrom = RenderCamera;
    std::int32_t m_shadowMapResolution = 2048;
    std::unordered_map<CVxString, std::unique_ptr<CVxStoryboard3DImageSource>> m_imageSources;
    std::unordered_map<CVxString, std::unique_ptr<CVxStoryboard3DObjectBase>> m_objects;
    CVxStoryboard3DCamera* m_viewCamera = nullptr;
    std::vector<CVxStoryboard3DCamera*> m_otherCameras;
    std::vector<CVxStoryboard3DLayer*> m_layers;
    std::vector<CVxStoryboard3DLight*> m_lights;
    std::vector<CVxStoryboard3DAxis*> m_axes;
};
