#pragma once

#include "CVxString.h"
#include "VxStringHash.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CVxMakeupDescriptionEffect;
class CVxMakeupRegistry;
class CVxXmlStreamReader;

// A makeup package's description file (root "makeup"): its features, each with its layers, and the
// folder its files are named in. Read once for one package slot and shared read-only by path
// through the makeup effect's registry.
class CVxMakeupDescription {
public:
    explicit CVxMakeupDescription(CVxMakeupRegistry* registry);
    ~CVxMakeupDescription();
    CVxMakeupDescription(const CVxMakeupDescription&) = delete;
    CVxMakeupDescription& operator=(const CVxMakeupDescription&) = delete;

    // The description of the file read for the package type (0 the full package, 1 to 9 one
    // feature's); null when the file does not open or holds no usable feature.
    static std::unique_ptr<CVxMakeupDescription> load(
        CVxMakeupRegistry* registry, const CVxString& path, std::int32_t packageType);
    // Reads the file; an error names a file that does not open, and leaves the package type -1.
    void open(const CVxString& path, std::int32_t packageType);
    // Takes the effect over, or destroys it when its id is empty or taken.
    void addEffect(std::unique_ptr<CVxMakeupDescriptionEffect> effect);

    CVxMakeupRegistry* registry() const { return m_registry; }
    const std::vector<std::unique_ptr<CVxMakeupDescriptionEffect>>& effects() const { return m_effects; }
    const CVxMakeupDescriptionEffect* findEffect(const CVxString& id) const;
    const CVxString& folder() const { return m_folder; }
    // -1 until a file was read.
    std::int32_t packageType() const { return m_packageType; }

private:
    void readMakeup(CVxXmlStreamReader& reader, std::int32_t packageType);

    CVxMakeupRegistry* m_registry;
    std::vector<std::unique_ptr<CVxMakeupDescriptionEffect>> m_effects;
    std::unordered_map<CVxString, const CVxMakeupDescriptionEffect*> m_effectsById;
    CVxString m_folder;
    std::int32_t m_packageType = -1;
};
