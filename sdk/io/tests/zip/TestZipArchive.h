#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Archives for the zip tests, built byte by byte so that a test can give any field any value.
struct STestZipEntry {
    std::string name;
    std::string content;
    std::uint16_t method = 8;
    std::uint16_t versionMadeBy = 0x0314; // Unix, 2.0
    std::uint16_t versionNeeded = 20;
    std::uint16_t flags = 0x0800;
    std::uint32_t externalAttributes = 0100644u << 16;
    // Overrides of what the builder would work out from the content, for broken archives.
    bool overrideCrc = false;
    std::uint32_t crc = 0;
    bool overrideUncompressedSize = false;
    std::uint32_t uncompressedSize = 0;
    bool overrideData = false;
    std::string data; // the bytes behind the local header

    static STestZipEntry file(const std::string& name, const std::string& content, unsigned mode = 0644);
    static STestZipEntry folder(const std::string& name, unsigned mode = 0755);
    static STestZipEntry symlink(const std::string& name, const std::string& target);

    // Copies with one field changed.
    STestZipEntry withMethod(std::uint16_t value) const;
    STestZipEntry withFlags(std::uint16_t value) const;
    STestZipEntry withVersionNeeded(std::uint16_t value) const;
    STestZipEntry withVersionMadeBy(std::uint16_t value) const;
    STestZipEntry withCrc(std::uint32_t value) const;
    STestZipEntry withUncompressedSize(std::uint32_t value) const;
    STestZipEntry withData(const std::string& value) const;
};

struct STestZipOptions {
    std::string comment;
    // Bytes after the end record that its comment length does not count.
    std::string trailing;
    // The ZIP64 end record and locator before the end record, whose counts then stop at 0xFFFF.
    // Without them the counts keep only their low 16 bits.
    bool zip64EndRecords = false;
};

std::string buildTestZip(const std::vector<STestZipEntry>& entries, const STestZipOptions& options = {});
