/*
 * Stores the circles tab's data at class level in two places: the circle cache file, which holds
 * the list reply's text under "clubdic", and the two title lists, kept together in one
 * user-defaults dictionary. Each read parses the cached text as JSON again and scans "ClubList" in
 * order. updateClubNameAndID writes to both stores: renaming a cached circle also moves its old
 * title to the end of the later list, and an unknown ID is appended as a new cache entry.
 */
#include "RDN_ContainerView.h"

#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"
#include "platform/services/UserDefaults.h"
#include "platform/util/VariantText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString clubDicKey = QStringLiteral("clubdic");
const QString clubListKey = QStringLiteral("ClubList");

// Each element goes through VariantText::text, and a value that is not a list gives an empty
// result.
QStringList textList(const QVariant &value)
{
    QStringList out;
    for (const QVariant &item : value.toList())
        out.append(VariantText::text(item));
    return out;
}

// Only a missing or empty configuration gives nothing; a configuration that lacks this key gives
// an empty list instead.
std::optional<QStringList> storedList(const QString &key)
{
    const QVariantMap config = UserDefaults::standard().dictionaryValue(RDN_ContainerView::configurationKey);
    if (config.isEmpty())
        return std::nullopt;
    return textList(config.value(key));
}

// Only the first circle with a matching name counts: if its field is empty, later circles with the
// same name are not tried.
std::optional<QString> lookup(const QString &name, const char *field)
{
    for (const QVariant &item : RDN_ContainerView::readClubList()) {
        const QVariantMap club = item.toMap();
        if (VariantText::text(club.value(QStringLiteral("ClubName"))) != name)
            continue;
        const QString value = VariantText::text(club.value(QLatin1String(field)));
        if (value.isEmpty())
            return std::nullopt;
        return value;
    }
    return std::nullopt;
}

} // namespace

QString RDN_ContainerView::clubCacheFilePath()
{
    return AppPaths::documentFile(QStringLiteral("biaoqianpro.plist"));
}

bool RDN_ContainerView::saveClubCache(const QString &valueText)
{
    return PlistIO::write(clubCacheFilePath(), QVariantMap{{clubDicKey, valueText}});
}

QVariantList RDN_ContainerView::readClubList()
{
    // A missing file or key reads as an empty string, so the list comes back empty before any
    // parsing.
    const QString text = PlistIO::readDictionary(clubCacheFilePath()).value(clubDicKey).toString();
    if (text.isEmpty())
        return {};
    // Text that is not valid JSON gives a null document with an empty object, so the result is
    // again an empty list.
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    return doc.object().value(clubListKey).toArray().toVariantList();
}

void RDN_ContainerView::saveContainerBarTitlesArr(const QStringList &titles,
                                                  const std::optional<QStringList> &laterTitles)
{
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setValue(configurationKey,
                      QVariantMap{{barListKey, titles}, {laterListKey, laterTitles.value_or(QStringList())}});
    defaults.synchronize();
}

std::optional<QStringList> RDN_ContainerView::readContainerBarTitlesArr()
{
    return storedList(barListKey);
}

std::optional<QStringList> RDN_ContainerView::readContainerBarLaterTitlesArr()
{
    return storedList(laterListKey);
}

std::optional<QString> RDN_ContainerView::getClubIDWithClubName(const QString &name)
{
    return lookup(name, "ClubID");
}

std::optional<QString> RDN_ContainerView::getClubTypeWithClubName(const QString &name)
{
    return lookup(name, "ClubType");
}

void RDN_ContainerView::updateClubNameAndID(const QString &clubId, const QString &name)
{
    QVariantList clubs = readClubList();
    std::optional<QString> oldName;
    for (QVariant &item : clubs) {
        QVariantMap club = item.toMap();
        if (VariantText::text(club.value(QStringLiteral("ClubID"))) != clubId)
            continue;
        oldName = VariantText::text(club.value(QStringLiteral("ClubName")));
        club.insert(QStringLiteral("ClubName"), name);
        item = club;
        break;
    }

    // Example: with a later list of ["A","B","C"], renaming B to D gives ["A","C","D"]. An old
    // name that is not in the list leaves the list unchanged.
    QStringList later = readContainerBarLaterTitlesArr().value_or(QStringList());
    if (oldName) {
        const qsizetype at = later.indexOf(*oldName);
        if (at >= 0) {
            later.removeAt(at);
            later.append(name);
        }
    }
    // The bar list is read and written back unchanged because the save replaces both lists.
    saveContainerBarTitlesArr(readContainerBarTitlesArr().value_or(QStringList()), later);

    // A new entry carries only ClubID and ClubName, and it is not added to the later list.
    if (!oldName)
        clubs.append(QVariantMap{{QStringLiteral("ClubID"), clubId}, {QStringLiteral("ClubName"), name}});
    const QJsonObject root{{clubListKey, QJsonArray::fromVariantList(clubs)}};
    // The cache is rewritten as compact JSON holding only "ClubList", so any other keys in the
    // cached reply are dropped.
    saveClubCache(QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact)));
}

bool RDN_ContainerView::needsRefresh()
{
    // Any other value, including a missing one, reads as false.
    return UserDefaults::standard().stringValue(refreshFlagKey) == QLatin1String("1");
}

void RDN_ContainerView::setNeedsRefresh(bool refresh)
{
    UserDefaults &defaults = UserDefaults::standard();
    defaults.setValue(refreshFlagKey, refresh ? QStringLiteral("1") : QStringLiteral("0"));
    defaults.synchronize();
}
