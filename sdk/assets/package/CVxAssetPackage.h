#pragma once

#include "CVxString.h"
#include "CVxUuid.h"
#include "SVxAssetExpValue.h"
#include "VxPackageTranslations.h"

#include <functional>
#include <vector>

class CVxByteArray;
class CVxJsonObject;
class CVxXmlStreamReader;

// One installed asset package as the manager keeps it: what every package's meta file says, and
// in the subclass of its type what that type adds and where its description files are. The
// manager creates a package, loads it from the extracted folder, files it and deletes it, all on
// its own thread; a package holds no lock, and the rest of the SDK reads it only once it is ready.
//
// The common part of a load (CVxAssetPackage.cpp) reads "info.json": the "uuid", which must be the
// package's own, "minSdkVersion", "version" and "supportedAspectRatio", then the type's own keys,
// then "expValue". The meta readers shared with the XML meta files and the version check are in
// CVxAssetPackage_meta.cpp.
class CVxAssetPackage {
public:
    enum EStatus { StatusInstalling = 1, StatusReady = 2, StatusUpgrading = 3 };

    CVxAssetPackage(int type, int status, const CVxUuid& uuid, const CVxString& id);
    virtual ~CVxAssetPackage();
    CVxAssetPackage(const CVxAssetPackage&) = delete;
    CVxAssetPackage& operator=(const CVxAssetPackage&) = delete;

    // Reads the meta file in folder (given without a trailing '/'): 0, or a code of
    // EVxAssetPackageResult, each failure logged once. What was read before a failure stays.
    virtual int load(const CVxString& folder) = 0;

    int type() const { return m_type; }
    int status() const { return m_status; }
    void setStatus(int status) { m_status = status; }
    const CVxUuid& uuid() const { return m_uuid; }
    const CVxString& id() const { return m_id; }
    // The installed folder; empty until the manager has installed or found the package.
    const CVxString& folder() const { return m_folder; }
    void setFolder(const CVxString& folder) { m_folder = folder; }
    int version() const { return m_version; }
    const CVxString& minSdkVersion() const { return m_minSdkVersion; }
    // A mask of aspect-ratio class bits (VxRatioClass.h).
    int supportedAspectRatios() const { return m_supportedAspectRatios; }
    const std::vector<SVxAssetExpValue>& expValues() const { return m_expValues; }
    const VxTranslationMap& translations() const { return m_translations; }

    // The supported ratio whose description files serve a request (VxNearestSupportedAspectRatio).
    int nearestSupportedAspectRatio(int requested) const;

    // Whether this SDK (3.6.0) is new enough for a package that asks for version text: false only
    // for three non-negative parts above 3.6.0. A part above 65535 counts as 65535; one that is no
    // number counts as 0. Any other form logs "Minimal sdk version is missing!" and passes.
    static bool checkMinSdkVersion(const CVxString& text);
    // Appends the elements of meta's "expValue" array, when it has one, in file order.
    void readExpValues(const CVxJsonObject& meta);
    // Reads the header of a theme from the bytes of its "theme.xml": the "theme" element's "uuid"
    // (7 when missing or malformed, 10 when another package's), "minSdkVersion" (11 when too new),
    // "version", "supportedAspectRatio" and its first "translation" child. Logs nothing of its own:
    // the caller names the file.
    int readThemeMetaHeader(const CVxByteArray& bytes);

protected:
    // Reads a type's own keys of "info.json" (the path is for messages); 0 or a result code,
    // logged by the reader, that ends the load before "expValue".
    using OwnKeysReader = std::function<int(const CVxJsonObject& meta, const CVxString& metaPath)>;

    // The load of every type with an "info.json"; openFailure is the text logged before the path
    // when the file cannot be opened. Without a reader the own keys are "translation" alone.
    int loadInfoJson(const CVxString& folder, const char* openFailure, const OwnKeysReader& readOwnKeys = {});
    // Replaces the translations by meta's "translation" array (empty when there is none).
    void readTranslations(const CVxJsonObject& meta);
    // Logs the failure of a meta file whose result is 7, 10 or 11, and answers the result.
    int reportMetaFailure(int result, const CVxString& metaPath) const;
    // Whether a file name from the meta data stays inside the package folder; logs when not.
    static bool namesFileInside(const CVxString& name, const CVxString& metaPath);

    // folder + "/" + stem + the suffix of the nearest supported ratio + ".xml".
    CVxString ratioFilePath(const CVxString& stem, int ratio) const;
    // The whole text of a file, as UTF-8; empty when it cannot be opened.
    static CVxString readTextFile(const CVxString& path);
    // Reads a meta file whole into bytes; when it cannot be opened, logs openFailure followed by
    // the path and answers false.
    static bool readMetaFile(const CVxString& path, const char* openFailure, CVxByteArray& bytes);

    void setVersion(int version) { m_version = version; }
    void setMinSdkVersion(const CVxString& text) { m_minSdkVersion = text; }
    void setSupportedAspectRatios(int mask) { m_supportedAspectRatios = mask; }
    VxTranslationMap& translationTable() { return m_translations; }
    std::vector<SVxAssetExpValue>& expValueList() { return m_expValues; }

private:
    // "uuid", "minSdkVersion", "version", "supportedAspectRatio".
    int readInfoJsonHeader(const CVxJsonObject& meta);
    // The "theme" element the reader stands on.
    int readThemeElement(CVxXmlStreamReader& reader);
    // Takes the meta file's uuid text: 7 when it is no uuid, 10 when it names another package.
    int checkUuid(const CVxString& text) const;

    const int m_type;
    int m_status;
    const CVxUuid m_uuid;
    const CVxString m_id;
    CVxString m_folder;
    int m_version = 0;
    CVxString m_minSdkVersion;
    int m_supportedAspectRatios = 0;
    std::vector<SVxAssetExpValue> m_expValues;
    VxTranslationMap m_translations;
};
