#pragma once

#include "CTNHTTPParameterOutputBase.h"
#include "STNUploadCertificate.h"

namespace HTTP {

// The upload certificate of one file. Only a failed envelope fails: missing members leave their
// fields empty.
class CTNHTTPGetServicesCertificateOutput : public CTNHTTPParameterOutputBase {
public:
    bool parse(const QString& body) override;

    STNUploadCertificate certificate;
};

} // namespace HTTP
