#include "TrendsView.h"

#include "core/common/CommonHelper.h"
#include "kit/list/MyTableview.h"
#include "kit/list/NoContentTipsView.h"
#include "kit/ui/IconButtonView.h"
#include "kit/voice/MyPathObject.h"
#include "net/request/FormRequest.h"
#include "net/request/postRequest.h"
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"
#include "platform/media/AudioPlayer.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/util/VariantText.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>

namespace {

const QString kKey = QStringLiteral("needRefreshEditView");
constexpr qreal kTabBar = 49;
constexpr double kToastSeconds = 0.7;

// A count as the circle information gives it: empty for a null, else the decimal integer (so a
// missing count reads "0").
QString countText(const QVariantMap &dic, const QString &key)
{
    const QVariant v = dic.value(key);
    if (dic.contains(key) && VariantText::isNull(v))
        return QString();
    return QString::number(VariantText::intValue(v));
}

// The circle pages ask for the circle only when its ID is known and names a real circle.
bool isRealCircle(const QString &id)
{
    if (id.isEmpty())
        return false;
    const QString normal = id.size() == 1 ? QString::number(id.toInt()) : id;
    return normal != QLatin1String("0") && normal != QLatin1String("1");
}

} // namespace

TrendsView::TrendsView(const QRect &frame, const QString &viewMark, const std::optional<QString> &clubID,
                       QWidget *parent)
    : QWidget(parent), m_mark(viewMark), m_clubID(clubID), m_frame(frame),
      m_host(QStringLiteral("PageShowNumber"))
{
    setGeometry(frame);
    m_host.setSender([this](const PageRequest &request) { sendPage(request); });
    connect(&m_host, &PagedListHost::rowsTaken, this,
            [this](int first) { m_rows->rowsArrived(m_host.rows(), first); });
    connect(&m_host, &PagedListHost::rowsChanged, this, [this] { rowsArrived(); });
    connect(&m_host, &PagedListHost::pageLoadFailed, this, [this] { clearVoiceMark(true); });
}

TrendsView::~TrendsView()
{
    if (m_pending)
        m_pending->cancel();
}

QString TrendsView::currentUserID() const
{
    return m_userID;
}

void TrendsView::refreshUser()
{
    // The signed-in user's stored profile; nobody signed in reads as no ID.
    const auto user = MyMessageObject::MySelfInfoUserID(std::nullopt);
    m_userID = user ? user->MySelfUserID() : QString();
}

void TrendsView::buildViews()
{
    m_table = new MyTableview(QRect(0, 0, m_frame.width(), qRound(m_frame.height() - kTabBar)),
                              TableView::Style::Plain, this);
    m_table->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_table->setShowsVerticalScrollIndicator(false);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->show();
    m_rows = new ThemeRows(
        m_table, this, this,
        {ThemeListKind::Button::Like, ThemeListKind::Button::Comment, ThemeListKind::Button::More}, this);

    m_header = new TMClubHeaderView(QRect(0, 0, qRound(ScreenMetrics::W()), 0));
    m_header->setDelegate(this);
    if (m_clubID && m_clubID->size() > 1) {
        m_table->setTableHeaderView(m_header);
    } else {
        m_header->setParent(this);
        m_header->hide();
    }

    const int tipY = qRound((m_frame.height() - kTabBar - 110) / 2);
    m_tip = new NoContentTipsView(QRect((m_frame.width() - 220) / 2, tipY, 220, 110), this);
    m_tip->tipsLabel()->setText(NoContentTipsStyle::defaultText());
    m_tip->raise();
    m_host.attach(m_table, m_tip);
}

void TrendsView::LoadView()
{
    refreshUser();
    if (!m_table)
        buildViews();
    m_tip->setVisible(m_rows->count() == 0 && m_host.pageIndex() > 0);
    if (m_rows->count() > 0)
        return;
    m_host.reload();
    requestCircle();
}

void TrendsView::loadData()
{
    if (!m_table)
        buildViews();
    if (m_pending)
        m_pending->cancel();
    m_hasPending = false;
    m_host.reload();
}

void TrendsView::send(FormRequest *request)
{
    m_pending = request;
    m_hasPending = request != nullptr;
}

void TrendsView::sendPage(const PageRequest &request)
{
    opanButtonWithdraw();
    QVariantMap param = request.parameters;
    param.insert(QStringLiteral("MsgType"), QStringLiteral("0"));
    const QString user = currentUserID();
    if (!user.isEmpty())
        param.insert(QStringLiteral("UserID"), user);
    if (m_clubID)
        param.insert(QStringLiteral("ClubID"), *m_clubID);
    FormRequest *sent = postRequest::postWithDictionaryParams(param, QStringLiteral("2003"), this, TagList);
    if (sent)
        sent->setProperty("ticket", request.ticket);
    send(sent);
}

void TrendsView::requestCircle()
{
    const QString user = currentUserID();
    if (!m_clubID || !isRealCircle(*m_clubID) || user.isEmpty())
        return;
    send(postRequest::postWithDictionaryParams(
        QVariantMap{{QStringLiteral("ClubID"), *m_clubID}, {QStringLiteral("UserID"), user}},
        QStringLiteral("2063"), this, TagCircle));
}

// ---- Replies ----

void TrendsView::requestFinished(FormRequest *request)
{
    if (request == m_pending)
        m_pending = nullptr;
    m_hasPending = false;
    const ParsedReply &reply = request->reply();
    const int tag = request->tag();
    const quint64 ticket = request->property("ticket").toULongLong();
    if (!reply.isSuccess()) {
        if (tag == TagList)
            m_host.pageFailed(ticket);
        return;
    }
    switch (tag) {
    case TagList: {
        const std::optional<QVariantMap> value = reply.valueObject();
        if (!value) {
            m_host.pageFailed(ticket);
            return;
        }
        const QVariant list = value->value(QStringLiteral("ThemeList"));
        m_host.pageArrived(ticket, VariantText::isNull(list) ? QVariantList() : list.toList());
        break;
    }
    case TagCircle: {
        const std::optional<QVariantMap> value = reply.valueObject();
        if (!value) {
            CommonHelper::showAlertWithMsg(QStringLiteral("获取数据失败，请在良好的网络环境下重试"),
                                           kToastSeconds);
            return;
        }
        circleArrived(*value);
        break;
    }
    case TagJoin:
    case TagQuit: {
        const bool joined = tag == TagJoin;
        m_header->chageBtnTitle(VariantText::intValue(m_acscm.value(QStringLiteral("ClubType"))),
                                joined ? 1 : 0);
        m_acscm.insert(QStringLiteral("UserInClub"), joined ? 1 : 0);
        CommonHelper::showAlertWithMsg(joined ? QStringLiteral("您已加入") : QStringLiteral("您已退出"),
                                       kToastSeconds);
        UserDefaults::standard().setValue(kKey, QStringLiteral("1"));
        UserDefaults::standard().synchronize();
        break;
    }
    case TagLike:
    case TagUnlike:
        likeAnswered();
        break;
    default:
        break;
    }
}

void TrendsView::requestFailed(FormRequest *request)
{
    // The pending slot stays taken: the header's actions wait for the next reply.
    if (request->tag() == TagList)
        m_host.pageFailed(request->property("ticket").toULongLong());
}

void TrendsView::rowsArrived()
{
    m_tip->setVisible(m_rows->count() == 0);
}

const std::vector<std::shared_ptr<QDFrame>> &TrendsView::rows() const
{
    static const std::vector<std::shared_ptr<QDFrame>> none;
    return m_rows ? m_rows->rows() : none;
}

void TrendsView::circleArrived(const QVariantMap &circle)
{
    m_acscm = circle;
    m_header->setImage(circle.value(QStringLiteral("BgImageUrl")),
                       circle.value(QStringLiteral("HeadPhotoUrl")));
    m_header->setLableString(countText(circle, QStringLiteral("ThemeCount")),
                             countText(circle, QStringLiteral("UserCount")));
    const QString creator = VariantText::text(circle.value(QStringLiteral("CreateUserID")));
    if (creator.isEmpty() || creator != currentUserID())
        m_header->chageBtnTitle(VariantText::intValue(circle.value(QStringLiteral("ClubType"))),
                                VariantText::intValue(circle.value(QStringLiteral("UserInClub"))));
    m_header->isShowPrivateIcon(VariantText::intValue(circle.value(QStringLiteral("IsPrivate"))) != 0);
}

void TrendsView::likeAnswered()
{
    m_rows->likeTaken(m_rows->openThemeID());
}

// ---- Header ----

void TrendsView::headerImageClick()
{
    if (m_hasPending || m_acscm.isEmpty())
        return;
    if (auto *d = m_delegate.get())
        d->ArtBriefIntroductionControllerClick(m_acscm);
}

void TrendsView::JoinButtonClick()
{
    if (m_hasPending || !m_clubID)
        return;
    QVariantMap param{{QStringLiteral("ClubID"), *m_clubID}};
    if (const auto user = WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")))
        param.insert(QStringLiteral("UserID"), *user);
    send(postRequest::postWithDictionaryParams(param, QStringLiteral("2070"), this, TagJoin));
}

void TrendsView::exitButtonClick()
{
    if (m_hasPending || !m_clubID)
        return;
    QVariantMap param{{QStringLiteral("ClubID"), *m_clubID}};
    if (const auto user = WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")))
        param.insert(QStringLiteral("UserID"), *user);
    const QString password = VariantText::text(m_acscm.value(QStringLiteral("Password")));
    if (!password.isEmpty())
        param.insert(QStringLiteral("Password"), password);
    send(postRequest::postWithDictionaryParams(param, QStringLiteral("2073"), this, TagQuit));
}

// ---- Rows ----

std::shared_ptr<QDFrame> TrendsView::frameAt(qint64 row) const
{
    return m_rows ? m_rows->frameAt(row) : nullptr;
}

int TrendsView::numberOfRows(TableView *, int)
{
    return m_rows ? m_rows->count() : 0;
}

qreal TrendsView::heightForRow(TableView *, const IndexPath &indexPath)
{
    return m_rows->heightForRow(indexPath.row);
}

TableViewCell *TrendsView::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    return m_rows->cellForRow(tableView, indexPath.row);
}

void TrendsView::willDisplayCell(TableView *, TableViewCell *, const IndexPath &)
{
    // Cells that come into view are stacked over the bar otherwise.
    if (ExpandView *bar = m_rows->bar())
        bar->raise();
}

void TrendsView::didSelectRow(TableView *, const IndexPath &indexPath)
{
    const auto frame = frameAt(indexPath.row);
    if (!frame)
        return;
    if (m_rows->isPlaying()) {
        clearVoiceMark(true);
        m_rows->stopPlayer();
    }
    opanButtonWithdraw();
    if (auto *d = m_delegate.get())
        d->TrendsTableCellClick(VariantText::text(frame->qdDataModel().QD_ThemeID));
}

void TrendsView::imgHeadClick(QDTableCell *, qint64 index)
{
    const auto frame = frameAt(index);
    if (auto *d = m_delegate.get(); d && frame)
        d->TrendsImgHeadClick(VariantText::text(frame->qdDataModel().QD_UserID),
                              frame->qdDataModel().QD_PostUserName);
}

void TrendsView::imageClick(QDTableCell *, qint64 index)
{
    const auto frame = frameAt(index);
    auto *d = m_delegate.get();
    if (!frame || !d)
        return;
    const QDDataModel &m = frame->qdDataModel();
    if (m.QD_MediaList.isEmpty() || VariantText::isNull(m.QD_MediaList.first()))
        return;
    const QString themeID = VariantText::text(m.QD_ThemeID);
    if (m.QD_MediaType == QLatin1String("1")) {
        if (const QString large = m.firstLargePicture(); !large.isEmpty())
            d->TrendsImageClick({large}, 0, {themeID});
    } else if (m.QD_MediaType == QLatin1String("3")) {
        d->TrendsTableCellClick(themeID);
    }
}

void TrendsView::guangGaoClick(QDTableCell *cell, qint64 advertIndex)
{
    if (auto *d = m_delegate.get(); d && cell)
        d->TrendsGuangGaoClick(cell->qdFrame(), int(advertIndex));
}

void TrendsView::doubleImageClickCell(const QStringList &largePictures, qint64 index)
{
    if (auto *d = m_delegate.get())
        d->TrendsDoubleImageClickCell(largePictures, int(index));
}

void TrendsView::AdvClickWithUrl(const QString &url, const QString &title)
{
    if (auto *d = m_delegate.get())
        d->TrendsAdvClickWithUrl(url, title);
}

void TrendsView::openClick(QDTableCell *cell, qint64 index)
{
    m_rows->openClick(cell, index);
}

void TrendsView::opanButtonWithdraw()
{
    if (m_rows)
        m_rows->withdrawBar();
}

void TrendsView::clickExpandButton(int tag)
{
    const auto frame = frameAt(m_rows->openRow());
    if (!frame)
        return;
    const QString themeID = m_rows->openThemeID();
    if (tag == ExpandView::leftTag) {
        if (frame->qdDataModel().QD_IsPraise == QLatin1String("1"))
            postRequest::dianZanClear(themeID, this, std::nullopt, TagUnlike);
        else
            postRequest::dianZan(themeID, this, std::nullopt, TagLike);
    }
    if (auto *d = m_delegate.get())
        d->OpenButtonClick(themeID, tag, frame);
    opanButtonWithdraw();
}

// ---- Voice ----

void TrendsView::audioClick(QDTableCell *, qint64 index)
{
    m_rows->audioClick(index);
}

void TrendsView::clearVoiceMark(bool redraw)
{
    if (m_rows)
        m_rows->clearVoiceMark(redraw);
}
