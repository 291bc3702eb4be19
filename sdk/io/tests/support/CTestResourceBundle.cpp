#include "CTestResourceBundle.h"

#include "CVxResourceRegistry.h"
#include "CVxResourceRoot.h"

#include <gtest/gtest.h>

#include <mutex>

CTestResourceBundle::CTestResourceBundle(std::initializer_list<SFile> files, int version, bool compress)
{
    CResourceBundleWriter writer(version);
    writer.setCompression(compress);
    std::string error;
    for (const SFile& file : files) {
        const bool folder = !file.path.empty() && file.path.back() == '/';
        const std::string path = folder ? file.path.substr(0, file.path.size() - 1) : file.path;
        const CVxString name = CVxString::fromUtf8(path.data(), int(path.size()));
        const bool added = folder ? writer.addFolder(name, &error) : writer.addFile(name, file.contents, &error);
        EXPECT_TRUE(added) << error;
    }
    EXPECT_TRUE(writer.write(&m_bundle, &error)) << error;
}

CTestResourceBundle::~CTestResourceBundle()
{
    unregisterData();
}

unsigned char* CTestResourceBundle::node(const char* path)
{
    const CVxRefPtr<CVxResourceRoot> root = CVxResourceRoot::create(version(), tree(), names(), payloads());
    const int index = root ? root->findNode(CVxString::fromUtf8(path)) : -1;
    EXPECT_GE(index, 0) << path;
    return m_bundle.tree.data() + std::size_t(index) * VxResourceFormat::nodeSize(version());
}

unsigned char* CTestResourceBundle::payload(const char* path)
{
    return m_bundle.payloads.data() + VxResourceFormat::read32(node(path) + VxResourceFormat::kPayloadOffsetField);
}

std::size_t registeredBundleCount()
{
    CVxResourceRegistry& registry = CVxResourceRegistry::instance();
    std::lock_guard<std::recursive_mutex> locker(registry.mutex());
    return registry.roots().size();
}
