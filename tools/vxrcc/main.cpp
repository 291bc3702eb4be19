// vxrcc: turns a folder of files into a resource bundle, as a C++ source that registers it at
// start-up or as a bundle file.
#include "CResourceBundleWriter.h"
#include "ResourceBundleFile.h"
#include "ResourceFolderScan.h"
#include "ResourceSource.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

const char kUsage[] = "usage: vxrcc [--format-version 1|2] [--no-compress] (--name <identifier> | --binary)\n"
                      "             --output <file> <folder>\n";

struct SOptions {
    int version = VxResourceFormat::kNewestVersion;
    bool compress = true;
    bool binary = false;
    std::string name;
    std::string output;
    std::string folder;
};

bool parseOptions(int argc, char** argv, SOptions* options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--format-version" && hasValue)
            options->version = std::atoi(argv[++i]);
        else if (arg == "--no-compress")
            options->compress = false;
        else if (arg == "--binary")
            options->binary = true;
        else if (arg == "--name" && hasValue)
            options->name = argv[++i];
        else if (arg == "--output" && hasValue)
            options->output = argv[++i];
        else if (options->folder.empty() && arg.compare(0, 2, "--") != 0)
            options->folder = arg;
        else
            return false;
    }
    if (!VxResourceFormat::isSupportedVersion(options->version) || options->output.empty() || options->folder.empty())
        return false;
    return options->binary || isIdentifier(options->name);
}

// Written beside the output and renamed over it, so that a failed run leaves no partial output.
bool writeOutput(const std::string& path, const std::string& contents)
{
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), std::streamsize(contents.size()));
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

int failWith(const std::string& message)
{
    std::fprintf(stderr, "vxrcc: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    SOptions options;
    if (!parseOptions(argc, argv, &options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    CResourceBundleWriter writer(options.version);
    writer.setCompression(options.compress);
    std::string error;
    SResourceBundle bundle;
    if (!addResourceFolder(options.folder, &writer, &error) || !writer.write(&bundle, &error))
        return failWith(error);
    const std::string contents = options.binary ? resourceBundleFile(bundle) : resourceSource(bundle, options.name);
    if (!writeOutput(options.output, contents))
        return failWith("cannot write " + options.output + ": " + std::strerror(errno));
    return 0;
}
