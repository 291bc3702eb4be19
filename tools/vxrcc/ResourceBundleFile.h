#pragma once

#include "CResourceBundleWriter.h"
#include "SVxResourceTable.h"

#include <cstddef>
#include <string>

// A bundle as one file, for programs that take bundles from outside (the fuzz target and its
// seeds): one byte of format version, the sizes of the tree and names tables (4 bytes each,
// big-endian), then the tree, names and payloads tables; the payloads run to the end.
std::string resourceBundleFile(const SResourceBundle& bundle);

struct SResourceBundleView {
    int version = 0;
    SVxResourceTable tree;
    SVxResourceTable names;
    SVxResourceTable payloads;
};

// The tables inside such a file, pointing into data; false when it is too short for its sizes.
bool readResourceBundleFile(const unsigned char* data, std::size_t size, SResourceBundleView* view);
