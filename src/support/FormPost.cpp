/*
 * Sends a form as one waiting multipart POST and reduces the reply to a PostOutcome.
 */
#include "support/FormPost.h"

#include "platform/HttpClient.h"
#include "platform/MakerServer.h"

#include <QEventLoop>
#include <QUrl>

bool IsAcceptedReply(const QByteArray& body)
{
    // An exact comparison: "1" followed by a line break is refused.
    return body == "1";
}

PostOutcome PostForm(platform::HttpClient& client, const QString& path, const FormFields& fields, int timeoutSeconds)
{
    // Body and content type must name the same boundary, or the server cannot separate the fields.
    const QString boundary = GetBoundary();
    client.SetRequestContent(MultipartForm(boundary, fields), MultipartContentType(boundary));
    const QString address = platform::MakerServerUrl(path).toString(QUrl::FullyEncoded);
    const platform::HttpClient::SyncResult result
        = client.SendSync(QStringLiteral("POST"), address, timeoutSeconds, QEventLoop::ExcludeUserInputEvents);

    PostOutcome outcome;
    outcome.errorNumber = result.errorNumber;
    outcome.answered = result.errorNumber == 0;
    outcome.accepted = outcome.answered && IsAcceptedReply(result.body);
    return outcome;
}
