/*
 * Helpers that the circle lists share. They turn a "ClubList" into display records, read the
 * signed-in user's ID, push a circle's detail page through the registered page maker, and stop a
 * table's running pull indicators.
 */
#include "CircleRows.h"

#include "circles/ArtCircleSearchCellModel.h"
#include "circles/CirclePages.h"
#include "kit/list/MyTableview.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/scroll/RefreshFooter.h"
#include "platform/ui/scroll/RefreshHeader.h"
#include "platform/util/VariantText.h"

#include <QVariantMap>

namespace CircleRows {

namespace {

// An absent key yields an invalid QVariant, which counts as null here just as an explicit null
// does. For example, {"UserCount": 12} gives "12" and {} gives "0", so a label never ends without
// digits.
QString countOf(const QVariantMap &entry, const char *key)
{
    const QVariant value = entry.value(QLatin1String(key));
    return VariantText::isNull(value) ? QStringLiteral("0") : VariantText::text(value);
}

} // namespace

void dataTogether(const QVariantList &clubList, std::vector<Record> &rows)
{
    for (const QVariant &item : clubList) {
        const QVariantMap entry = item.toMap();
        Record record = ArtCircleSearchCellModel::ArtCircleSearchCellModelWithDict(entry);
        record->circleMemberNumStr = QStringLiteral("成员%1").arg(countOf(entry, "UserCount"));
        record->circleThemeNumStr = QStringLiteral("主题%1").arg(countOf(entry, "ThemeCount"));
        record->cellHeight = 60;
        record->cellWidth = float(ScreenMetrics::W());
        // The member label is built first and then blanked for every type other than 2. Only
        // type-2 circles keep a member count.
        if (record->circleType != 2)
            record->circleMemberNumStr = QString();
        rows.push_back(std::move(record));
    }
}

std::optional<QString> selfUserID()
{
    // A missing ID and an empty ID both become nullopt, so callers never receive a blank ID to
    // send.
    const std::optional<QString> user = WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0"));
    if (!user || user->isEmpty())
        return std::nullopt;
    return user;
}

void pushDetail(ViewController *from, const Record &record, bool hot)
{
    NavigationController *nav = from ? from->navigationController() : nullptr;
    const auto &maker = CirclePages::shared().detail;
    // Nothing is pushed without a navigation stack, a registered detail maker or a record. A maker
    // that returns no page also pushes nothing.
    if (!nav || !maker || !record)
        return;
    if (ViewController *page =
            maker(record, hot ? CirclePages::DetailKind::Hot : CirclePages::DetailKind::Art))
        nav->pushViewController(page, true);
}

void endRefreshing(MyTableview *table)
{
    if (!table)
        return;
    // Each indicator is touched only while its flag is set, and the flag is cleared before its
    // indicator stops.
    if (table->IsHeaderRefresh()) {
        table->setIsHeaderRefresh(false);
        table->refreshHeader()->endRefreshing();
    }
    if (table->IsFooterRefresh()) {
        table->setIsFooterRefresh(false);
        table->refreshFooter()->endRefreshing();
    }
}

} // namespace CircleRows
