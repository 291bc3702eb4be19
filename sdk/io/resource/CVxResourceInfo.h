#pragma once

#include "CVxResourceRoot.h"
#include "CVxString.h"

#include <cstdint>
#include <vector>

// The resolved state of one resource name such as ":/shaders/Vignette.frag.zvc". It is looked up in
// the registered bundles at its first query, and again at every query while the name is not found.
// It holds one count of each bundle that has the name, so a bundle unregistered meanwhile stays
// readable until the info is cleared or destroyed.
//
// Belongs to one thread at a time, like the file engine that owns it.
class CVxResourceInfo {
public:
    explicit CVxResourceInfo(const CVxString& fileName);

    // Clears the resolved state and takes a new name, to be looked up at the next query.
    void setFileName(const CVxString& fileName);
    // Forgets what was resolved and releases the bundles; the name stays.
    void clear();

    // The name as set (":" reads as ":/").
    CVxString fileName();
    // The name with a leading ':' assured, and ":/" for a relative name that was found.
    CVxString absoluteFilePath();
    bool exists();
    bool isContainer();
    bool isCompressed();
    // A file's stored bytes and their number (for a compressed file, its compressed form); null and
    // 0 for a folder or a name not found.
    const unsigned char* storedData();
    std::int64_t storedSize();

private:
    void resolve();
    bool load(const CVxString& path);
    void takeNature(const CVxResourceRoot& root, int node);

    CVxString m_fileName;
    CVxString m_absoluteFilePath;
    std::vector<CVxRefPtr<CVxResourceRoot>> m_related;
    bool m_container = false;
    bool m_compressed = false;
    std::int64_t m_size = 0;
    const unsigned char* m_data = nullptr;
};
