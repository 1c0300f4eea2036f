#pragma once

// What the theme list tests share: the stage, sample pages and the taps on rows, bars and panels.

#include "themes/lists/ThemeListHost.h"

#include "core/base/PublicController.h"
#include "core/shell/MyWindow.h"
#include "kit/form/RoundImageView.h"
#include "kit/list/NoContentTipsView.h"
#include "kit/share/QDShareView.h"
#include "kit/ui/IconButtonView.h"
#include "kit/ui/PubIconButton.h"
#include "kit/ui/QDAlerterView.h"
#include "net/session/WriteHelper.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/CollectionViewCell.h"

#include "../ThemePageStage.h"
#include "../row/ThemeRowFixture.h"
#include "ServerFixture.h"
#include "Touch.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QtTest>

#include <memory>

namespace ListTest {

// The theme pages' stage: a window with a stack, the local server and a signed-in user (or none).
using Stage = ThemePageTest::Stage;

// A page of n plain rows with the IDs first, first + 1, ...
inline QByteArray pageOf(int n, qint64 first = 40001, const QString &author = QStringLiteral("10087"))
{
    const QVariantMap plain = ThemeRowFixture::row(ThemeRowFixture::rows(QString()), ThemeRowFixture::Plain);
    QVariantList list;
    for (int i = 0; i < n; ++i) {
        QVariantMap row = plain;
        row.insert(QStringLiteral("ThemeID"), first + i);
        row.insert(QStringLiteral("UserID"), author);
        list << row;
    }
    return LocalServer::successReply(QVariantMap{{QStringLiteral("ThemeList"), list}});
}

// The body of a sample file: a test that counts rows pins its Action to it, so the samples picked
// by Param values (the demo's per-kind pages) do not decide what it sees.
inline QByteArray sampleBody(LocalServer &server, const QString &file)
{
    QFile sample(ServerFixture::samplesFolder() + QLatin1Char('/') + file);
    if (!sample.open(QIODevice::ReadOnly))
        return {};
    return sample.readAll().replace("{{server}}", server.serverUrl().toUtf8());
}

// Brings a row on screen and answers its cell.
inline QDTableCell *showRow(ThemeListHost *list, int row)
{
    list->table()->scrollToRow(IndexPath(0, row), TableView::ScrollPosition::Top, false);
    QCoreApplication::processEvents();
    return list->cellAt(row);
}

inline int rowOf(ThemeListHost *list, qint64 themeID)
{
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->frameAt(r)->qdDataModel().QD_ThemeID.toLongLong() == themeID)
            return r;
    return -1;
}

// Opens the row's action bar by its "more" button.
inline bool openBar(Stage &, ThemeListHost *list, int row)
{
    QDTableCell *cell = showRow(list, row);
    if (!cell)
        return false;
    Touch::tap(cell->lbl_OpenBtn());
    return QTest::qWaitFor([&] { return list->expandView() && list->expandView()->width() > 0; }, 2000);
}

// Taps the bar button at slot 0, 1 or 2.
inline void tapBarButton(ThemeListHost *list, int slot)
{
    ExpandView *bar = list->expandView();
    IconButtonView *button = slot == 0   ? bar->icon_Left()
                             : slot == 1 ? bar->icon_Center()
                                         : bar->icon_Right();
    Touch::tap(button);
}

// Taps the share panel's first function cell.
inline bool tapFirstFunction(QDShareView *panel)
{
    return Touch::tap(panel->collectionViewFunction()->cellForItem(IndexPath(0, 0)));
}

} // namespace ListTest
