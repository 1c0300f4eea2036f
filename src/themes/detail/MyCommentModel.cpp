/*
 * Fills a comment model from one comment map of the list response and derives what the row needs
 * from its media list. Texts go through VariantText::text. The role numbers and the media kind go
 * through its null check and integer reading. Media entries are normalised before being read as
 * maps.
 */
#include "MyCommentModel.h"

#include "platform/util/VariantText.h"

namespace {

QString textOf(const QVariantMap &dic, const char *key)
{
    return VariantText::text(dic.value(QLatin1String(key)));
}

// Keeps a missing or null number (-1) apart from a real 0.
int intOrMinusOne(const QVariantMap &dic, const char *key)
{
    const QVariant value = dic.value(QLatin1String(key));
    return VariantText::isNull(value) ? -1 : VariantText::intValue(value);
}

} // namespace

MyCommentModel MyCommentModel::MyCommentWithDict(const QVariantMap &dic)
{
    MyCommentModel model;
    model.initWithDict(dic);
    return model;
}

void MyCommentModel::initWithDict(const QVariantMap &dic)
{
    MCM_CommID = textOf(dic, "CommID");
    MCM_UserID = textOf(dic, "UserID");
    MCM_ToUserID = textOf(dic, "ToUserID");
    MCM_ToName = textOf(dic, "ToName");
    MCM_UserType = intOrMinusOne(dic, "UserType");
    MCM_IsAttention = intOrMinusOne(dic, "IsAttention");
    MCM_CommName = textOf(dic, "CommName");
    MCM_HeadPhotoPath = textOf(dic, "HeadPhotoPath");
    MCM_CommContent = textOf(dic, "CommContent");
    const QVariant kind = dic.value(QStringLiteral("MediaType"));
    // The kind is stored as integer text, so a numeric 2 becomes "2", which the cell compares
    // against; null becomes an empty string.
    MCM_MediaType = VariantText::isNull(kind) ? QString() : QString::number(VariantText::intValue(kind));
    const QVariant media = VariantText::normalised(dic.value(QStringLiteral("MediaList")));
    // The list is normalised before reading; null gives an empty list, so the accessors below see
    // no media.
    MCM_MediaList = VariantText::isNull(media) ? QVariantList() : media.toList();
    MCM_CommTime = textOf(dic, "CommTime");
    // A fresh model is never marked as playing; the page sets the mark.
    MCM_IsOpenVoice = false;
}

QVariantMap MyCommentModel::firstMedia() const
{
    // A null first entry counts as no media, so the row is laid out as text.
    if (MCM_MediaList.isEmpty() || VariantText::isNull(MCM_MediaList.first()))
        return {};
    return VariantText::normalised(MCM_MediaList.first()).toMap();
}

int MyCommentModel::firstMediaKind() const
{
    // Only the first entry's kind is read here; later entries do not change it.
    return VariantText::intValue(firstMedia().value(QStringLiteral("MediaType")));
}

QString MyCommentModel::shownText() const
{
    if (!isReply())
        return MCM_CommContent;
    // The same text the frame measures and the text view builds from three runs.
    return QStringLiteral("回复%1:%2").arg(MCM_ToName, MCM_CommContent);
}

QString MyCommentModel::voiceLengthText() const
{
    if (firstMediaKind() != 2)
        return {};
    const int ms = VariantText::intValue(firstMedia().value(QStringLiteral("MediaLength")));
    // Integer division drops the remainder: 999 ms gives "0\"" and 1,000 ms gives "1\"".
    return QString::number(ms / 1000) + QLatin1Char('"');
}

QVariantList MyCommentModel::pictureEntries() const
{
    QVariantList out;
    for (const QVariant &entry : MCM_MediaList) {
        if (VariantText::isNull(entry))
            continue;
        const QVariantMap map = VariantText::normalised(entry).toMap();
        // The kind is compared as text, so any entry whose kind reads "1" counts, whatever the
        // first entry's kind.
        if (VariantText::text(map.value(QStringLiteral("MediaType"))) == QLatin1String("1"))
            out.append(map);
    }
    return out;
}
