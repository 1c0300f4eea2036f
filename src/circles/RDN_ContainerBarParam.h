#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

// The settings the channel bar and the channel container share: looks, the bar list (channels in
// bar order), the later list (the user's circles kept out of the bar) and the content pages.
class RDN_ContainerBarParam
{
public:
    // Settings from the stored lists: a stored configuration whose lists no longer add up to the
    // given titles takes them as bar list, and titles known nowhere (a title found inside a known
    // one counts as known) join the later list, which is then saved. Without a stored
    // configuration the given lists are used and nothing is saved.
    static std::shared_ptr<RDN_ContainerBarParam>
    getRDN_ContainerViewParamWithTitles(const QStringList &titles, const QStringList &laterTitles);

    bool visableCursor = true;
    bool isHeaderLine = false;
    bool isFootLine = false;
    bool isSegmentLine = false;
    qint64 defaultFocusItem = 0;
    qint64 mustSaveItemCount = 0;
    double focusFontSize = 15;
    double fontSize = 13;
    double cursorHeight = 1;
    double segmentLineMargin = 3;
    double lineWidth = 0.5;
    double cursorMargin = 0;
    QColor itemBarNBackgroudColor;
    QColor itemBarSBackgroudColor;
    QColor cursorColor;
    QColor headerLineColor = Qt::transparent;
    QColor segmentLineColor = Qt::black;
    QColor footLineColor = Qt::black;
    QColor fontColor = Qt::black;
    QColor focusFontColor;
    QStringList titlesArr;
    QStringList laterTitlesArr;
    QList<QPointer<QWidget>> viewArr;
};
