#include "ResourceFolderScan.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool readFile(const fs::path& file, std::string* contents)
{
    std::ifstream in(file, std::ios::binary);
    contents->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad() && in.is_open();
}

// The bundle name of a path below the folder, or false when its bytes are not UTF-8.
bool bundlePath(const fs::path& relative, CVxString* path)
{
    const std::string bytes = relative.generic_string();
    *path = CVxString::fromUtf8(bytes.data(), int(bytes.size()));
    const CVxByteArray utf8 = path->toUtf8();
    return std::string(utf8.constData(), std::size_t(utf8.size())) == bytes;
}

} // namespace

bool addResourceFolder(const fs::path& given, CResourceBundleWriter* writer, std::string* error)
{
    // Without a trailing separator, which would make every relative path begin with "..".
    fs::path folder = given.lexically_normal();
    if (!folder.has_filename())
        folder = folder.parent_path();
    std::error_code failure;
    fs::recursive_directory_iterator it(folder, failure);
    for (; !failure && it != fs::recursive_directory_iterator(); it.increment(failure)) {
        const fs::path& entry = it->path();
        CVxString path;
        if (!bundlePath(entry.lexically_relative(folder), &path)) {
            *error = "the name is not UTF-8: " + entry.string();
            return false;
        }
        if (it->is_directory()) {
            if (!writer->addFolder(path, error))
                return false;
            continue;
        }
        std::string contents;
        if (!readFile(entry, &contents)) {
            *error = "cannot read " + entry.string();
            return false;
        }
        if (!writer->addFile(path, std::move(contents), error))
            return false;
    }
    if (failure) {
        *error = "cannot list " + folder.string() + ": " + failure.message();
        return false;
    }
    return true;
}
