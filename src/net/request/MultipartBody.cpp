/*
 * Builds multipart/form-data bodies from a random boundary, quoted disposition parameters and an
 * extension-to-type table. A body is the field parts followed by one file part. build() opens the
 * file before anything else and returns nullptr, creating no body, when it cannot. Otherwise the
 * open file is appended to a SendOnceBody between the text head and the closing boundary.
 */
#include "MultipartBody.h"

#include "SendOnceBody.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

namespace {
// Quotes a value of a Content-Disposition parameter; line breaks could end the header early.
QByteArray dispositionValue(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // A name a"b is sent as "a\"b", and a line break in a name becomes a space.
    bytes.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return '"' + bytes + '"';
}
} // namespace

QByteArray MultipartBody::newBoundary()
{
    // The Id128 form is 32 hex digits with no braces or dashes, so the boundary needs no quoting
    // in the header.
    return "tamorFormBoundary" + QUuid::createUuid().toByteArray(QUuid::Id128);
}

QByteArray MultipartBody::contentType(const QByteArray &boundary)
{
    return QByteArrayLiteral("multipart/form-data; charset=utf-8; boundary=") + boundary;
}

QByteArray MultipartBody::contentTypeForFile(const QString &fileName)
{
    static const QHash<QString, QByteArray> types = {
        {QStringLiteral("jpg"), "image/jpeg"},      {QStringLiteral("jpeg"), "image/jpeg"},
        {QStringLiteral("png"), "image/png"},       {QStringLiteral("gif"), "image/gif"},
        {QStringLiteral("amr"), "audio/amr"},       {QStringLiteral("wav"), "audio/wav"},
        {QStringLiteral("mp3"), "audio/mpeg"},      {QStringLiteral("mp4"), "video/mp4"},
        {QStringLiteral("mov"), "video/quicktime"},
    };
    // Only the last suffix counts, case-folded. photo.JPG gives image/jpeg, while a.tar.gz and a
    // name without a dot give application/octet-stream.
    return types.value(QFileInfo(fileName).suffix().toLower(), QByteArrayLiteral("application/octet-stream"));
}

SendOnceBody *MultipartBody::build(const FormFields &fields, const QString &filePath,
                                   const QString &fileField, const QByteArray &boundary)
{
    auto *file = new QFile(filePath);
    // isFile() turns away directories, absent paths and an empty path before open() is tried.
    if (!QFileInfo(filePath).isFile() || !file->open(QIODevice::ReadOnly)) {
        delete file;
        return nullptr;
    }
    const QByteArray delimiter = "--" + boundary + "\r\n";
    QByteArray head;
    for (const FormField &field : fields) {
        // Field values go in as raw UTF-8, unquoted, and each part ends in CRLF before the next
        // delimiter.
        head += delimiter + "Content-Disposition: form-data; name=" + dispositionValue(field.first) +
                "\r\n\r\n" + field.second.toUtf8() + "\r\n";
    }
    const QString fileName = QFileInfo(filePath).fileName();
    head += delimiter + "Content-Disposition: form-data; name=" + dispositionValue(fileField) +
            "; filename=" + dispositionValue(fileName) + "\r\nContent-Type: " + contentTypeForFile(fileName) +
            "\r\n\r\n";
    auto *body = new SendOnceBody;
    body->append(head);
    body->append(file);
    // The leading CRLF closes the file part's content before the final boundary.
    body->append("\r\n--" + boundary + "--\r\n");
    return body;
}
