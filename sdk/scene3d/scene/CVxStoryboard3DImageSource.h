#pragma once

#include "CVxStoryboardParamSet.h"
#include "CVxString.h"

#include <cstdint>
#include <memory>
#include <vector>

class CVxStoryboard3DSceneDescription;
class CVxXmlStreamReader;

// One entry of a description's image-source table: a picture, a CAF animation or one of the
// effect's inputs, with the storyboard filters that run over it in document order. Owned by its
// description; read-only once read.
class CVxStoryboard3DImageSource {
public:
    enum EType : std::int32_t { Unset = -1, ImageFile = 0, CafAnimation = 2, EffectInput = 5 };

    explicit CVxStoryboard3DImageSource(CVxStoryboard3DSceneDescription* description);

    // Reads the "imageSource" element to its end; IsKept then tells whether the entry is usable.
    void ReadXml(CVxXmlStreamReader& reader);
    bool IsKept() const;

    const CVxString& id() const { return m_id; }
    std::int32_t type() const { return m_type; }
    const CVxString& path() const { return m_path; }
    // 0 none, 1 repeat, 2 mirror, 3 repeat the last frame, -1 the default.
    std::int32_t cafLoopMode() const { return m_cafLoopMode; }
    // 0-based; -1 unless the type is an effect input.
    std::int32_t inputIndex() const { return m_inputIndex; }
    const std::vector<std::unique_ptr<CVxStoryboardParamSet>>& filters() const { return m_filters; }

private:
    void readPath(const CVxString& path);
    void readFilter(CVxXmlStreamReader& reader);

    CVxStoryboard3DSceneDescription* m_description;
    CVxString m_id;
    std::int32_t m_type = Unset;
    CVxString m_path;
    std::int32_t m_cafLoopMode = 1;
    std::int32_t m_inputIndex = -1;
    std::vector<std::unique_ptr<CVxStoryboardParamSet>> m_filters;
};
