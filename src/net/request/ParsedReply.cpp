/*
 * Builds replies from a received body or from a failure reason. It reads the convention's fields
 * from the stored object, answering empty or false when the body was no JSON object.
 */
#include "ParsedReply.h"

#include "ReplyConvention.h"

ParsedReply ParsedReply::fromBody(int statusCode, const QByteArray &body)
{
    ParsedReply reply;
    // The reply counts as finished whatever the status, so a 500 that brought a body is finished,
    // not a failure.
    reply.m_finished = true;
    reply.m_statusCode = statusCode;
    reply.m_raw = body;
    reply.m_object = ReplyConvention::parse(body);
    if (reply.m_object)
        reply.m_value = ReplyConvention::value(*reply.m_object);
    return reply;
}

ParsedReply ParsedReply::failure(const QString &errorString)
{
    // Leaves finished false, the status 0 and the body empty.
    ParsedReply reply;
    reply.m_errorString = errorString;
    return reply;
}

QString ParsedReply::code() const
{
    return m_object ? ReplyConvention::code(*m_object) : QString();
}

bool ParsedReply::isSuccess() const
{
    return m_object && ReplyConvention::isSuccess(*m_object);
}

QString ParsedReply::valueText() const
{
    return m_object ? ReplyConvention::valueText(*m_object) : QString();
}

std::optional<QVariantMap> ParsedReply::valueObject() const
{
    // A list Value gives nullopt here, just as a map Value does in valueList().
    if (m_value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return m_value.toMap();
}

std::optional<QVariantList> ParsedReply::valueList() const
{
    if (m_value.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return m_value.toList();
}
