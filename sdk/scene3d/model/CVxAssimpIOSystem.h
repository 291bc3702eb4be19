#pragma once

#include "CVxString.h"

#include <assimp/IOSystem.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>

// Assimp's file access over CVxFile: paths are UTF-8 and may name ":/" resources. The files a model
// names itself (an OBJ's materials, a glTF's buffers) come from the model, so only paths inside the
// model's folder, reached through no symbolic link below it, exist and open, and only as regular
// files. Made per import and owned by its importer.
class CVxAssimpIOSystem : public Assimp::IOSystem {
public:
    // folder: the model's folder; empty for the current folder.
    explicit CVxAssimpIOSystem(const CVxString& folder);
    ~CVxAssimpIOSystem() override;

    bool Exists(const char* path) const override;
    char getOsSeparator() const override;
    // Null for a mode outside the C library's "r", "rb", "w" ... set, for a path that leaves the
    // folder or names no regular file (logged), or when the file will not open.
    Assimp::IOStream* Open(const char* path, const char* mode) override;
    void Close(Assimp::IOStream* stream) override;

private:
    // The clean absolute form of a path inside the folder that names a regular file or nothing;
    // empty, with the reason in *fault, for any other.
    CVxString insideFolder(const char* path, const char** fault) const;

    std::unordered_map<std::string, std::uint32_t> m_openModes;
    // Clean, absolute and ending in '/'.
    CVxString m_folder;
};
