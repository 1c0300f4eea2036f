/*
 * Turns the ordered envelope fields from RequestEnvelope into a dictionary; the map keeps them by
 * key, not in envelope order, which suits post()'s sorted-key encoding.
 */
#include "SessionLinkPostRequest.h"

#include "RequestEnvelope.h"

QVariantMap SessionLinkPostRequest::getSessionLinkParametersAction(const QString &action,
                                                                   const QVariantMap &dic)
{
    QVariantMap envelope;
    for (const FormField &field : RequestEnvelope::fields(action, dic))
        envelope.insert(field.first, field.second);
    return envelope;
}
