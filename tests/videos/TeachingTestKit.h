/*
 * Helpers for the teaching video tests, built on real taps and the local server's record of
 * requests. showTeaching must come first: the other helpers take the view it returns and fail at
 * once on nullptr. paramMaps and filterParam produce maps of the same shape, so a test can compare
 * what the server saw with what it expects using one QCOMPARE.
 */
#pragma once

// What the teaching video tests share: the teaching page reached through the real videos tab,
// the Params the server saw as maps, taps on the filter bar and on drop-down rows.

#include "../core/DrawerFixture.h"
#include "../core/ShellTestKit.h"

#include "kit/list/MyCollectionView.h"
#include "kit/ui/QDLeftRightStrButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "videos/InstrictionalTopTypeView.h"
#include "videos/InstructionalScrollerView.h"
#include "videos/InstructionalVideoView.h"
#include "videos/RenQunRows.h"
#include "videos/VideoPageVC.h"

#include "LocalServer.h"
#include "Touch.h"

#include <QJsonDocument>
#include <QTest>

namespace TeachingTestKit {

inline QList<QVariantMap> paramMaps(LocalServer &server, const QString &action)
{
    QList<QVariantMap> maps;
    // Each request's Param field is parsed as JSON. A field that does not parse becomes an empty
    // map rather than being skipped, so the list keeps one entry per request, in order.
    for (const RecordedRequest &request : server.requestsFor(action))
        maps << QJsonDocument::fromJson(request.fieldText(QStringLiteral("Param")).toUtf8())
                    .toVariant()
                    .toMap();
    return maps;
}

inline QVariantMap filterParam(const QString &parent, int adaptation, int order, int page = 1)
{
    // Every value is a string, matching the JSON strings that paramMaps reads back. For example,
    // filterParam("5", 2, 1) gives AdaptationType "2", OrderByType "1" and PageIndex "1".
    return {{QStringLiteral("ParentLabelID"), parent},
            {QStringLiteral("LabelID"), QStringLiteral("0")},
            {QStringLiteral("AdaptationType"), QString::number(adaptation)},
            {QStringLiteral("OrderByType"), QString::number(order)},
            {QStringLiteral("PageIndex"), QString::number(page)},
            {QStringLiteral("ShowIndexNum"), QStringLiteral("20")}};
}

// The teaching page of the videos tab, shown through its segment, once its first page is in.
inline InstructionalVideoView *showTeaching(const ShellTestKit::TabShell &tabs)
{
    auto *videos = tabs.root<VideoPageVC>();
    SegmentedControl *segments = videos->segmentedControl();
    Touch::tap(segments, segments->segmentRect(1).center().toPoint());
    InstructionalVideoView *teaching = videos->instructionalVideoView();
    // The view is checked straight after the tap, with no wait, so a segment switch that does not
    // show it at once counts as failure.
    if (!teaching->isVisible())
        return nullptr;
    InstructionalScrollerView *list = teaching->listScrollerView();
    // This waits only for qWaitFor's default timeout for the first rows to be in and the host to
    // stop loading.
    if (!QTest::qWaitFor([&] { return list->count() > 0 && !list->host()->isLoading(); }))
        return nullptr;
    return teaching;
}

inline void tapBar(InstructionalVideoView *teaching, int tag)
{
    Touch::tap(teaching->instrictionalTopTypeView()->button(tag));
}

// A tap on the row of an open drop-down.
inline void tapRow(RenQunRows *rows, int row)
{
    // Rows are taken to be 40 px high, and the tap lands on the row's middle: row 2 is tapped at y
    // = 100.
    Touch::tap(rows->table(), QPoint(rows->table()->width() / 2, row * 40 + 20));
}

inline QStringList glyphs(InstructionalVideoView *teaching)
{
    QStringList texts;
    // This walks consecutive tags from typeTag through paixuTag, one right-hand label text per
    // button. anySelected goes further, through sousuoTag.
    for (int tag = InstrictionalTopTypeView::typeTag; tag <= InstrictionalTopTypeView::paixuTag; ++tag)
        texts << teaching->instrictionalTopTypeView()->button(tag)->rightLable()->text();
    return texts;
}

inline bool anySelected(InstructionalVideoView *teaching)
{
    for (int tag = InstrictionalTopTypeView::typeTag; tag <= InstrictionalTopTypeView::sousuoTag; ++tag)
        if (teaching->instrictionalTopTypeView()->button(tag)->isSelected())
            return true;
    return false;
}

inline QString labelButtonText(InstructionalVideoView *teaching)
{
    return teaching->instrictionalTopTypeView()
        ->button(InstrictionalTopTypeView::typeTag)
        ->leftLable()
        ->text();
}

} // namespace TeachingTestKit
