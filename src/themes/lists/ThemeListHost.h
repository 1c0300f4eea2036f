#pragma once

#include "kit/list/MyTableview.h"
#include "kit/list/PagedListHost.h"
#include "kit/share/QDShareView.h"
#include "net/request/ParsedReply.h"
#include "platform/media/AudioPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/scroll/TableView.h"
#include "themes/lists/ThemeListKind.h"
#include "themes/lists/ThemeRowActions.h"
#include "themes/lists/ThemeRows.h"
#include "themes/model/QDFrame.h"
#include "themes/row/ExpandView.h"
#include "themes/row/QDTableCell.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <memory>
#include <optional>

class NoContentTipsView;
class ThemeRequests;

Q_DECLARE_METATYPE(std::shared_ptr<QDFrame>)

// A list of theme rows paged from the server by twenty: pull-down and pull-up, the empty tip,
// one playing voice clip, the photo browser, the row action bar (like, comment or answer, rate,
// share), the share panel with delete or report, the personal page and the sign-in gate. Rows are
// laid out once, when their page arrives. Members give their kind and their page's "Param".
class ThemeListHost : public QWidget,
                      public QDTableCellDelegate,
                      public ExpandViewDelegate,
                      public TableViewDataSource,
                      public TableViewDelegate
{
    Q_OBJECT
public:
    static constexpr int pageSize = 20;
    static constexpr int filterBarHeight = 40;
    static inline const QColor likedGlyph = QColor(231, 111, 122);

    ~ThemeListHost() override;

    const ThemeListKind &kind() const { return m_kind; }
    // The screen that pushes the pages this list opens and presents sign-in and pictures.
    ViewController *superController() const { return m_actions->screen(); }
    void setSuperController(ViewController *controller) { m_actions->setScreen(controller); }

    MyTableview *table() const { return m_table; }
    NoContentTipsView *nocontTips() const { return m_nocontTips; }
    ExpandView *expandView() const { return m_rows->bar(); }
    QDShareView *shareview() const { return m_actions->shareView(); }
    AudioPlayer *playerOne() const { return m_rows->player(); }
    PagedListHost *paging() const { return m_paging; }
    int rowCount() const { return m_paging->rowCount(); }
    std::shared_ptr<QDFrame> frameAt(int row) const;
    int selectIndex() const { return m_rows->voiceRow(); }
    // The cell on screen for a row, nullptr when it is not laid out.
    QDTableCell *cellAt(int row) const;

    // Page 1 again, through the table's pull-down.
    void LoadView();
    // Folds the row action bar away, and stops a clip playing (clearing its row's mark): what a
    // page holding the list does when the user leaves it.
    void withdrawActionBar() { opanButtonWithdraw(); }
    void stopAudioPlay();

    // A page reply as the server sent it (the bench feeds replies here).
    void pageReplied(quint64 ticket, const ParsedReply &reply);

    // Table.
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    qreal heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

    // Rows.
    void imgHeadClick(QDTableCell *cell, qint64 index) override;
    void imageClick(QDTableCell *cell, qint64 index) override;
    void audioClick(QDTableCell *cell, qint64 index) override;
    void openClick(QDTableCell *cell, qint64 index) override;
    void guangGaoClick(QDTableCell *cell, qint64 advertIndex) override;
    void doubleImageClickCell(const QStringList &largePictures, qint64 index) override;
    void AdvClickWithUrl(const QString &url, const QString &title) override;
    void clickExpandButton(int tag) override;

protected:
    // tableTop leaves room for a filter bar above the table.
    ThemeListHost(const QRect &frame, ThemeListKind kind, int tableTop, QWidget *parent);

    // The "Param" of a page request, the page keys given.
    virtual QVariantMap pageParam(const QVariantMap &pageKeys) const = 0;
    // Asks for the first page; members call it once they are ready to build "Param".
    void loadFirstPage();

    // The signed-in user's ID, none when nobody is signed in.
    static std::optional<QString> signedInUser();

private:
    void sendPage(const PageRequest &request);
    bool refused(const ParsedReply &reply);
    void opanButtonWithdraw();
    void like(int row);

    ThemeListKind m_kind;
    ThemeRequests *m_requests = nullptr;
    PagedListHost *m_paging = nullptr;
    MyTableview *m_table = nullptr;
    ThemeRows *m_rows = nullptr;
    ThemeRowActions *m_actions = nullptr;
    NoContentTipsView *m_nocontTips = nullptr;
};
