/*
 * Maps the HTTP client's error numbers to short texts for the user, with one general text for
 * other network errors.
 */
#include "common/ConnectionErrors.h"

#include "common/NamedTexts.h"
#include "platform/HttpClient.h"

QString ConnectionErrorText(int errorNumber)
{
    using platform::HttpClient;
    switch (errorNumber) {
    case HttpClient::kErrorTimeOut:
        return QStringLiteral("Timed out");
    case HttpClient::kErrorConnectionClosed:
        return QStringLiteral("Connection closed by the server");
    case HttpClient::kErrorHostNotFound:
        return QStringLiteral("Host not found");
    case HttpClient::kErrorConnectionRefused:
        return QStringLiteral("Connection refused");
    case HttpClient::kErrorSecureConnection:
        return QStringLiteral("Secure connection refused (certificate not trusted or TLS failure)");
    case HttpClient::kErrorNotHttps:
        return kErrors::kError_NotHttps();
    case HttpClient::kErrorProtocol:
        return QStringLiteral("Not a valid HTTP answer");
    default:
        // Reached only by numbers without a case above: those over kErrorNetworkBase share one
        // text, while those at or below it, such as the base itself, give an empty string.
        return errorNumber > HttpClient::kErrorNetworkBase ? QStringLiteral("Network error") : QString();
    }
}
