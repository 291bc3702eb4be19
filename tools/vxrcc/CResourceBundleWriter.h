#pragma once

#include "CVxString.h"
#include "VxResourceFormat.h"

#include <string>
#include <vector>

// The three tables of a resource bundle, as the registry reads them (VxResourceFormat.h).
struct SResourceBundle {
    int version = VxResourceFormat::kNewestVersion;
    std::vector<unsigned char> tree;
    std::vector<unsigned char> names;
    std::vector<unsigned char> payloads;
};

// Builds a bundle from files added by path. The tree is laid out breadth first, each folder's
// children consecutive and sorted by name hash; equal names share one names entry. A file is stored
// compressed when that makes it at least a quarter smaller, unless compression is turned off.
// Files carry the country 0 and the language 1, and version 2 nodes the time 0, so that the same
// files always give the same bundle.
class CResourceBundleWriter {
public:
    explicit CResourceBundleWriter(int version = VxResourceFormat::kNewestVersion);

    void setCompression(bool on) { m_compression = on; }

    // Paths are relative to the root, with '/' between their names. Folders on the way are made
    // as needed, and adding a folder that exists changes nothing. False, with the reason in *error,
    // for an empty path or name, a name longer than 65535 UTF-16 units, a file of 4 GiB or more, a
    // path through a file, or a name taken already by a file, or by a folder when adding a file.
    bool addFile(const CVxString& path, std::string contents, std::string* error);
    bool addFolder(const CVxString& path, std::string* error);

    // False, with the reason in *error, when a table would grow past the 32-bit offsets.
    bool write(SResourceBundle* bundle, std::string* error) const;

private:
    struct SEntry {
        CVxString name;
        bool folder = false;
        std::string contents;
        std::vector<std::size_t> children; // indices in m_entries
    };

    // The entry at path, made with its folders when missing; npos and *error when it cannot be.
    std::size_t entryAt(const CVxString& path, bool folder, std::string* error);
    std::size_t childNamed(std::size_t folder, const CVxString& name) const;
    std::vector<std::size_t> sortedChildren(std::size_t folder) const;
    std::string storedForm(const std::string& contents, bool* compressed) const;

    int m_version;
    bool m_compression = true;
    std::vector<SEntry> m_entries; // the root first
};
