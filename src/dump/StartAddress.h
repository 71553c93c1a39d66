#pragma once
// Whether a typed start address can be fetched: an "http://" or "https://"
// address with a host, or one written without a scheme ("example.com/docs",
// fetched over HTTPS like every address). A numeric range counts as its
// first number. Without a scheme the host must look like one: a name with a
// dot, "localhost", an IPv4 address or a host with a port, so that a
// mistyped scheme ("htps//site", "https//site") is not taken for a host.

#include <QString>

bool IsFetchableStartAddress(const QString& address);
