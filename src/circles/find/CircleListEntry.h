#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

// One "ClubList" entry held as text, as the hot-circle list and the global circle search keep
// it: every value read with StringFrame::ToString (a missing key, a null or blank text give "";
// numbers their decimal digits).
class CircleListEntry
{
public:
    CircleListEntry() = default;
    explicit CircleListEntry(const QVariantMap &dict) { initWithDict(dict); }
    void initWithDict(const QVariantMap &dict);

    QString ClubID;
    QString ClubName;
    QString ClubType;
    QString HeadPhotoUrl;
    QString ThemeCount;
    QString UserCount;
    QString CreateUserID;
    QString UserInClub;
    QString IsPrivate;

protected:
    template <class Model> static QList<Model> loadAll(const QVariantList &list)
    {
        QList<Model> models;
        models.reserve(list.size());
        for (const QVariant &entry : list)
            models.append(Model(entry.toMap()));
        return models;
    }
};

// A row of the hot-circle list.
class KHotCircleModel : public CircleListEntry
{
public:
    using CircleListEntry::CircleListEntry;
    static KHotCircleModel hotCircleDict(const QVariantMap &dict) { return KHotCircleModel(dict); }
    static QList<KHotCircleModel> loadHotCircle(const QVariantList &list)
    {
        return loadAll<KHotCircleModel>(list);
    }
};

// A row of the global circle search.
class KCircleModel : public CircleListEntry
{
public:
    using CircleListEntry::CircleListEntry;
    static KCircleModel CircleDict(const QVariantMap &dict) { return KCircleModel(dict); }
    static QList<KCircleModel> loadCircleArray(const QVariantList &list)
    {
        return loadAll<KCircleModel>(list);
    }
};
