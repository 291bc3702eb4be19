#pragma once

#include <QMap>
#include <QSet>
#include <QString>

#include <cstdint>

// Names, places and conversion values of the footage files a template export gathers into its
// work folder. Stateless; any thread.

// The name in the work folder of one more use of the source file in the ratio: the file's own
// name for its first use when its base name holds the ratio, else base + "_" + ratio (first use)
// or base + "_" + n + "_" + ratio (the n-th further use), with the suffix given. useCounts counts
// the uses by source path; a name already in usedNames (two files of one name from different
// folders, two cuts of one file) takes the next free counter instead, so that no gathered file
// overwrites another. The name taken is added to usedNames; empty for a source without a name.
QString templateFootageName(const QString& sourcePath, const QString& ratio, const QString& suffix,
    QMap<QString, int>& useCounts, QSet<QString>& usedNames);

// Whether a clip trimmed from trimIn to trimOut (microseconds) shows the whole file of that
// duration: it starts at the file's start and ends at its end, or one microsecond before it, where
// the last whole frame at 30 a second is taken to end.
bool usesWholeFile(std::int64_t trimIn, std::int64_t trimOut, std::int64_t duration);

// The height a cut of the video is converted to: a portrait picture (after its rotation, in
// quarter turns) keeps a short side of 720, any other gets a height of 720.
int templateConversionHeight(int width, int height, int rotation);

// The extension of the address's path when it is one plain run of ASCII letters and digits, else
// empty: the suffix names a file, and anything else could lead it out of its folder.
QString plainAddressSuffix(const QString& address);

// folder + "/" + name when name is one plain entry name and the file would land in the folder
// itself once links are resolved; empty otherwise.
QString fileInsideFolder(const QString& folder, const QString& name);

// Copies the whole file to a new file, at the kernel's copy speed; false when the copy fails or a
// file is at the target already.
bool copyWholeFootageFile(const QString& source, const QString& target);

// The ratio flag a template description is written with: that of the ratio for "1v1", "9v16",
// "4v3", "3v4", "18v9", "9v18", "21v9" and "9v21", 1 (16:9) for every other name.
int templateDescriptionRatioFlag(const QString& ratio);
