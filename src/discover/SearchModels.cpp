/*
 * Turns the maps of a search reply into the three row models. Each initWithDict copies a fixed set
 * of reply keys into text fields through searchField, and each load…Array builds a list of models
 * through the shared loadSearchRows template, which constructs one model per entry.
 */
#include "SearchModels.h"

#include "kit/util/StringFrame.h"

namespace {
QString searchField(const QVariantMap &dict, const char *key)
{
    return StringFrame::ToString(dict.value(QLatin1String(key)));
}

// Keeps one row per entry, in order. An entry that is not a map gives toMap() an empty map, so it
// still yields a row whose fields are all "" rather than being skipped. The reserve sizes the list
// once for the input count.
template <class Model> QList<Model> loadSearchRows(const QVariantList &list)
{
    QList<Model> rows;
    rows.reserve(list.size());
    for (const QVariant &entry : list)
        rows.append(Model(entry.toMap()));
    return rows;
}
} // namespace

void KTutoriaModel::initWithDict(const QVariantMap &dict)
{
    Title = searchField(dict, "Title");
    // The reply key is "ID" for both this model and KAcademyModel; each stores it under its own
    // field name.
    tutoriaID = searchField(dict, "ID");
    PublisherName = searchField(dict, "PublisherName");
    CreateDate = searchField(dict, "CreateDate");
    ReadCount = searchField(dict, "ReadCount");
    IsCollection = searchField(dict, "IsCollection");
    Content = searchField(dict, "Content");
}

QList<KTutoriaModel> KTutoriaModel::loadTutoriaArray(const QVariantList &list)
{
    return loadSearchRows<KTutoriaModel>(list);
}

void KAcademyModel::initWithDict(const QVariantMap &dict)
{
    Name = searchField(dict, "Name");
    schoolID = searchField(dict, "ID");
    HeadPhotoUrl = searchField(dict, "HeadPhotoUrl");
}

QList<KAcademyModel> KAcademyModel::loadAcademyArray(const QVariantList &list)
{
    return loadSearchRows<KAcademyModel>(list);
}

void KInformationImageTextModel::initWithDict(const QVariantMap &dict)
{
    MethName = searchField(dict, "MethName");
    CoverImageUrl = searchField(dict, "CoverImageUrl");
    HDImageUrl = searchField(dict, "HDImageUrl");
    MethodID = searchField(dict, "MethodID");
    PublisherID = searchField(dict, "PublisherID");
    CreateDate = searchField(dict, "CreateDate");
    OpenUrl = searchField(dict, "OpenUrl");
    ImageInfo = searchField(dict, "ImageInfo");
}

QList<KInformationImageTextModel>
KInformationImageTextModel::loadInformationImageTextArray(const QVariantList &list)
{
    return loadSearchRows<KInformationImageTextModel>(list);
}
