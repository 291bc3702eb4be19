#pragma once

#include "CResourceBundleWriter.h"
#include "VxResourceData.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

// A bundle made for one test by the bundle writer from files given by path, with its tables in
// memory so that a test may corrupt them before registering. It is taken out of the registry when
// the object goes.
class CTestResourceBundle {
public:
    struct SFile {
        std::string path; // UTF-8; a path that ends in '/' is an empty folder
        std::string contents;
    };

    explicit CTestResourceBundle(std::initializer_list<SFile> files, int version = 2, bool compress = true);
    ~CTestResourceBundle();
    CTestResourceBundle(const CTestResourceBundle&) = delete;
    CTestResourceBundle& operator=(const CTestResourceBundle&) = delete;

    bool registerData() { return VxRegisterResourceData(version(), tree(), names(), payloads()); }
    bool unregisterData() { return VxUnregisterResourceData(version(), tree(), names(), payloads()); }

    int version() const { return m_bundle.version; }
    SVxResourceTable tree() const { return tableOf(m_bundle.tree); }
    SVxResourceTable names() const { return tableOf(m_bundle.names); }
    SVxResourceTable payloads() const { return tableOf(m_bundle.payloads); }
    // The tables to corrupt; change them only while the bundle is not registered.
    SResourceBundle& tables() { return m_bundle; }
    // Where the tables hold the node of path ("/dir/a.txt") and, for a file, its stored length
    // and bytes; found in the intact bundle.
    unsigned char* node(const char* path);
    unsigned char* payload(const char* path);

private:
    static SVxResourceTable tableOf(const std::vector<unsigned char>& table) { return { table.data(), table.size() }; }

    SResourceBundle m_bundle;
};

// How many bundles the registry holds now.
std::size_t registeredBundleCount();
