#pragma once

#include <string>

// A folder of its own under the system's temporary folder for a benchmark's files: made when the
// object is built, removed with everything in it when the object goes.
class CBenchFolder {
public:
    // The folder's name starts with prefix.
    explicit CBenchFolder(const char* prefix);
    ~CBenchFolder();
    CBenchFolder(const CBenchFolder&) = delete;
    CBenchFolder& operator=(const CBenchFolder&) = delete;

    const std::string& path() const { return m_path; }

    // Removes path and everything below it, links not followed.
    static void removeTree(const std::string& path);

private:
    std::string m_path;
};
