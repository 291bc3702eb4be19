#pragma once

#include "CResourceBundleWriter.h"
#include "CVxString.h"
#include "VxResourceData.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// The fuzzer's bytes as the one file of a resource bundle, registered while the object lives, so
// that media code reads them through the SDK's file IO under ":/" + name.
class CFuzzResourceMedia {
public:
    CFuzzResourceMedia(const char* name, const std::uint8_t* data, std::size_t size)
        : m_path(CVxString::fromUtf8(":/") + CVxString::fromUtf8(name))
    {
        CResourceBundleWriter writer;
        writer.setCompression(false);
        std::string error;
        if (!writer.addFile(CVxString::fromUtf8(name), std::string(reinterpret_cast<const char*>(data), size), &error)
            || !writer.write(&m_bundle, &error)
            || !VxRegisterResourceData(m_bundle.version, tree(), names(), payloads()))
            std::abort();
    }
    ~CFuzzResourceMedia() { VxUnregisterResourceData(m_bundle.version, tree(), names(), payloads()); }
    CFuzzResourceMedia(const CFuzzResourceMedia&) = delete;
    CFuzzResourceMedia& operator=(const CFuzzResourceMedia&) = delete;

    const CVxString& path() const { return m_path; }

private:
    SVxResourceTable tree() const { return { m_bundle.tree.data(), m_bundle.tree.size() }; }
    SVxResourceTable names() const { return { m_bundle.names.data(), m_bundle.names.size() }; }
    SVxResourceTable payloads() const { return { m_bundle.payloads.data(), m_bundle.payloads.size() }; }

    CVxString m_path;
    SResourceBundle m_bundle;
};
