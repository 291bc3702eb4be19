#pragma once

#include <QByteArray>

// A certificate authority and a server certificate for 127.0.0.1 that it signs, made afresh for a
// test run (EC P-256, valid from an hour ago for a day), as PEM texts. Nothing of them exists
// outside the run, so trusting the authority trusts only the run's own servers.
struct STNTestCertificates {
    QByteArray authorityPem;
    QByteArray serverPem;
    QByteArray serverKeyPem;
};

STNTestCertificates makeLoopbackCertificates();
