#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

// The label trees kept in the documents folder, one file per kind, and whether a kept tree is
// still the server's: the stamp inside the tree must equal, as non-empty text, the stamp of the
// same kind in the version settings the start-up stores from "8900".
class LabelCaches
{
public:
    enum class Kind
    {
        WenDa,   // question-and-answer labels
        DaZhong, // public-rating labels
        Video,   // teaching-video labels
        None     // the tree of "2000", never kept
    };

    // The kind a panel's flags give, tested in the order question-and-answer, public-rating, video.
    static Kind kindFor(bool isPublish, bool isWenDa, bool isVideo);
    // The Action that fetches the kind's tree ("2000" for None).
    static QString action(Kind kind);
    // The cache file name ("/wenDaZhuanYe.plist" ...); empty for None.
    static QString fileName(Kind kind);
    // The stamp key in the settings and in the tree; empty for None.
    static QString dateKey(Kind kind);

    // The kept tree's "ALLLabel" when its stamp equals the settings' (both present and not empty);
    // nothing otherwise, and always nothing for None.
    static std::optional<QVariantList> freshTree(Kind kind);
    // "ALLLabel" of the tree kept in fileName, without any stamp check; empty when there is none.
    static QVariantList keptTree(const QString &fileName);
    // Stores {"Value": valueText} whole and atomically; nothing for None.
    static bool store(Kind kind, const QString &valueText);
};
