#pragma once

#include "net/model/Entity_Theme.h"
#include "net/model/SystemMessageObj.h"

#include <QString>
#include <QVariantMap>

// Turns server dictionaries into model records and grade numbers into grade names.
// A JSON null and an absent key read alike: empty text, 0 or an empty list.
class HelperClass
{
public:
    // "CreateDate", "ID", "Note", "OpenUrl", "Title" as text; "Type" as an integer (0 when null).
    static SystemMessageObj changeSystemMessageObject(const QVariantMap &dic);

    // "小一" for 1 to "大四" for 16; "" for any other number.
    static QString changeGrade(int grade);

    // Every field from its key written as text, "Grade" as a grade name, "MediaList" and
    // "AdverList" as lists; et_isAnimation is false.
    static Entity_Theme changeDicEntity(const QVariantMap &dic);
};
