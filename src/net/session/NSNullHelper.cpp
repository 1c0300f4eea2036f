/*
 * Copies the dictionary and replaces each top-level value that VariantText judges null with empty
 * text.
 */
#include "NSNullHelper.h"

#include "platform/util/VariantText.h"

QVariantMap NSNullHelper::NSNullToStringEmpty(const QVariantMap &dictionary)
{
    QVariantMap out = dictionary;
    for (auto it = out.begin(); it != out.end(); ++it) {
        if (VariantText::isNull(it.value()))
            it.value() = QString(QLatin1String(""));
    }
    return out;
}
