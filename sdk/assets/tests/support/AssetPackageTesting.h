#pragma once

#include "CTemporaryFolder.h"
#include "CVxUuid.h"
#include "LoggerTest.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CVxAssetPackage;

// The package that the tests build, its id as the manager writes ids (upper case, no braces).
extern const char kTestPackageId[];
CVxUuid testPackageUuid();
// Another package's id, in the same form.
extern const char kOtherPackageId[];

// One entry of a zip built for a test: a folder when the name ends in '/', a symbolic link to
// `contents` when link is set, else a file.
struct STestArchiveEntry {
    std::string name;
    std::string contents;
    bool link = false;
};

// A zip of the entries, written with the SDK's zip writer, as bytes.
std::string testZip(const CTemporaryFolder& scratch, const std::vector<STestArchiveEntry>& entries);
// A container of that zip written by the SDK's container writer.
std::string testContainer(
    const CTemporaryFolder& scratch, const std::string& zip, std::uint32_t version, std::uint32_t assetType);
// A container's bytes laid out by hand, for the shapes no writer makes.
std::string littleEndian32(std::uint32_t value);
std::string containerHeader(std::uint32_t version, std::uint32_t payloadOffset, std::uint32_t assetType);

// Makes a package object of the test package with status 1.
using PackageFactory = std::function<std::unique_ptr<CVxAssetPackage>()>;
template <typename Package, typename... Flags> PackageFactory factoryOf(Flags... flags)
{
    return [=] { return std::make_unique<Package>(1, testPackageUuid(), CVxString(kTestPackageId), flags...); };
}

// A package folder of the test's own, with the files a test puts in it, and the load of a package
// from it with the log it wrote.
class PackageTest : public LoggerTest {
protected:
    CVxString folder() const { return m_folder.path(); }
    // folder + "/" + name.
    std::string pathOf(const std::string& name) const { return m_folder.bytesOf(name); }
    void write(const std::string& name, const std::string& contents) const { m_folder.makeFile(name, contents); }
    void makeFolder(const std::string& name) const { m_folder.makeFolder(name); }
    // info.json holding the package's uuid and then the members given ("\"version\": 3, ...").
    void writeInfoJson(const std::string& members) const;
    // Loads the package from the folder and sets its folder, as the manager does on success.
    int load(CVxAssetPackage& package, std::string* log = nullptr) const;

private:
    CTemporaryFolder m_folder;
};
