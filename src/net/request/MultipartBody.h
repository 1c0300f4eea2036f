#pragma once

#include "RequestEnvelope.h"

#include <QByteArray>
#include <QString>

class SendOnceBody;

// A multipart/form-data body: the fields first, in their order and unencoded, then one file part
// named by the path's last component and typed by its extension.
class MultipartBody
{
public:
    // A fresh boundary that no field or file is likely to hold.
    static QByteArray newBoundary();
    static QByteArray contentType(const QByteArray &boundary);
    // nullptr when the path names no readable file.
    static SendOnceBody *build(const FormFields &fields, const QString &filePath, const QString &fileField,
                               const QByteArray &boundary);
    // Content type sent for a file part, by the file name's extension.
    static QByteArray contentTypeForFile(const QString &fileName);
};
