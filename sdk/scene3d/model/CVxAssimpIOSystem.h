#pragma once

#include <assimp/IOSystem.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>

// Assimp's file access over CVxFile: paths are UTF-8 and may name ":/" resources. Made per import
// and owned by its importer.
class CVxAssimpIOSystem : public Assimp::IOSystem {
public:
    CVxAssimpIOSystem();
    ~CVxAssimpIOSystem() override;

    bool Exists(const char* path) const override;
    char getOsSeparator() const override;
    // Null for a mode outside the C library's "r", "rb", "w" ... set, or when the file will not open.
    Assimp::IOStream* Open(const char* path, const char* mode) override;
    void Close(Assimp::IOStream* stream) override;

private:
    std::unordered_map<std::string, std::uint32_t> m_openModes;
};
