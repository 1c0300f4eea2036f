/*
 * Splits request bodies in the two form encodings into named fields and file parts for recording.
 * parse picks the decoder by the lower-cased media type. URL-encoded bodies go through
 * parseUrlEncoded. Multipart bodies go through parseMultipart, which walks the boundary
 * delimiters, hands each part's raw text to parsePart and reads its Content-Disposition through
 * headerParameters and readParameterValue. Any malformed multipart step discards the whole form
 * rather than returning part of it.
 */
#include "FormParser.h"

#include <QList>

namespace {
// Plus signs become spaces before percent decoding, so an encoded %2B stays a literal plus:
// "a+b%2Bc" gives "a b+c".
QByteArray formDecoded(QByteArray text)
{
    text.replace('+', ' ');
    return QByteArray::fromPercentEncoding(text);
}

// Reads a parameter value at pos: a quoted string with backslash escapes, or a token up to ";".
QByteArray readParameterValue(const QByteArray &value, qsizetype &pos)
{
    QByteArray result;
    if (pos < value.size() && value.at(pos) == '"') {
        // A backslash takes the next byte literally, so the quoted text a\"b reads as a"b; pos
        // ends one past the closing quote.
        for (++pos; pos < value.size() && value.at(pos) != '"'; ++pos) {
            if (value.at(pos) == '\\' && pos + 1 < value.size())
                ++pos;
            result += value.at(pos);
        }
        ++pos; // closing quote
        return result;
    }
    // An unquoted token runs to the next ";" or the end and is trimmed; pos is left on that ";"
    // (or at size) for the caller's next search.
    const qsizetype end = value.indexOf(';', pos);
    const qsizetype stop = end < 0 ? value.size() : end;
    result = value.mid(pos, stop - pos).trimmed();
    pos = stop;
    return result;
}

// One part: headers (names lower case) and body.
struct Part
{
    QMap<QByteArray, QByteArray> headers;
    QByteArray body;
};

// Headers end at the first CRLF CRLF, and the bytes after it are the body, untouched. A header
// line with nothing before its colon fails the whole part, and a repeated header name keeps its
// last value.
std::optional<Part> parsePart(const QByteArray &raw)
{
    const qsizetype split = raw.indexOf("\r\n\r\n");
    if (split < 0)
        return std::nullopt;
    Part part;
    for (const QByteArray &line : raw.left(split).split('\n')) {
        // Splitting at "\n" leaves each line's "\r", which trimming drops.
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        const qsizetype colon = trimmed.indexOf(':');
        if (colon <= 0)
            return std::nullopt;
        part.headers.insert(trimmed.left(colon).trimmed().toLower(), trimmed.mid(colon + 1).trimmed());
    }
    part.body = raw.mid(split + 4);
    return part;
}
} // namespace

QByteArray FormParser::mediaType(const QByteArray &contentType)
{
    const qsizetype semicolon = contentType.indexOf(';');
    return (semicolon < 0 ? contentType : contentType.left(semicolon)).trimmed().toLower();
}

QMap<QByteArray, QByteArray> FormParser::headerParameters(const QByteArray &value)
{
    QMap<QByteArray, QByteArray> parameters;
    // Parsing begins at the first ";", so a leading value such as form-data is not a parameter. A
    // segment without "=" ends the scan, and a repeated name keeps its last value.
    qsizetype pos = value.indexOf(';');
    while (pos >= 0 && pos < value.size()) {
        ++pos; // past ";"
        const qsizetype equals = value.indexOf('=', pos);
        if (equals < 0)
            break;
        const QByteArray name = value.mid(pos, equals - pos).trimmed().toLower();
        pos = equals + 1;
        while (pos < value.size() && value.at(pos) == ' ')
            ++pos;
        parameters.insert(name, readParameterValue(value, pos));
        pos = value.indexOf(';', pos);
    }
    return parameters;
}

RecordedFields FormParser::parseUrlEncoded(const QByteArray &body)
{
    RecordedFields fields;
    // Empty pairs from "&&" or a trailing "&" are skipped, and a pair without "=" is a name with
    // an empty value. Order and repeats are kept; names become UTF-8 text while values stay bytes.
    for (const QByteArray &pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype equals = pair.indexOf('=');
        const QByteArray name = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        fields.append({QString::fromUtf8(formDecoded(name)), formDecoded(value)});
    }
    return fields;
}

std::optional<ParsedForm> FormParser::parseMultipart(const QByteArray &body, const QByteArray &boundary)
{
    if (boundary.isEmpty())
        return std::nullopt;
    const QByteArray delimiter = "--" + boundary;
    // The first delimiter may open the body or follow a preamble and CRLF.
    qsizetype pos = body.startsWith(delimiter) ? 0 : body.indexOf("\r\n" + delimiter);
    if (pos < 0)
        return std::nullopt;
    pos = body.indexOf(delimiter, pos) + delimiter.size();
    ParsedForm form;
    const QByteArray nextDelimiter = "\r\n" + delimiter;
    for (;;) {
        // After each delimiter, "--" closes the form and CRLF starts a part; anything else makes
        // the form malformed.
        if (body.mid(pos, 2) == "--")
            return form; // closing delimiter
        if (body.mid(pos, 2) != "\r\n")
            return std::nullopt;
        pos += 2;
        const qsizetype end = body.indexOf(nextDelimiter, pos);
        if (end < 0)
            return std::nullopt;
        const std::optional<Part> part = parsePart(body.mid(pos, end - pos));
        if (!part)
            return std::nullopt;
        const auto disposition = headerParameters(part->headers.value("content-disposition"));
        const QString name = QString::fromUtf8(disposition.value("name"));
        // Any filename parameter, even an empty one, makes the part a file.
        if (disposition.contains("filename")) {
            form.files.append({name, QString::fromUtf8(disposition.value("filename")),
                               part->headers.value("content-type"), part->body.size(), part->body});
        } else {
            form.fields.append({name, part->body});
        }
        pos = end + nextDelimiter.size();
    }
}

std::optional<ParsedForm> FormParser::parse(const QByteArray &contentType, const QByteArray &body)
{
    // Compared in lower case without parameters, so "Multipart/Form-Data; boundary=x" selects
    // multipart with boundary x.
    const QByteArray type = mediaType(contentType);
    if (type == "application/x-www-form-urlencoded")
        return ParsedForm{parseUrlEncoded(body), {}};
    if (type == "multipart/form-data")
        return parseMultipart(body, headerParameters(contentType).value("boundary"));
    return std::nullopt;
}
