#pragma once

#include "CVxString.h"

#include <string>

// A folder of its own under the system's temporary folder for one test, removed with everything in
// it (read-only parts included) when the object goes. Names are relative to the folder.
class CTemporaryFolder {
public:
    CTemporaryFolder();
    ~CTemporaryFolder();
    CTemporaryFolder(const CTemporaryFolder&) = delete;
    CTemporaryFolder& operator=(const CTemporaryFolder&) = delete;

    CVxString path() const;
    CVxString pathOf(const std::string& name) const;
    std::string bytesOf(const std::string& name) const { return m_path + "/" + name; }

    CVxString makeFile(const std::string& name, const std::string& contents = std::string()) const;
    CVxString makeFolder(const std::string& name) const;
    CVxString makeLink(const std::string& name, const std::string& target) const;
    void removeFolder(const std::string& name) const;
    void setMode(const std::string& name, unsigned mode) const;
    unsigned modeOf(const std::string& name) const;
    bool exists(const std::string& name) const;
    std::string contentsOf(const std::string& name) const;

private:
    std::string m_path;
};

// Moves the process into a folder for the lifetime of the object, and back afterwards.
class CCurrentFolderGuard {
public:
    explicit CCurrentFolderGuard(const CVxString& folder);
    ~CCurrentFolderGuard();
    CCurrentFolderGuard(const CCurrentFolderGuard&) = delete;
    CCurrentFolderGuard& operator=(const CCurrentFolderGuard&) = delete;

private:
    int m_previous;
};

// The UTF-8 bytes of a path as the system gets them.
std::string utf8Of(const CVxString& text);
// Every byte of the file at path; empty when it cannot be read.
std::string contentsOfFile(const std::string& path);
