#pragma once

#include <QObject>
#include <QSet>
#include <QString>

// The folders the application reads and writes, the local places of downloaded cloud and draft
// files, folder trees emptied and measured, and the tests of addresses. Stateless; any thread.
//
// The folders come from Qt's standard locations for the organisation "ZelVan" and the application
// "Tarnelo" (the XDG folders): what the program writes goes below the application-data folder or
// the user's documents; the program's own folder is only read. Paths use "/" and end without one
// unless noted. A function that would put a name from outside (an account, the last segment of an
// address) into a path answers the empty path when that name is not one plain entry name, and its
// callers refuse the empty path.
//
// Topics: CTNSDKCommonInterface_folders.cpp (the folders), _cloud.cpp (cloud and draft file
// places), _tree.cpp (deleting and measuring folder trees), _url.cpp (address tests).
class CTNSDKCommonInterface : public QObject {
    Q_OBJECT

public:
    // The folder of the program's executable: "config.json" and the program's data, read only.
    static QString getApplicationDirPath();
    // The writable application-data folder.
    static QString getAppDataDir();
    // The cache: the application-data folder + "/Catch/" (ends with "/").
    static QString getCacheDir();
    // Downloaded effect packages: the application-data folder + "/Catch/effect".
    static QString getEffectCacheDir();
    // The application-data folder + "/Catch/RecordFile", created (that level only) when missing.
    static QString getRecordFileDir();
    // The application-data folder + "/Catch/cloudProject/" + account + "/"; empty while logged out.
    static QString getCloudProjectCacheDir();
    static QString getDocumentsDir();
    // The drafts: the documents folder + "/TarneloProjects".
    static QString getProjectsDir();
    // Downloaded cloud projects: the drafts folder + "/cloudProject/" + account + "/"; empty while
    // logged out.
    static QString getCloudProjectDir();
    static QString getDesktopDir();
    // The export dialog's default folder.
    static QString getMoviesDir();
    static QString getPicturesDir();

    // Where the download of one file of cloud project folder puts it, by the file's media type:
    // "image/", "video/" or "audio/" + the name up to its first dot + the suffix, an image for the
    // cache as name + its suffix in the cache's project folder, a ".project" or ".template" file as
    // name + ".project", a ".json" file as "info.json", anything else under its own name.
    static QString getCloudProjectFilePath(
        const QString& folder, const QString& name, const QString& url, bool toCache);
    // Where one downloaded file of draft folder goes: into subFolder when given, an image as
    // "cover.jpg" when isCover is set; the file keeps the name of localFile when that is given, of
    // the address otherwise. The media type is always the address's.
    static QString getDraftFilePath(
        const QString& folder, const QString& url, const QString& subFolder, const QString& localFile, bool isCover);

    // Removes every entry of the folder tree that is neither hidden nor a system entry, read-only
    // files included, and the folder itself unless keepRoot is set. A symbolic link is removed
    // itself, never followed, the folder given too (named with a final "/" or not). An empty,
    // relative or root path is refused. The number of files and links removed; a failure to remove
    // one is not reported otherwise.
    static int deleteDirectory(const QString& path, bool keepRoot);
    // deleteDirectory keeping the folder, but for the files and links named in kept (cleaned
    // absolute paths, QDir::cleanPath) and the folders that hold them.
    static int deleteDirectoryKeeping(const QString& path, const QSet<QString>& kept);
    // The bytes of the files in the tree that are neither hidden nor system files; links are not
    // followed and count nothing. 0 for a missing folder and for an empty, relative or root path.
    static quint64 getDirSize(const QString& path);
    // getDirSize as a short text: whole bytes, "K", "M" or "G" ("1024B", "1K", "5G").
    static QString getDirSizeText(const QString& path);

    // Whether the text starts with "http://" or "https://", ignoring case.
    static bool isNetworkUrl(const QString& text);
    // Whether the suffix of the path's last component is "m3u8", ignoring case; a query string is
    // part of the suffix.
    static bool isM3u8File(const QString& path);
};
