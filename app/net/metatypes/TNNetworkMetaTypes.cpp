// Registers the records and replies that travel in queued signals, before main, so that no
// connection depends on which part of the program happened to register them first.
#include "CTNHttpJobOutputs.h"
#include "CTNHttpMaterialOutputs.h"
#include "CTNHttpProjectOutputs.h"
#include "CTNHttpResourceOutputs.h"
#include "ETNUPLOADTYPE.h"
#include "SProjectInfo.h"
#include "SResourceInfo.h"
#include "STNUploadCertificate.h"

#include <QList>
#include <QMetaType>

namespace {

const bool g_registered = [] {
    qRegisterMetaType<STNEffectInfo>("STNEffectInfo");
    qRegisterMetaType<QList<STNEffectInfo>>("QList<STNEffectInfo>");
    qRegisterMetaType<STNMaterialUrlInfo>("STNMaterialUrlInfo");
    qRegisterMetaType<SProjectInfo>("SProjectInfo");
    qRegisterMetaType<SResourceInfo>("SResourceInfo");
    qRegisterMetaType<STNUploadCertificate>("STNUploadCertificate");
    qRegisterMetaType<map_upload_task>("map_upload_task");
    qRegisterMetaType<HTTP::CTNHttpGetCloudTProjectOutput>("HTTP::CTNHttpGetCloudTProjectOutput");
    qRegisterMetaType<HTTP::CTNHttpUpdate3TProjectOutput>("HTTP::CTNHttpUpdate3TProjectOutput");
    qRegisterMetaType<HTTP::CTNHttpBatchQueryCloudProOutput>("HTTP::CTNHttpBatchQueryCloudProOutput");
    qRegisterMetaType<HTTP::CTNHttpJobProgressOutput>("HTTP::CTNHttpJobProgressOutput");
    qRegisterMetaType<HTTP::CTNHttpGetResourceReverseOutput>("HTTP::CTNHttpGetResourceReverseOutput");
    qRegisterMetaType<HTTP::CTNHttpGetResourceOutput>("HTTP::CTNHttpGetResourceOutput");
    qRegisterMetaType<ETNUPLOADTYPE>("ETNUPLOADTYPE");
    return true;
}();

} // namespace
