/*
 * Builds a scene description and files its objects, then evaluates their world matrices frame by
 * frame. AddObject gives ownership to the id map and puts a plain pointer into the list of the
 * object's kind, so the lists are valid as long as the map keeps the object. Evaluate relies on
 * the parent links being set, which Parse does last.
 */
#include "CVxStoryboard3DSceneDescription.h"

#include "CVxMessageLogger.h"
#include "CVxStoryboard3DAxis.h"
#include "CVxStoryboard3DCamera.h"
#include "CVxStoryboard3DLayer.h"
#include "CVxStoryboard3DLight.h"

CVxStoryboard3DSceneDescription::CVxStoryboard3DSceneDescription(
    CVxStoryboard3DSceneStore* store, double effectDuration)
    : m_store(store)
    , m_effectDuration(effectDuration)
{
}

CVxStoryboard3DSceneDescription::~CVxStoryboard3DSceneDescription() = default;

std::unique_ptr<CVxStoryboard3DSceneDescription> CVxStoryboard3DSceneDescription::Create(
    CVxStoryboard3DSceneStore* store, CVxXmlStreamReader& reader, double effectDuration)
{
    // The constructor is private, out of reach of make_unique.
    std::unique_ptr<CVxStoryboard3DSceneDescription> description(
        new CVxStoryboard3DSceneDescription(store, effectDuration));
    description->Parse(reader);
    return description;
}

CVxStoryboard3DObjectBase* CVxStoryboard3DSceneDescription::FindObject(const CVxString& id) const
{
    auto found = m_objects.find(id);
    return found == m_objects.end() ? nullptr : found->second.get();
}

bool CVxStoryboard3DSceneDescription::AddObject(std::unique_ptr<CVxStoryboard3DObjectBase> object)
{
    const CVxString id = object->id();
    if (id.isEmpty())
        return false;
    // The first object of an id stays; a later one is refused and destroyed with the parameter.
    if (m_objects.count(id)) {
        CVxMessageLogger().error() << "Object with id=" << id << " already existed!";
        return false;
    }
    CVxStoryboard3DObjectBase* filed = object.get();
    bool taken = true;
    // Each case either files the pointer or clears taken. A refused object must not remain in a
    // list, since it is destroyed on return.
    switch (filed->GetType()) {
    case CVxStoryboard3DObjectBase::Layer:
        m_layers.push_back(static_cast<CVxStoryboard3DLayer*>(filed));
        break;
    case CVxStoryboard3DObjectBase::Axis:
        m_axes.push_back(static_cast<CVxStoryboard3DAxis*>(filed));
        break;
    case CVxStoryboard3DObjectBase::Light:
        if (int(m_lights.size()) >= kMaxLights) {
            CVxMessageLogger().error() << "We can't have more than " << kMaxLights << " lights!";
            taken = false;
            break;
        }
        m_lights.push_back(static_cast<CVxStoryboard3DLight*>(filed));
        break;
    case CVxStoryboard3DObjectBase::Camera:
        taken = addCamera(static_cast<CVxStoryboard3DCamera*>(filed));
        break;
    default:
        taken = false;
    }
    if (taken)
        m_objects.emplace(id, std::move(object));
    return taken;
}

bool CVxStoryboard3DSceneDescription::addCamera(CVxStoryboard3DCamera* camera)
{
    // With ViewerCamera, cameras not marked as view camera are collected aside without limit. With
    // RenderCamera the first camera becomes the view camera whatever its mark, and a second is
    // refused. So m_viewFrom has to be known before objects are read.
    if (m_viewFrom == ViewerCamera && !camera->isViewCamera()) {
        m_otherCameras.push_back(camera);
        return true;
    }
    if (m_viewCamera) {
        CVxMessageLogger().error("We can't have more than one view camera!");
        return false;
    }
    m_viewCamera = camera;
    return true;
}

bool CVxStoryboard3DSceneDescription::IsNotRenderable() const
{
    // Written as a negated comparison so that a NaN height counts as not renderable too.
    return !(m_sceneHeight > 0) || !m_viewCamera || m_layers.empty();
}

void CVxStoryboard3DSceneDescription::Evaluate(double time, double aspectRatio, CVxExpressionVarCtx* vars)
{
    // A separate pass, because evaluating one object may evaluate its parents; a mark left from
    // the last frame would let a stale parent matrix through. The map's order doesn't matter.
    for (auto& entry : m_objects)
        entry.second->ClearEvaluated();
    for (auto& entry : m_objects)
        entry.second->EvaluateWorldMatrix(time, aspectRatio, vars);
}
