/*
 * Caches the entertainment video labels as the raw reply text under "Value" in a plist in the
 * documents folder. The cache is used only while its date stamp equals the one in the startup
 * settings, and a reply is written back only when it carries labels.
 */
#include "VideoLabelCache.h"

#include "core/app/StartupExchanges.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PlistIO.h"
#include "platform/util/VariantText.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

namespace {
const QString kDateKey = QStringLiteral("FunVideoLabelUpdateDate");

// Text that is not valid JSON, or whose top level is not an object, gives nullopt.
std::optional<QVariantMap> objectOf(const QString &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (!document.isObject())
        return std::nullopt;
    return document.object().toVariantMap();
}

QString dateOf(const QVariantMap &object)
{
    const QVariant value = object.value(kDateKey);
    // A null stamp gives an empty date rather than the text form of null.
    return VariantText::isNull(value) ? QString() : VariantText::text(value);
}
} // namespace

QString VideoLabelCache::filePath()
{
    return AppPaths::documents() + QStringLiteral("/YuLeShiPin.plist");
}

std::optional<QVariantList> VideoLabelCache::freshLabels()
{
    const std::optional<QVariantMap> settings = StartupExchanges::settings();
    const QString current = settings ? dateOf(*settings) : QString();
    // Without a current date in the settings, the cache never counts as fresh.
    if (current.isEmpty())
        return std::nullopt;
    const QVariant stored = PlistIO::readDictionary(filePath()).value(QStringLiteral("Value"));
    const std::optional<QVariantMap> cached = objectOf(stored.toString());
    // A stored text that cannot be read, or whose stamp differs from the settings' stamp, is
    // stale.
    if (!cached || dateOf(*cached) != current)
        return std::nullopt;
    return labelsOf(stored.toString());
}

std::optional<QVariantList> VideoLabelCache::labelsOf(const QString &valueText)
{
    const std::optional<QVariantMap> object = objectOf(valueText);
    if (!object)
        return std::nullopt;
    const QVariant list = object->value(QStringLiteral("LabelList"));
    // Only unreadable text gives nullopt, and a "LabelList" that is missing or not a list gives an
    // empty list.
    return list.typeId() == QMetaType::QVariantList ? list.toList() : QVariantList();
}

bool VideoLabelCache::write(const QString &valueText)
{
    return PlistIO::write(filePath(), QVariantMap{{QStringLiteral("Value"), valueText}});
}

std::optional<QVariantList> VideoLabelCache::takeReply(const QString &valueText)
{
    std::optional<QVariantList> labels = labelsOf(valueText);
    // An unreadable reply or an empty list is not written, so it cannot replace a cache that holds
    // labels. The write's result is not checked.
    if (labels && !labels->isEmpty())
        write(valueText);
    return labels;
}
