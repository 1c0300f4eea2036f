#pragma once

#include "kit/list/MyTableview.h"
#include "kit/list/PagedListHost.h"
#include "kit/share/QDShareView.h"
#include "net/request/ParsedReply.h"
#include "platform/media/AudioPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/scroll/TableView.h"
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
class SessionClient;
struct VoiceClip;

Q_DECLARE_METATYPE(std::shared_ptr<QDFrame>)

// What one theme list does differently from the others; everything else is ThemeListHost's.
struct ThemeListKind
{
    enum class Button
    {
        Like,    // "赞"
        Comment, // "评论": the detail page with its comment board open
        Answer,  // "解答": the same, for a question
        Rate,    // "评分": the public-rating page with its rating input shown
        More,    // "更多": the share panel
    };
    enum class Detail
    {
        Theme,
        Question, // the theme page in question mode (share texts)
        Rating,   // the public-rating page
    };

    QString action;  // the page operation, "2003" or "1030"
    QString msgType; // "0" themes, "1" questions, "2" public ratings
    QString emptyText = QStringLiteral("暂无内容");
    // The tip sits lower (under a filter bar, or as the my-themes lists place it).
    bool lowTip = false;
    bool scrollIndicator = false;
    QList<Button> buttons;
    Detail detail = Detail::Theme;
    // A row or video tap hands the detail page a callback that reloads this list after a delete.
    bool reloadAfterDetailDelete = false;
    // "#问答#" or "#大众评分#" before shared texts.
    QString sharePrefix;
    // "举报" sends Action "2035"; otherwise its tap only closes the panel.
    bool reportSends = false;
    // Banner and link adverts open their page (else their taps do nothing).
    bool advertsOpen = false;
    // A bar button while signed out leaves the bar open.
    bool barStaysOpenForSignIn = false;
    // Refused answers show "服务器返回数据错误"; otherwise they show nothing.
    bool refusalToast = false;

    int expandType() const { return buttons.size() == 3 ? 0 : buttons.size() == 2 ? 2 : 1; }
};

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
    ViewController *superController() const { return m_superController; }
    void setSuperController(ViewController *controller) { m_superController = controller; }

    MyTableview *table() const { return m_table; }
    NoContentTipsView *nocontTips() const { return m_nocontTips; }
    ExpandView *expandView() const { return m_expandView; }
    QDShareView *shareview() const { return m_shareview; }
    AudioPlayer *playerOne() const { return m_playerOne; }
    PagedListHost *paging() const { return m_paging; }
    int rowCount() const { return m_paging->rowCount(); }
    std::shared_ptr<QDFrame> frameAt(int row) const;
    int selectIndex() const { return m_selectIndex; }
    // The cell on screen for a row, nullptr when it is not laid out.
    QDTableCell *cellAt(int row) const;

    // Page 1 again, through the table's pull-down.
    void LoadView();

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
    void post(const QString &action, const QVariantMap &param, std::function<void(const ParsedReply &)> done);
    bool refused(const ParsedReply &reply);
    bool rowExists(int row) const { return row >= 0 && row < rowCount(); }
    void stopPlayingRow(bool reloadWhole);
    void reloadRow(int row);
    void opanButtonWithdraw();
    bool gateSignIn();
    void openDetail(const QString &themeID, bool respons, bool withDeleteCallback);
    void push(ViewController *screen);
    void seethebigimg(int index, const QStringList &addresses);
    void playAudioSelect(const QString &url, const QString &themeID);
    void playClip(const VoiceClip &clip);
    quint64 m_clipTicket = 0; // the clip tapped last
    void playFailed();
    void like(int row);
    void changePraiseStatus(const QString &themeID);
    void showShareView(bool mine);
    void shareClicked(quint64 platform);
    void functionClicked(int action);
    void deleteEntity();
    void openWebPage(const QString &title, const QString &url);

    ThemeListKind m_kind;
    SessionClient *m_client = nullptr;
    PagedListHost *m_paging = nullptr;
    MyTableview *m_table = nullptr;
    NoContentTipsView *m_nocontTips = nullptr;
    ExpandView *m_expandView = nullptr;
    QPointer<QDShareView> m_shareview;
    QPointer<AudioPlayer> m_playerOne;
    QPointer<ViewController> m_superController;
    QPointer<Button> m_selectBtn;
    QRect m_openFrame;
    int m_openCellTag = -1;
    int m_selectIndex = -1;
    std::optional<QDDataModel> m_entity;
};
