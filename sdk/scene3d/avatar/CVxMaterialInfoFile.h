#pragma once

#include "SVxCustomAvatarMaterial.h"

#include <cstdint>
#include <unordered_map>

// The materials a makeup 3D layer or an AR scene 3D effect names in its description, read when
// made; read-only afterwards.
class CVxMaterialInfoFile {
public:
    explicit CVxMaterialInfoFile(const CVxString& path);

    // Reads the file; the first material of an index wins.
    void load(const CVxString& path);

    const CVxString& path() const { return m_path; }
    const CVxString& folder() const { return m_folder; }
    const std::unordered_map<std::int32_t, SVxMaterialInfo>& materials() const { return m_materials; }

private:
    CVxString m_path;
    CVxString m_folder;
    std::unordered_map<std::int32_t, SVxMaterialInfo> m_materials;
};
