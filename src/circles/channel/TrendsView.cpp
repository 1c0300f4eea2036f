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

namespace {

const QString kKey = QStringLiteral("needRefreshEditView");
const QColor kLiked(231, 111, 122);
constexpr qreal kTabBar = 49;
constexpr double kBarSeconds = 0.2;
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

QString firstMediaValue(const QDDataModel &m, const QString &key)
{
    if (m.QD_MediaList.isEmpty() || VariantText::isNull(m.QD_MediaList.first()))
        return QString();
    return VariantText::text(m.QD_MediaList.first().toMap().value(key));
}

} // namespace

TrendsView::TrendsView(const QRect &frame, const QString &viewMark, const std::optional<QString> &clubID,
                       QWidget *parent)
    : QWidget(parent), m_mark(viewMark), m_clubID(clubID), m_frame(frame),
      m_host(QStringLiteral("PageShowNumber"))
{
    setGeometry(frame);
    m_host.setSender([this](const PageRequest &request) { sendPage(request); });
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
    connect(m_table, &ScrollView::didScroll, this, [this](QPointF offset) {
        if (m_bar) {
            m_bar->move(m_bar->x(), qRound(m_openRect.y() - offset.y()));
            m_bar->raise();
        }
    });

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
    m_tip->setVisible(m_frames.empty() && m_host.pageIndex() > 0);
    if (!m_frames.empty())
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
    const QVariantList &rows = m_host.rows();
    if (m_host.pageIndex() <= 1 || rows.size() < qsizetype(m_frames.size()))
        m_frames.clear();
    for (qsizetype i = qsizetype(m_frames.size()); i < rows.size(); ++i) {
        auto frame = std::make_shared<QDFrame>();
        frame->setQdDataModel(QDDataModel::QDDataModelWithDict(rows.at(i).toMap()));
        m_frames.push_back(frame);
    }
    if (m_voiceRow >= int(m_frames.size()))
        m_voiceRow = -1;
    stopPlayer();
    clearVoiceMark(false);
    m_table->reloadData();
    m_tip->setVisible(m_frames.empty());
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
    const auto frame = frameAt(m_openRow);
    if (!frame)
        return;
    QDDataModel &m = frame->qdDataModel();
    const bool liked = VariantText::intValue(m.QD_IsPraise) == 0;
    m.QD_IsPraise = liked ? QStringLiteral("1") : QStringLiteral("0");
    m.QD_PraiseNum = QString::number(VariantText::intValue(m.QD_PraiseNum) + (liked ? 1 : -1));
    if (m_frames.size() < 2)
        m_table->reloadData();
    else
        redrawRow(m_openRow);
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
    if (row < 0 || row >= qint64(m_frames.size()))
        return nullptr;
    return m_frames[size_t(row)];
}

int TrendsView::numberOfRows(TableView *, int)
{
    return int(m_frames.size());
}

qreal TrendsView::heightForRow(TableView *, const IndexPath &indexPath)
{
    const auto frame = frameAt(indexPath.row);
    return frame ? frame->cellHeight() : 0;
}

TableViewCell *TrendsView::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell =
        static_cast<QDTableCell *>(tableView->dequeueReusableCell(QDTableCell::homeCellIdentifier()));
    if (!cell)
        cell = new QDTableCell;
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setQdFrame(frameAt(indexPath.row));
    cell->setQDIndex(indexPath.row);
    cell->setQDDelegate(this);
    return cell;
}

void TrendsView::willDisplayCell(TableView *, TableViewCell *, const IndexPath &)
{
    // Cells that come into view are stacked over the bar otherwise.
    if (m_bar)
        m_bar->raise();
}

void TrendsView::didSelectRow(TableView *, const IndexPath &indexPath)
{
    const auto frame = frameAt(indexPath.row);
    if (!frame)
        return;
    if (m_player && m_player->isPlaying()) {
        clearVoiceMark(true);
        stopPlayer();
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
        const QVariant hd = m.QD_MediaList.first().toMap().value(QStringLiteral("HDImageUrl"));
        if (!VariantText::isNull(hd))
            d->TrendsImageClick({VariantText::text(hd)}, 0, {themeID});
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

void TrendsView::redrawRow(int row)
{
    if (row >= 0 && row < int(m_frames.size()))
        m_table->reloadRows({IndexPath{0, row}});
}

// ---- Action bar ----

void TrendsView::openClick(QDTableCell *cell, qint64 index)
{
    const auto frame = frameAt(index);
    if (!cell || !frame)
        return;
    Button *button = cell->lbl_OpenBtn();
    m_openRow = int(index);
    m_openThemeID = VariantText::text(frame->qdDataModel().QD_ThemeID);
    const bool liked = frame->qdDataModel().QD_IsPraise == QLatin1String("1");
    const QPointF inCell = button->mapTo(cell, QPoint(0, 0));
    m_openRect = QRectF(m_table->rectForRow(IndexPath{0, int(index)}).topLeft() + inCell, button->size());
    // The bar lives among the cells, which sit in view coordinates.
    const QRectF shown = m_openRect.translated(0, -m_table->contentOffset().y());

    const qreal w = ScreenMetrics::W();
    const qreal fullX = w * 2.3 / 20 + 20;
    const qreal fullWidth = w * 14.7 / 20 - 20;
    if (!m_bar) {
        m_bar = new ExpandView(QRectF(fullX, shown.y(), fullWidth, shown.height()).toRect(), 0,
                               m_table->contentLayer());
        m_bar->setBackgroundColor(QColor(0, 0, 0, qRound(255 * 0.65)));
        m_bar->setExpandDelegate(this);
        m_bar->setLeftIcon(QStringLiteral("A"), QStringLiteral("赞"));
        m_bar->setCenterIcon(QStringLiteral("B"), QStringLiteral("评论"));
        m_bar->setRightIcon(QStringLiteral("ÿ"), QStringLiteral("更多"));
        m_bar->resize(0, m_bar->height());
    }
    m_bar->raise();
    m_bar->show();
    const QRect closed = QRectF(shown.x(), shown.y(), 0, shown.height()).toRect();
    if (button->isSelected()) {
        Animations::run(Animations::property(m_bar, "geometry", closed, kBarSeconds));
        button->setSelected(false);
    } else {
        m_bar->setLeftIconColor(liked ? kLiked : QColor(Qt::white));
        m_bar->setGeometry(closed);
        Animations::run(Animations::property(
            m_bar, "geometry", QRectF(fullX, shown.y(), fullWidth, shown.height()).toRect(), kBarSeconds));
        button->setSelected(true);
        if (m_selectedButton && m_selectedButton != button)
            m_selectedButton->setSelected(false);
    }
    m_selectedButton = button;
}

void TrendsView::opanButtonWithdraw()
{
    if (m_bar)
        m_bar->setGeometry(
            QRectF(m_openRect.x(), m_openRect.y() - m_table->contentOffset().y(), 0, m_openRect.height())
                .toRect());
    if (m_selectedButton)
        m_selectedButton->setSelected(false);
}

void TrendsView::clickExpandButton(int tag)
{
    const auto frame = frameAt(m_openRow);
    if (!frame)
        return;
    if (tag == ExpandView::leftTag) {
        if (frame->qdDataModel().QD_IsPraise == QLatin1String("1"))
            postRequest::dianZanClear(m_openThemeID, this, std::nullopt, TagUnlike);
        else
            postRequest::dianZan(m_openThemeID, this, std::nullopt, TagLike);
    }
    if (auto *d = m_delegate.get())
        d->OpenButtonClick(m_openThemeID, tag, frame);
    opanButtonWithdraw();
}

// ---- Voice ----

void TrendsView::audioClick(QDTableCell *, qint64 index)
{
    const auto frame = frameAt(index);
    if (!frame)
        return;
    QList<int> redraw;
    if (m_voiceRow >= 0 && m_voiceRow != index) {
        if (const auto previous = frameAt(m_voiceRow))
            previous->qdDataModel().QD_isAnimation = false;
        redraw << m_voiceRow;
        stopPlayer();
    }
    QDDataModel &m = frame->qdDataModel();
    const QString url = firstMediaValue(m, QStringLiteral("MediaUrl"));
    const QString themeID = VariantText::text(m.QD_ThemeID);
    m.QD_isAnimation = !m.QD_isAnimation;
    redraw << int(index);
    for (int row : redraw)
        redrawRow(row);
    m_voiceRow = int(index);
    playAudioSelect(url, themeID, int(index));
}

void TrendsView::playAudioSelect(const QString &url, const QString &themeID, int row)
{
    if (url.isEmpty() || themeID.isEmpty())
        return;
    MyPathObject::playAudioMediaUrlAsync(url, themeID, this, [this, themeID, row](int ok) {
        // Another row may have been chosen meanwhile; only the latest choice plays.
        const auto frame = frameAt(row);
        if (row != m_voiceRow || !frame || VariantText::text(frame->qdDataModel().QD_ThemeID) != themeID)
            return;
        if (ok != 1) {
            auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("播放出错"), QString(),
                                        {QStringLiteral("确定")});
            alert->show();
            clearVoiceMark(true);
            return;
        }
        if (m_player && m_player->isPlaying()) {
            stopPlayer();
            return;
        }
        if (m_player)
            m_player->deleteLater();
        m_player = new AudioPlayer(MyPathObject::playableClipPath(themeID), this);
        connect(m_player, &AudioPlayer::finishedPlaying, this, [this](bool successfully) {
            if (successfully)
                clearVoiceMark(true);
        });
        m_player->setCurrentTime(0);
        m_player->prepareToPlay();
        m_player->play();
    });
}

void TrendsView::clearVoiceMark(bool redraw)
{
    const auto frame = frameAt(m_voiceRow);
    if (!frame)
        return;
    frame->qdDataModel().QD_isAnimation = false;
    if (redraw)
        redrawRow(m_voiceRow);
}

void TrendsView::stopPlayer()
{
    if (m_player && m_player->isPlaying())
        m_player->stop();
}
