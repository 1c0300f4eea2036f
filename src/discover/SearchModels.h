#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The rows of the tutorial, academy and study-material search lists. Every field is text read
// with StringFrame::ToString: a missing, null or blank value is "", a number its decimal digits.

// An image-text tutorial.
class KTutoriaModel
{
public:
    KTutoriaModel() = default;
    explicit KTutoriaModel(const QVariantMap &dict) { initWithDict(dict); }
    void initWithDict(const QVariantMap &dict);
    static KTutoriaModel TutoriaDict(const QVariantMap &dict) { return KTutoriaModel(dict); }
    static QList<KTutoriaModel> loadTutoriaArray(const QVariantList &list);

    QString Title;
    QString tutoriaID; // "ID"
    QString PublisherName;
    QString CreateDate;
    QString ReadCount;
    QString IsCollection;
    QString Content;
};

// An academy (school); the college recommendation lists it too.
class KAcademyModel
{
public:
    KAcademyModel() = default;
    explicit KAcademyModel(const QVariantMap &dict) { initWithDict(dict); }
    void initWithDict(const QVariantMap &dict);
    static KAcademyModel AcademyDict(const QVariantMap &dict) { return KAcademyModel(dict); }
    static QList<KAcademyModel> loadAcademyArray(const QVariantList &list);

    QString Name;
    QString schoolID; // "ID"
    QString HeadPhotoUrl;
};

// A study material: a picture, or an image-text or video item with its own page.
class KInformationImageTextModel
{
public:
    KInformationImageTextModel() = default;
    explicit KInformationImageTextModel(const QVariantMap &dict) { initWithDict(dict); }
    void initWithDict(const QVariantMap &dict);
    static KInformationImageTextModel InformationImageTextDict(const QVariantMap &dict)
    {
        return KInformationImageTextModel(dict);
    }
    static QList<KInformationImageTextModel> loadInformationImageTextArray(const QVariantList &list);

    QString MethName;
    QString CoverImageUrl;
    QString HDImageUrl;
    QString MethodID;
    QString PublisherID;
    QString CreateDate;
    QString OpenUrl;
    QString ImageInfo;
};
