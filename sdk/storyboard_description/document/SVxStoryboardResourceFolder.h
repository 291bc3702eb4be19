#pragma once

#include "CVxString.h"

// The folder in which a storyboard description's file names are looked up, and whether the
// description may name files anywhere. Only descriptions the application itself makes (captions
// and stickers over a user's own media) may; a description from a package, a template or a server
// stays inside its folder. Plain value.
struct SVxStoryboardResourceFolder {
    CVxString folder; // "" or a folder path; a '/' is put between it and a name
    bool allowsAbsolutePaths = false;
};
