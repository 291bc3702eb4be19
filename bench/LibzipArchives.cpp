/*
 * Packs entries from memory into a zip file and unpacks such a file to disk. Both directions know
 * a folder by the slash ending its name, so names must not be empty. Extraction follows the
 * archive's order, so a folder's entry has to come before its files.
 */
#include "LibzipArchives.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kChunk = 16384;

} // namespace

// libzip keeps the added buffers until the archive is closed.
void writeLibzipArchive(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& entry : entries) {
        if (entry.first.back() == '/') {
            zip_dir_add(archive, entry.first.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        zip_source_t* source = zip_source_buffer(archive, entry.second.data(), entry.second.size(), 0);
        zip_file_add(archive, entry.first.c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    zip_close(archive);
}

bool extractWithLibzip(const std::string& archive, const std::string& destination)
{
    int error = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY, &error);
    if (!zip)
        return false;
    std::vector<char> buffer(kChunk);
    bool ok = true;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; ok && i < count; ++i) {
        const std::string name = zip_get_name(zip, zip_uint64_t(i), 0);
        const std::string target = destination + "/" + name;
        if (name.back() == '/') {
            // mkdir also fails for a folder that exists, so the destination must be fresh.
            ok = mkdir(target.c_str(), 0775) == 0;
            continue;
        }
        zip_file_t* entry = zip_fopen_index(zip, zip_uint64_t(i), 0);
        const int out = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0664);
        ok = entry && out >= 0;
        // An entry of 40,000 bytes takes reads of 16384, 16384 and 7232. Both the end (0) and an
        // error (negative) stop the loop; zip_fclose below reports the error.
        for (zip_int64_t n; ok && (n = zip_fread(entry, buffer.data(), buffer.size())) > 0;)
            ok = write(out, buffer.data(), std::size_t(n)) == n;
        if (out >= 0)
            close(out);
        if (entry)
            ok = zip_fclose(entry) == 0 && ok;
    }
    zip_close(zip);
    return ok;
}
