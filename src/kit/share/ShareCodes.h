#pragma once

#include <QList>
#include <QString>

class ShareKit;

// What an action cell of a share panel asks for.
namespace ShareAction {
constexpr int Collect = 0;
constexpr int Report = 1;
constexpr int Delete = 2;
constexpr int ReportError = 3;
} // namespace ShareAction

// One cell of a share panel: its title and its picture name (platforms) or icon-font glyph
// (actions).
struct ShareEntry
{
    QString title;
    QString image;
};

// The rules both share panels follow: which platform or action a cell title stands for, and the
// cells they offer when the caller gives none.
class ShareCodes
{
public:
    // The share kit's platform code of a platform title, by containment; the first match wins
    // and a title that matches nothing means SMS.
    static quint64 platformCode(const QString &title);
    // The action code of an action title, by containment ("已收藏" and "取消收藏" collect too).
    static int actionCode(const QString &title);

    // The seven platforms, each title ending with a line feed. The QQ friend and QQ zone cells go
    // when the kit reports no usable QQ client, the WeChat friend and moments cells when it
    // reports no usable WeChat client; asked when called.
    static QList<ShareEntry> defaultPlatforms(const ShareKit &kit);
    // Collect, delete, report and report an error with their glyphs; the first three titles end
    // with a line feed, the last one does too when lastEndsWithLineFeed.
    static QList<ShareEntry> defaultActions(bool lastEndsWithLineFeed);

    static QStringList titles(const QList<ShareEntry> &entries);
    static QStringList images(const QList<ShareEntry> &entries);
};
