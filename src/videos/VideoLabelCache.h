#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

// The entertainment labels kept between runs: "/YuLeShiPin.plist" in the documents folder holds
// {"Value": the "Value" text of the last taken label reply}. The cache is fresh while its
// "FunVideoLabelUpdateDate" equals the one of the stored version settings, as text; a missing
// file, key or value on either side makes it stale.
class VideoLabelCache
{
public:
    static QString filePath();
    // The cached "LabelList" when the cache is fresh.
    static std::optional<QVariantList> freshLabels();
    // The labels of a reply's "Value" text; nothing when it is not a JSON object.
    static std::optional<QVariantList> labelsOf(const QString &valueText);
    // Writes the reply's "Value" text whole, atomically.
    static bool write(const QString &valueText);
    // A taken label reply: its labels, the cache rewritten when there are any (a list without labels
    // is not kept, so it is asked for again); nothing when the text is not a JSON object.
    static std::optional<QVariantList> takeReply(const QString &valueText);
};
