#pragma once

#include "CVxString.h"

// One packing of a template or project: its work folder, with the files of the inner-asset folder
// moved in, zipped under its top folder and written as a package container. Plain value.
struct SVxTemplatePackingJob {
    // Empty when the package carries only what the work folder holds.
    CVxString innerAssetFolder;
    // Holds the work folder and the intermediate zip; removed afterwards.
    CVxString idFolder;
    CVxString workFolder;
    CVxString zipPath;
    // The zip's top folder, the package id.
    CVxString topFolder;
    // The folder and name of the container without its suffix; a taken name that is not unique
    // (a time of day) gets "_1", "_2" and so on, a unique one (the id) replaces the older file.
    CVxString outputFolder;
    CVxString outputName;
    bool nameIsUnique = true;
    // ".template" or ".project".
    CVxString outputSuffix;
    int packageType = 13;
};

// Packs the job, on the worker thread; outputFilePath receives the container's path. 0, or -1
// (logged) when a file could not be moved, zipped or written: the inner assets are then moved back
// and no container appears. The id folder goes either way, unless an inner asset could not be moved
// back, which it then still holds (logged).
int VxPackTemplateFolder(const SVxTemplatePackingJob& job, CVxString& outputFilePath);
