/*
 * Builds the inputs of the package tests and loads packages from them. Zips and containers are
 * written to a temporary folder by the SDK's own writers, read back as bytes and removed, so a
 * test receives plain strings it can alter or store. The header helpers compose the same kind of
 * bytes by hand. The fixture's methods write the meta file and run a load while its log is
 * captured.
 */
#include "AssetPackageTesting.h"

#include "CVxAssetPackage.h"
#include "CVxByteArray.h"
#include "CVxZipWriter.h"
#include "SVxAssetPackageHeader.h"
#include "VxAssetPackageContainer.h"

#include <gtest/gtest.h>

#include <cstdio>

const char kTestPackageId[] = "5A1B2C3D-0000-4E5F-8A9B-0123456789AB";
const char kOtherPackageId[] = "0F0E0D0C-0B0A-4908-8706-050403020100";

CVxUuid testPackageUuid()
{
    return CVxUuid(CVxString(kTestPackageId));
}

std::string testZip(const CTemporaryFolder& scratch, const std::vector<STestArchiveEntry>& entries)
{
    const CVxString path = scratch.pathOf("test.zip");
    {
        CVxZipWriter writer(path, CVxIODevice::WriteOnly | CVxIODevice::Truncate);
        for (const STestArchiveEntry& entry : entries) {
            // A link flag wins over a trailing slash. The name must not be empty, because back()
            // needs a last character.
            const CVxZipWriter::EntryType type = entry.link ? CVxZipWriter::Symlink
                : entry.name.back() == '/'                  ? CVxZipWriter::Directory
                                                            : CVxZipWriter::File;
            writer.addEntry(type, CVxString::fromStdString(entry.name),
                CVxByteArray(entry.contents.data(), int(entry.contents.size())));
        }
        // A zip's directory comes at its end, so the writer is closed before the file is read
        // back.
        writer.close();
        EXPECT_EQ(writer.status(), CVxZipWriter::NoError);
    }
    std::string bytes = contentsOfFile(utf8Of(path));
    std::remove(scratch.bytesOf("test.zip").c_str());
    return bytes;
}

std::string testContainer(
    const CTemporaryFolder& scratch, const std::string& zip, std::uint32_t version, std::uint32_t assetType)
{
    const CVxString zipPath = scratch.makeFile("payload.zip", zip);
    const CVxString containerPath = scratch.pathOf("container.bin");
    SVxAssetPackageHeader header;
    header.version = version;
    header.packageType = assetType;
    EXPECT_EQ(writeAssetPackageContainer(zipPath, containerPath, header), 0);
    std::string bytes = contentsOfFile(utf8Of(containerPath));
    std::remove(scratch.bytesOf("payload.zip").c_str());
    std::remove(scratch.bytesOf("container.bin").c_str());
    return bytes;
}

std::string littleEndian32(std::uint32_t value)
{
    std::string bytes;
    // Lowest byte first: 0x01020304 becomes 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        bytes += char(value >> shift);
    return bytes;
}

std::string containerHeader(std::uint32_t version, std::uint32_t payloadOffset, std::uint32_t assetType)
{
    // Gives 16 bytes: the four letters and three 32-bit numbers.
    return "VXAP" + littleEndian32(version) + littleEndian32(payloadOffset) + littleEndian32(assetType);
}

void PackageTest::writeInfoJson(const std::string& members) const
{
    // The comma is added only when members follow, so an empty argument still gives valid JSON.
    write("info.json",
        "{\"uuid\": \"" + std::string(kTestPackageId) + "\"" + (members.empty() ? "" : ", ") + members + "}");
}

int PackageTest::load(CVxAssetPackage& package, std::string* log) const
{
    int result = -1;
    const std::string output = debugOutputOf([&] { result = package.load(folder()); });
    if (log)
        *log = output;
    // After a failed load the package's folder is left untouched.
    if (result == 0)
        package.setFolder(folder());
    return result;
}
