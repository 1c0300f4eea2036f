/*
 * Fills the nine text fields of a list entry from a server dictionary. Each field goes through the
 * same reader, so every one follows StringFrame::ToString's rules.
 */
#include "CircleListEntry.h"

#include "kit/util/StringFrame.h"

void CircleListEntry::initWithDict(const QVariantMap &dict)
{
    const auto read = [&dict](const char *key) {
        return StringFrame::ToString(dict.value(QLatin1String(key)));
    };
    ClubID = read("ClubID");
    ClubName = read("ClubName");
    ClubType = read("ClubType");
    HeadPhotoUrl = read("HeadPhotoUrl");
    ThemeCount = read("ThemeCount");
    UserCount = read("UserCount");
    CreateUserID = read("CreateUserID");
    UserInClub = read("UserInClub");
    IsPrivate = read("IsPrivate");
}
