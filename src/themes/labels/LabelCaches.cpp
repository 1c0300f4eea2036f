/*
 * Reads, checks and writes the label trees kept as property lists in the documents folder. Each
 * Kind maps to a fetch Action, a file and a stamp key. freshTree hands back the kept "ALLLabel"
 * list only while the kept stamp matches the one in the start-up settings. keptTree reads without
 * that check, and store writes a fetched reply's text for the next read.
 */
#include "LabelCaches.h"

#include "core/app/StartupExchanges.h"
#include "net/request/ReplyConvention.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"
#include "platform/util/VariantText.h"

namespace {

// The kept tree: "Value" holds the reply's text, or (from the videos' filter) the parsed object.
std::optional<QVariantMap> readTree(const QString &fileName)
{
    // Kind::None has no file name, so it never reads a file.
    if (fileName.isEmpty())
        return std::nullopt;
    const QVariant value =
        PlistIO::readDictionary(AppPaths::documentFile(fileName)).value(QStringLiteral("Value"));
    // A text value is parsed as JSON here, so store() can keep the reply's text unchanged;
    // anything that is not an object after this counts as no tree.
    const QVariant tree = value.typeId() == QMetaType::QVariantMap
                              ? value
                              : ReplyConvention::parseJsonText(VariantText::text(value));
    if (tree.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return tree.toMap();
}

std::optional<QString> stampOf(const QVariantMap &map, const QString &key)
{
    // A missing key gives none, which freshTree treats as stale; a present key is turned into text
    // whatever its type.
    if (!map.contains(key))
        return std::nullopt;
    return VariantText::text(map.value(key));
}

QVariantList allLabels(const QVariantMap &tree)
{
    // A missing or non-list "ALLLabel" gives an empty list, not none.
    const QVariant list = VariantText::normalised(tree.value(QStringLiteral("ALLLabel")));
    return list.typeId() == QMetaType::QVariantList ? list.toList() : QVariantList();
}

} // namespace

LabelCaches::Kind LabelCaches::kindFor(bool isPublish, bool isWenDa, bool isVideo)
{
    // Question-and-answer wins over the other kinds: a panel with both isWenDa and isPublish uses
    // the question-and-answer labels.
    if (isWenDa)
        return Kind::WenDa;
    if (isPublish)
        return Kind::DaZhong;
    if (isVideo)
        return Kind::Video;
    return Kind::None;
}

QString LabelCaches::action(Kind kind)
{
    switch (kind) {
    case Kind::DaZhong:
        return QStringLiteral("2001");
    case Kind::Video:
        return QStringLiteral("6203");
    case Kind::WenDa:
    case Kind::None:
        // Question-and-answer and None share the default Action "2000".
        break;
    }
    return QStringLiteral("2000");
}

QString LabelCaches::fileName(Kind kind)
{
    switch (kind) {
    case Kind::WenDa:
        return QStringLiteral("/wenDaZhuanYe.plist");
    case Kind::DaZhong:
        return QStringLiteral("/daZhongZhuanYe.plist");
    case Kind::Video:
        return QStringLiteral("/Jiaoxueshipin.plist");
    case Kind::None:
        break;
    }
    return {};
}

QString LabelCaches::dateKey(Kind kind)
{
    switch (kind) {
    case Kind::WenDa:
        return QStringLiteral("QAThemeLabelUpdateDate");
    case Kind::DaZhong:
        return QStringLiteral("ScoringThemeLabelUpdateDate");
    case Kind::Video:
        return QStringLiteral("EduVideoLabelUpdateDate");
    case Kind::None:
        break;
    }
    return {};
}

std::optional<QVariantList> LabelCaches::freshTree(Kind kind)
{
    if (kind == Kind::None)
        return std::nullopt;
    const std::optional<QVariantMap> settings = StartupExchanges::settings();
    const std::optional<QVariantMap> tree = readTree(fileName(kind));
    if (!settings || !tree)
        return std::nullopt;
    const std::optional<QString> serverStamp = stampOf(*settings, dateKey(kind));
    const std::optional<QString> keptStamp = stampOf(*tree, dateKey(kind));
    // Example: the settings hold "A" under the kind's key and the kept tree also holds "A", so the
    // tree is used. A kept tree without the key, a different value, or an empty server value each
    // send the caller to the network.
    if (!serverStamp || !keptStamp || serverStamp->isEmpty() || *serverStamp != *keptStamp)
        return std::nullopt;
    return allLabels(*tree);
}

QVariantList LabelCaches::keptTree(const QString &fileName)
{
    const std::optional<QVariantMap> tree = readTree(fileName);
    return tree ? allLabels(*tree) : QVariantList();
}

bool LabelCaches::store(Kind kind, const QString &valueText)
{
    if (kind == Kind::None)
        return false;
    // The whole file is replaced by one "Value" entry holding the raw reply text, which readTree
    // parses on the next read; false when the write fails.
    return PlistIO::write(AppPaths::documentFile(fileName(kind)),
                          QVariantMap{{QStringLiteral("Value"), valueText}});
}
