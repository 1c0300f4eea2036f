#pragma once

#include <QString>
#include <QVariantMap>

// One rating of a public-rating theme (an entry of the "2033" reply's "UserList"). A null value
// is empty text; a missing key leaves its field without a value (a null QString).
class DaZhongModel
{
public:
    DaZhongModel() = default;
    explicit DaZhongModel(const QVariantMap &dict) { initWithDict(dict); }
    static DaZhongModel DZDataModelWithDict(const QVariantMap &dict);
    void initWithDict(const QVariantMap &dict);

    QString DZ_UserID() const { return m_userID; }
    QString DZ_Name() const { return m_name; }
    QString DZ_HeadPhotoUrl() const { return m_headPhotoUrl; }
    // The score exactly as the server sent it.
    QString DZ_Meanscore() const { return m_meanscore; }

private:
    QString m_userID;
    QString m_name;
    QString m_headPhotoUrl;
    QString m_meanscore;
};
