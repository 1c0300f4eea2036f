#pragma once

#include <QColor>
#include <QString>
#include <QVariantMap>

#include <optional>

// One advert of the picture banner. Integers read null as 0 ("EventType" as -1: no target);
// texts read null as "" and are otherwise kept as they come.
class QDCollectionModel
{
public:
    static QDCollectionModel QDDataModelWithDict(const QVariantMap &dic);

    int QD_AdverType = 0;
    int QD_AdverLabelType = 0;
    int QD_EventType = -1;
    QString QD_AdverUrl;
    QString QD_Title;
    QString QD_ImageUrl;
    QString QD_StudyMethodTypeID;
    int QD_StudyMethodTypeIsFinal = 0;
    QString QD_AdverID;
};

// One line of the text-advert strip, filled field by field by the row cell.
struct TextAdsData
{
    QString AdsTypeName;
    QColor AdsTypeNameBgColor;
    QColor AdsTypeNameColor;
    QColor AdsContentColor;
    QString AdsContent;
    QString adsUrl;
};

// One picture of the three-picture strip, filled field by field by the row cell.
struct ThreeChartAdsData
{
    QString ImageUrl;
    QString MediaUrl;
    QString ImageDefault;
    QString AdverType;
    QString AdverLabelType;
};

// The small label every advert strip shows: its word and colour by label kind.
struct AdverLabelKind
{
    QString word;
    QColor colour;

    // Kinds 1 to 5; nothing for any other kind (each strip decides what it shows then).
    static std::optional<AdverLabelKind> of(int kind);
};
