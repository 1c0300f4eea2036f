#pragma once

#include "RecordedRequest.h"

#include <QByteArray>
#include <QMap>

#include <optional>

// A form body taken apart as a web server reads it. Qt HttpServer 6.4 has no body parser of its own.
struct ParsedForm
{
    RecordedFields fields;
    QList<RecordedFilePart> files;
};

class FormParser
{
public:
    // By the request's content type; a body of another type (or a malformed one) gives nothing.
    static std::optional<ParsedForm> parse(const QByteArray &contentType, const QByteArray &body);
    // name=value pairs split at "&"; "+" reads as a space, %XX as that byte.
    static RecordedFields parseUrlEncoded(const QByteArray &body);
    static std::optional<ParsedForm> parseMultipart(const QByteArray &body, const QByteArray &boundary);
    // The media type of a content type, lower case, without parameters.
    static QByteArray mediaType(const QByteArray &contentType);
    // The parameters of a header value such as `form-data; name="a"; filename="b"`, names lower case.
    static QMap<QByteArray, QByteArray> headerParameters(const QByteArray &value);
};
