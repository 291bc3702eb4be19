#pragma once

#include "CVxByteArray.h"
#include "CVxStoryboard3dAbstractorObjectBase.h"

#include <vector>

// A custom avatar's scene description part read as texts: the root's stored attributes and its
// cameras, layers and lights, which several parts merge into one "storyboard3d" text for the 3D
// storyboard to interpret. Nothing is interpreted here; only a layer's "modelFile" is made
// relative to the part's folder. Filled once (by open, or by merges into a fresh one), then read;
// one thread at a time.
class CVxStoryboard3dAbstractor {
public:
    using ObjectList = std::vector<CVxRefPtr<CVxStoryboard3dAbstractorObjectBase>>;

    CVxStoryboard3dAbstractor() = default;
    CVxStoryboard3dAbstractor(const CVxStoryboard3dAbstractor&) = delete;
    CVxStoryboard3dAbstractor& operator=(const CVxStoryboard3dAbstractor&) = delete;

    // Reads a description file; in layers-only mode cameras and lights are skipped. False only when
    // the file cannot be opened (logged); broken XML keeps what was read before it.
    bool open(const CVxString& path, bool layersOnly);
    // Adds the other's root attributes this one lacks and shares its objects after this one's; an
    // abstractor without objects adds nothing.
    void merge(const CVxStoryboard3dAbstractor* other);
    // The scene as one "storyboard3d" text, made on the first call and kept.
    CVxByteArray toXml();

    const CVxStoryboard3dAbstractorObjectBase::TextMap& rootAttributes() const { return m_rootAttributes; }
    const ObjectList& objects() const { return m_objects; }
    const CVxString& path() const { return m_path; }
    const CVxString& folder() const { return m_folder; }

private:
    void readRoot(CVxXmlStreamReader& reader, bool layersOnly);
    void readObjectTable(CVxXmlStreamReader& reader, bool layersOnly);

    CVxStoryboard3dAbstractorObjectBase::TextMap m_rootAttributes;
    ObjectList m_objects;
    CVxByteArray m_cachedXml;
    CVxString m_path;
    CVxString m_folder;
};
