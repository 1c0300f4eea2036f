/*
 * Runs the public-rating theme page: a table fed by two PagedListHost pagers, one per tab, with
 * the theme header and the tab bar laid over the table and moved on every scroll. A pager's
 * request is answered in requestRatings, which updates that tab's count and hands the entries back
 * to the pager. The pager's rowsTaken signal then makes takeRatings build row frames. Only the
 * current tab's pager is attached to the table, and m_isTeacherData picks which row vector the
 * data source reads. The score overlay returns typed text through PingFenNumber, which sends the
 * score and then reloads the theme.
 */
#include "DaZhongDetailsController.h"

#include "DaZhongCell.h"
#include "pingFenButton.h"

#include "core/common/CommonHelper.h"
#include "kit/ui/Palette.h"
#include "kit/voice/voiceBroadcastView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/scroll/RefreshFooter.h"
#include "platform/ui/scroll/RefreshHeader.h"
#include "platform/util/VariantText.h"
#include "themes/detail/HeaderViewFrame.h"
#include "themes/detail/ThemePageActions.h"

#include <QRegularExpression>
#include <QTimer>

namespace {

const QColor kGrey = Palette::textGrey;
const QColor kPink = Palette::salmon;
const QColor kRule = QColor::fromRgbF(0.682f, 0.682f, 0.682f);
const QString kCell = QStringLiteral("cell");
// The bars above and below the page's table.
constexpr qreal kTopBars = 64;
constexpr qreal kBottomBar = 49;
// The pinning and minimum-height steps wait for the refresh controls to give their room back.
constexpr int kSettleMs = 300;

// A score the server takes: a plain decimal number from 0 to 100, as typed.
enum class Score
{
    Valid,
    TooHigh,
    NotANumber
};

Score checkScore(const QString &text)
{
    // Accepts digits with an optional point and more digits, or a point followed by digits. So
    // "12", "12." and ".5" match, while "", "." and "1e2" do not.
    static const QRegularExpression number(QStringLiteral("^([0-9]+\\.?[0-9]*|\\.[0-9]+)$"));
    if (!number.match(text).hasMatch())
        return Score::NotANumber;
    // Only the upper bound needs checking: the pattern admits no minus sign. "100" is Valid;
    // "100.5" is TooHigh.
    return text.toDouble() > 100 ? Score::TooHigh : Score::Valid;
}

// Which of the table's pulls a reply ended: the flags before it against the flags after.
class PullsEnding
{
public:
    // The flags are read at construction, before the reply is handled. Comparing them with the
    // table's flags afterwards tells which pulls this reply ended.
    explicit PullsEnding(const MyTableview *table)
        : m_table(table), m_header(table->IsHeaderRefresh()), m_footer(table->IsFooterRefresh())
    {
    }
    // True only if a header refresh was running before and is no longer running.
    bool header() const { return m_header && !m_table->IsHeaderRefresh(); }
    bool footer() const { return m_footer && !m_table->IsFooterRefresh(); }

private:
    const MyTableview *m_table;
    bool m_header;
    bool m_footer;
};

} // namespace

DaZhongDetailsController::DaZhongDetailsController(const QString &themeID) : ThemePageController(themeID)
{
    m_teacherPages = makePaging(true);
    m_studentPages = makePaging(false);
}

PagedListHost *DaZhongDetailsController::makePaging(bool teacher)
{
    // Each pager builds its own requests; the two tabs share only the table they attach to.
    auto *paging = new PagedListHost(QStringLiteral("ShowIndexNum"), this);
    paging->setPageSize(pageSize);
    paging->setSender([this, teacher](const PageRequest &request) { sendRatings(teacher, request); });
    // Nonzero from the reachability check counts as reachable. Both pull directions are refused
    // without a connection, and the alert comes from the check itself.
    const auto reachable = [] { return CommonHelper::hostReachCheckWithAlertMsg() != 0; };
    paging->setPullDownCheck(reachable);
    paging->setPullUpCheck(reachable);
    // An empty page changes no rows (the count it brings still shows).
    paging->setKeepsRowsOnEmptyPage(true);
    // first is the index of the first new entry. takeRatings rebuilds from scratch at 0 and
    // appends otherwise.
    connect(paging, &PagedListHost::rowsTaken, this,
            [this, teacher](int first) { takeRatings(teacher, first); });
    return paging;
}

DaZhongDetailsController::~DaZhongDetailsController()
{
    // The score input goes with the page.
    delete m_pingFenView.data();
}

void DaZhongDetailsController::setIsRespons(bool respons)
{
    m_isRespons = respons;
    if (respons && m_pingFenView) {
        m_pingFenView->setHidden(false);
        m_pingFenView->showSelf();
    }
}

void DaZhongDetailsController::viewDidLoad()
{
    ThemePageController::viewDidLoad();
    m_isTeacherData = true;
    m_myTeacherDataArray.clear();
    m_myStudentDataArray.clear();
    // The page opens on the teacher tab with empty rows and both counts at "0" until replies
    // arrive.
    m_teacherCount = m_studentCount = QStringLiteral("0");

    QWidget *page = view();
    const qreal w = ScreenMetrics::W();
    const qreal pageHeight = ScreenMetrics::H() - ScreenMetrics::topBarsHeight();

    // The table's height is the screen height minus 49 and 64 for the bars. With H 667 that is
    // 554.
    m_table = new MyTableview(QRect(0, 0, int(w), int(ScreenMetrics::H() - kBottomBar - kTopBars)),
                              TableView::Style::Plain, page);
    m_table->setDelegate(this);
    m_table->setDataSource(this);
    m_teacherPages->attach(m_table);
    m_table->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_table->setShowsVerticalScrollIndicator(false);
    m_table->registerCellClass<DaZhongCell>(kCell);
    // Every scroll moves the header and the tabs, since they are children of the table and not its
    // header view.
    connect(m_table, &ScrollView::didScroll, this, [this] { placeOverlays(); });

    // The header rides on the table's content (not as its header view): the page places it, and
    // the tabs under it, for each offset.
    m_headView = new ThemeHeadView(QRect(0, 0, int(w), 0), m_table);
    m_headView->setThemeHDelegate(this);
    m_headView->setBackgroundColor(Qt::white);
    m_headView->show();

    makeBottomBar(page, QRectF(0, pageHeight - kBottomBar, w, kBottomBar), QStringLiteral("评分"));
    // The like-and-rate bar stays hidden until a theme reply has been taken (requestThemeMessage).
    m_bottom->setHidden(true);

    // The score overlay is created only when a key window exists. Without one m_pingFenView stays
    // null and setIsRespons skips it.
    if (Window *window = Window::keyWindow()) {
        m_pingFenView = new PingFenView(ScreenMetrics::bounds().toRect());
        View::setBackgroundColor(m_pingFenView, QColor(0, 0, 0, 128));
        m_pingFenView->setDelegate(this);
        window->addOverlay(m_pingFenView);
        m_pingFenView->setHidden(true);
    }
    // A setIsRespons(true) made before load found no overlay yet, so it is applied again here.
    if (m_isRespons)
        setIsRespons(true);

    // Both tabs load their first page now, while only the teacher pager is attached to the table.
    openTableFooterView();
    m_teacherPages->reload(false);
    m_studentPages->reload(false);
}

void DaZhongDetailsController::viewWillDisappear(bool animated)
{
    // The request last sent is not answered once the page has left the screen.
    dropLastSent();
    ThemePageController::viewWillDisappear(animated);
}

QString DaZhongDetailsController::shareTag() const
{
    return QStringLiteral("#大众评分#");
}

void DaZhongDetailsController::sendRatings(bool teacher, const PageRequest &request)
{
    // The ticket is copied out of the request so the reply is matched to the page it asked for.
    const quint64 ticket = request.ticket;
    sent(requests()->ratings(themeID(), teacher, request.parameters,
                             answerOf<ThemeRequests::RatingPageResult>(
                                 [this, teacher, ticket](const ThemeRequests::RatingPageResult &result) {
                                     requestRatings(teacher, ticket, result);
                                 })));
}

// Every answer ends the pulls it ended; a whole one also settles the footer. One that may have
// popped the page leaves it as it is.
void DaZhongDetailsController::takeAnswer(AnswerEnd end, const std::function<void()> &handle)
{
    // Snapshots the pull flags before handle runs, so afterPull learns which pulls this answer
    // finished.
    const PullsEnding ending(m_table);
    handle();
    // A Left answer may have popped the page, so nothing after handle touches the table.
    if (end == AnswerEnd::Left)
        return;
    afterPull(ending.header(), ending.footer());
    if (end == AnswerEnd::Settled)
        openTableFooterView();
}

void DaZhongDetailsController::requestThemeMessage(const ThemeRequests::ThemeResult &result)
{
    if (!accepted(result, true))
        return;
    // A reply accepted but not taken as a theme shows the data-error alert, and the header and bar
    // stay as they were.
    if (!takeTheme(result)) {
        CommonHelper::showAlertWithMsg(QStringLiteral("服务器返回数据错误!"), 0.5);
        return;
    }
    setViewDeta();
    m_bottom->setHidden(false);
}

void DaZhongDetailsController::setViewDeta()
{
    HeaderViewFrame frame;
    frame.setEntityModel(m_entity);
    m_headView->setHeaderFrame(frame);
    // A like value below 1 greys the bar icon; any other value colours it pink.
    m_bottom->setOneIconColor(VariantText::intValue(m_entity.et_IsPraise()) < 1 ? kGrey : kPink);
    // Tabs are built once; later calls after a like or collect only refresh the header and the
    // room above the rows.
    if (!m_teacherButton)
        createTabs();
    // Room for header and tabs above the rows; the tab bar's resting place, wherever it is now.
    const qreal w = ScreenMetrics::W();
    // The table header view here is an empty spacer. Its height reserves the rows' room under the
    // header and tabs, which are drawn separately. A new spacer is made on each call.
    auto *room = new QWidget;
    room->resize(int(w), int(headerBottom() + tabHeight));
    m_table->setTableHeaderView(room);
    applyMinimumContentHeight();
    placeOverlays();
}

void DaZhongDetailsController::createTabs()
{
    const qreal w = ScreenMetrics::W();
    const qreal top = headerBottom();
    auto makeTab = [this, w, top](int tag, const QString &title, const QString &number) {
        auto *tab = new pingFenButton(m_table);
        tab->setTag(tag);
        // Tab 0 fills the left half and tab 1 the right half, both starting at the header's
        // bottom.
        tab->setGeometry(QRectF(tag == 0 ? 0 : w / 2, top, w / 2, tabHeight).toRect());
        tab->pingfenTitle()->setText(title);
        tab->pingfenNumber()->setText(number);
        tab->changeColor(tag == 0);
        connect(tab, &Button::clicked, this, [this, tab] { changePingFenTable(tab); });
        tab->show();
        return tab;
    };
    m_teacherButton = makeTab(0, QStringLiteral("评分老师"), m_teacherCount);
    m_studentButton = makeTab(1, QStringLiteral("评分学生"), m_studentCount);
    m_isTeacherData = true;
    m_centerLine = new Label(m_table);
    m_centerLine->setBackgroundColor(kRule);
    // A 1-point rule centred on the split, 5 points below the tab top and 40 high.
    m_centerLine->setGeometry(QRectF(w / 2 - 0.5, top + 5, 1, 40).toRect());
    m_centerLine->show();
}

qreal DaZhongDetailsController::headerBottom() const
{
    return m_headView->height();
}

// The header and the tabs follow the table's content; the tabs stop at the top of the table once
// the header has scrolled away.
void DaZhongDetailsController::placeOverlays()
{
    // The header is moved by minus the offset, so it scrolls as if it were content.
    const qreal y = m_table->contentOffset().y();
    m_headView->move(0, qRound(-y));
    m_headView->raise();
    if (!m_teacherButton)
        return;
    // The tab top is the larger of the offset and the header bottom. With a header of 200: at y 50
    // the tabs sit 150 down the table. At y 300 the tab top is 300, so they sit at 0 and stay
    // pinned.
    const qreal tabTop = y >= headerBottom() ? y : headerBottom();
    m_teacherButton->move(m_teacherButton->x(), qRound(tabTop - y));
    m_studentButton->move(m_studentButton->x(), qRound(tabTop - y));
    m_centerLine->move(m_centerLine->x(), qRound(tabTop + 5 - y));
    m_teacherButton->raise();
    m_studentButton->raise();
    m_centerLine->raise();
}

qreal DaZhongDetailsController::minimumContentHeight() const
{
    // The table height plus the header height. With H 667 and a header of 200: 554 + 200 = 754.
    // The largest offset is then 200, exactly enough to scroll the header off.
    return ScreenMetrics::H() - kTopBars - kBottomBar + headerBottom();
}

// Enough content for the header to scroll away whatever the number of rows, so the tabs can pin.
void DaZhongDetailsController::applyMinimumContentHeight()
{
    // The content is only ever enlarged; a longer list keeps its own height.
    if (m_table->contentSize().height() < minimumContentHeight())
        m_table->setContentSize({ScreenMetrics::W(), minimumContentHeight()});
}

void DaZhongDetailsController::changePingFenTable(pingFenButton *tab)
{
    m_isTeacherData = tab->tag() == 0;
    // The old tab's pager lets go of the table before the new one attaches, so pull events reach
    // only the current tab.
    paging(!m_isTeacherData)->detach();
    paging(m_isTeacherData)->attach(m_table);
    m_teacherButton->changeColor(m_isTeacherData);
    m_studentButton->changeColor(!m_isTeacherData);
    openTableFooterView();
    // t is the tab bar's current distance from the table's top edge, measured through the page
    // view. It is taken before reloadData changes the content.
    const qreal t =
        m_teacherButton->mapTo(view(), QPoint(0, 0)).y() - m_table->mapTo(view(), QPoint(0, 0)).y();
    const qreal b = headerBottom();
    m_table->reloadData();
    applyMinimumContentHeight();
    // The tab bar keeps its place on the screen; a pinned bar shows the other tab from its first row.
    m_table->setContentOffset({0, b - t}, false);
    placeOverlays();
}

void DaZhongDetailsController::requestRatings(bool teacher, quint64 ticket,
                                              const ThemeRequests::RatingPageResult &result)
{
    // A refused reply still reports the failure to the pager, so its pending page ends.
    if (!accepted(result)) {
        paging(teacher)->pageFailed(ticket);
        return;
    }
    if (!result.payload) {
        CommonHelper::showAlertWithMsg(QStringLiteral("服务器返回数据错误!"), 0.5);
        paging(teacher)->pageFailed(ticket);
        return;
    }
    // The count is stored and shown even for a page without entries; the pager keeps the rows in
    // that case.
    const QString &count = result.payload->count;
    (teacher ? m_teacherCount : m_studentCount) = count;
    // Before createTabs runs there is no tab, so only the stored count changes. createTabs reads
    // it later.
    if (pingFenButton *tab = teacher ? m_teacherButton : m_studentButton)
        tab->pingfenNumber()->setText(count);
    paging(teacher)->pageArrived(ticket, result.payload->ratings);
}

// The host holds the entries; the tab's rows are laid out from them as they arrive.
void DaZhongDetailsController::takeRatings(bool teacher, int first)
{
    qreal &offset = teacher ? m_offsetTeachet : m_offsetStudent;
    std::vector<DaZhongFrame> &tabRows = rows(teacher);
    if (first > 0) {
        // For a later page, the content height before the new rows are added is kept. afterPull
        // uses it to judge how far the new rows reach.
        offset = m_table->contentSize().height();
    } else {
        tabRows.clear();
        offset = 0;
    }
    const QVariantList &entries = paging(teacher)->rows();
    // Only entries from first onward become frames, so a following page appends rather than
    // rebuilding.
    for (int row = first; row < entries.size(); ++row) {
        DaZhongFrame frame;
        frame.setDzDataModel(DaZhongModel::DZDataModelWithDict(entries.at(row).toMap()));
        tabRows.push_back(frame);
    }
}

int DaZhongDetailsController::numberOfRows(TableView *, int)
{
    return rowCount(m_isTeacherData);
}

TableViewCell *DaZhongDetailsController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // The cast relies on DaZhongCell being the class registered for kCell in viewDidLoad.
    auto *cell = static_cast<DaZhongCell *>(tableView->dequeueReusableCell(kCell));
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setDzFrame(rowAt(m_isTeacherData, indexPath.row));
    return cell;
}

void DaZhongDetailsController::openTableFooterView()
{
    if (RefreshFooter *footer = m_table->refreshFooter())
        footer->setHidden(rowCount(m_isTeacherData) < pageIndex(m_isTeacherData) * pageSize);
}

void DaZhongDetailsController::afterPull(bool header, bool footer)
{
    if (header)
        QTimer::singleShot(kSettleMs, this, [this] { applyMinimumContentHeight(); });
    if (footer)
        QTimer::singleShot(kSettleMs, this, [this] {
            applyMinimumContentHeight();
            // Compares a stored offset, minus the table height, with the header bottom. When the
            // result is smaller, the table animates to the header bottom so the header leaves
            // view.
            const qreal d = (m_isTeacherData ? m_offsetTeachet : m_offsetStudent + 10) - m_table->height();
            if (d < headerBottom())
                m_table->setContentOffset({0, headerBottom()}, true);
        });
}

void DaZhongDetailsController::secondBarButtonClicked()
{
    // A positive scored flag means the user has already rated, so the overlay stays hidden.
    if (VariantText::intValue(m_entity.et_IsScored()) > 0) {
        CommonHelper::showAlertWithMsg(QStringLiteral("该主题已经评分"), 0.5);
        return;
    }
    m_pingFenView->setHidden(false);
    m_pingFenView->showSelf();
}

void DaZhongDetailsController::PingFenNumber(const QString &text)
{
    // Text that is not a number is dropped silently; only a score over 100 shows an alert.
    switch (checkScore(text)) {
    case Score::NotANumber:
        return;
    case Score::TooHigh:
        CommonHelper::showAlertWithMsg(QStringLiteral("分数不能超过100分!"), 0.5);
        return;
    case Score::Valid:
        break;
    }
    // The entity's user id is sent only once a theme has been taken; before that it is an empty
    // QString.
    sent(requests()->score(
        themeID(), text, m_hasEntity ? m_entity.et_UserID() : QString(),
        answerOf<ThemeRequests::PlainResult>([this](const ThemeRequests::PlainResult &result) {
            if (!accepted(result))
                return;
            CommonHelper::showAlertWithMsg(QStringLiteral("您已评分成功!"), 0.5);
            // A successful score reloads the theme, so the header and the scored flag come back
            // updated.
            sendTheme();
        })));
}

void DaZhongDetailsController::clickHeadAndName(const QString &userID, const QString &userName)
{
    // The header's voice view timer is stopped before leaving for the personal page.
    if (m_headView->voicBroadView())
        m_headView->voicBroadView()->stopTimer();
    ThemePageActions::openPersonalHome(this, userID, userName);
}

void DaZhongDetailsController::clickOneImageView(const QVariantList &mediaList, const QString &)
{
    // A video in the list wins; otherwise only the first picture opens.
    if (playFirstVideo(mediaList))
        return;
    if (const auto picture = ThemePageActions::firstPicture(mediaList))
        ThemePageActions::showPictures(this, {*picture}, 0);
}

void DaZhongDetailsController::doubleImagesClickTheme(const QStringList &largePictures, qint64 index)
{
    // An index outside the list opens nothing.
    if (index >= 0 && index < largePictures.size())
        ThemePageActions::showPictures(this, largePictures, int(index));
}
