#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// One advert: what its picture shows and what a tap on it opens. Every field is text and never
// missing.
class KAdvertListModel
{
public:
    KAdvertListModel() = default;
    // Each field from the key of its own name through StringFrame::ToString: missing, null and
    // blank values give "", numbers their decimal text, other text unchanged.
    explicit KAdvertListModel(const QVariantMap &dict) { initWithDict(dict); }
    void initWithDict(const QVariantMap &dict);

    static KAdvertListModel advertListWithDict(const QVariantMap &dict) { return KAdvertListModel(dict); }
    // One record per element, in order; an element that is no dictionary gives an empty record.
    static QList<KAdvertListModel> advertList(const QVariantList &list);

    // The "Adver" object of a discover page's callback link, read as that link is: "EventType",
    // "BusinessType" and "BusinessID" in their text form (null and missing give ""), "AdverUrl"
    // and "StudyMethodTypeIsFinal" as found (not trimmed, blank kept).
    static KAdvertListModel fromLinkAdver(const QJsonObject &adver);

    QString ID;
    QString ImageUrl;
    QString Height;
    QString Width;
    QString Title;
    QString EventType;
    QString AdverUrl;
    QString BusinessID;
    QString BusinessType;
    QString StudyMethodTypeIsFinal;
};
