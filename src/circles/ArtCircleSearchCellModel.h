#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

// One circle as the circle screens hand it to each other. Screens share one record (a page that
// refreshes it changes the opener's row too), so it lives behind a shared pointer.
//
// Texts keep the "no value" of a key the dictionary lacks apart from the empty text of a JSON
// null; integers read numbers sent as text; the two counts are display texts ("12").
class ArtCircleSearchCellModel
{
public:
    // The creator mark in circleUserInClub, written only by the circle detail page.
    static constexpr int creatorMark = 233;

    ArtCircleSearchCellModel() = default;
    explicit ArtCircleSearchCellModel(const QVariantMap &dic) { initWithDict(dic); }
    static std::shared_ptr<ArtCircleSearchCellModel> ArtCircleSearchCellModelWithDict(const QVariantMap &dic);

    void initWithDict(const QVariantMap &dic);

    std::optional<QString> circleID;
    std::optional<QString> circleInfo;
    int circleUserInClub = 0;
    std::optional<QString> circleName;
    int circleType = 0;
    std::optional<QString> circleImgUrl;
    std::optional<QString> circleBackGroundImgUrl;
    std::optional<QString> circleCreateUser;
    std::optional<QString> circleCreateDate;
    QString circleThemeNumStr;
    QString circleMemberNumStr;
    int circleState = 0;
    int circleIsPrivate = 0;
    std::optional<QString> circlePassword;
    float cellHeight = 0;
    float cellWidth = 0;
};
