/*
 * Fills a circle record from one server dictionary, reading each key through one of three rules:
 * optional text, integer, or count text. Texts and counts tell a missing key apart from a JSON
 * null. Integers take whatever VariantText::intValue makes of the value, and a missing key reaches
 * it as an empty QVariant.
 */
#include "ArtCircleSearchCellModel.h"

#include "platform/util/VariantText.h"

namespace {

// A missing key: no value; null: ""; anything else: its text.
std::optional<QString> textRule(const QVariantMap &dic, const char *key)
{
    const auto found = dic.constFind(QLatin1String(key));
    if (found == dic.constEnd())
        return std::nullopt;
    if (VariantText::isNull(*found))
        return QStringLiteral("");
    return VariantText::text(*found);
}

// Unlike the other two rules, this one does not check whether the key is present:
// QVariantMap::value returns a default-constructed QVariant for a missing key.
int integerRule(const QVariantMap &dic, const char *key)
{
    return VariantText::intValue(dic.value(QLatin1String(key)));
}

// Null: ""; anything else, a missing key included: the decimal text of its integer reading.
QString countRule(const QVariantMap &dic, const char *key)
{
    const auto found = dic.constFind(QLatin1String(key));
    if (found != dic.constEnd() && VariantText::isNull(*found))
        return QStringLiteral("");
    // A missing key falls through to here, so it becomes the decimal text of intValue on an empty
    // QVariant, not an empty string.
    return QString::number(integerRule(dic, key));
}

} // namespace

std::shared_ptr<ArtCircleSearchCellModel>
ArtCircleSearchCellModel::ArtCircleSearchCellModelWithDict(const QVariantMap &dic)
{
    // Built through the dictionary constructor, which calls initWithDict.
    return std::make_shared<ArtCircleSearchCellModel>(dic);
}

void ArtCircleSearchCellModel::initWithDict(const QVariantMap &dic)
{
    // Every field is overwritten, so re-running this on an existing record turns optional texts
    // whose keys the new dictionary lacks back into nullopt.
    circleID = textRule(dic, "ClubID");
    circleInfo = textRule(dic, "Info");
    circleUserInClub = integerRule(dic, "UserInClub");
    circleName = textRule(dic, "ClubName");
    circleType = integerRule(dic, "ClubType");
    circleImgUrl = textRule(dic, "HeadPhotoUrl");
    circleBackGroundImgUrl = textRule(dic, "BgImageUrl");
    circleCreateUser = textRule(dic, "CreateUserID");
    circleCreateDate = textRule(dic, "CreateDate");
    circleThemeNumStr = countRule(dic, "ThemeCount");
    circleMemberNumStr = countRule(dic, "UserCount");
    circleState = integerRule(dic, "State");
    circleIsPrivate = integerRule(dic, "IsPrivate");
    circlePassword = textRule(dic, "Password");
}
