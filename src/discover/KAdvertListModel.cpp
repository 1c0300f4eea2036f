/*
 * Fills KAdvertListModel records either from a server advert dictionary or from a callback link's
 * "Adver" object. initWithDict reads all ten fields through StringFrame::ToString, and advertList
 * applies it to each list element. fromLinkAdver fills only the five fields a tap needs, so ID,
 * ImageUrl, Height, Width and Title stay empty.
 */
#include "KAdvertListModel.h"

#include "kit/util/StringFrame.h"
#include "platform/util/VariantText.h"

#include <QJsonValue>

void KAdvertListModel::initWithDict(const QVariantMap &dict)
{
    const auto field = [&dict](const char *key) {
        return StringFrame::ToString(dict.value(QLatin1String(key)));
    };
    ID = field("ID");
    ImageUrl = field("ImageUrl");
    Height = field("Height");
    Width = field("Width");
    Title = field("Title");
    EventType = field("EventType");
    AdverUrl = field("AdverUrl");
    BusinessID = field("BusinessID");
    BusinessType = field("BusinessType");
    StudyMethodTypeIsFinal = field("StudyMethodTypeIsFinal");
}

QList<KAdvertListModel> KAdvertListModel::advertList(const QVariantList &list)
{
    QList<KAdvertListModel> adverts;
    adverts.reserve(list.size());
    for (const QVariant &entry : list)
        adverts << KAdvertListModel(entry.toMap());
    return adverts;
}

KAdvertListModel KAdvertListModel::fromLinkAdver(const QJsonObject &adver)
{
    const auto textForm = [&adver](const char *key) {
        const QJsonValue value = adver.value(QLatin1String(key));
        // Nested objects and arrays count as having no text, giving "" rather than their JSON.
        if (value.isObject() || value.isArray())
            return QString();
        return VariantText::text(value.toVariant());
    };
    KAdvertListModel advert;
    advert.EventType = textForm("EventType");
    advert.BusinessType = textForm("BusinessType");
    advert.BusinessID = textForm("BusinessID");
    advert.AdverUrl = textForm("AdverUrl");
    advert.StudyMethodTypeIsFinal = textForm("StudyMethodTypeIsFinal");
    return advert;
}
