#include "ArtCircleDetailController.h"

#include "ArtBriefIntroductionController.h"

#include "circles/ArtCircleSearchCellModel.h"
#include "core/common/CommonHelper.h"
#include "core/shell/DrawerScreens.h"
#include "core/shell/LoginGate.h"
#include "core/shell/ThemeDetailScreens.h"
#include "kit/list/MyTableview.h"
#include "kit/list/NoContentTipsView.h"
#include "kit/ui/Palette.h"
#include "kit/voice/MyPathObject.h"
#include "net/request/FormRequest.h"
#include "net/request/postRequest.h"
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"
#include "platform/media/AudioPlayer.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/services/UserDefaults.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/util/VariantText.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>

namespace {

const QString kRefreshKey = QStringLiteral("needRefreshEditView");
const QString kFetchFailed = QStringLiteral("获取数据失败，请在良好的网络环境下重试");
const QString kRequestFailed = QStringLiteral("请求失败，请在良好的网络环境下重试");
const QColor kLiked(231, 111, 122);
constexpr double kShortToast = 0.7;
constexpr double kLongToast = 1.0;
constexpr double kBarSeconds = 0.2;

QString orEmpty(const QVariant &v)
{
    return VariantText::isNull(v) ? QString() : VariantText::text(v);
}

QString firstMediaValue(const QDDataModel &m, const QString &key)
{
    if (m.QD_MediaList.isEmpty() || VariantText::isNull(m.QD_MediaList.first()))
        return QString();
    const QVariant v = m.QD_MediaList.first().toMap().value(key);
    return VariantText::isNull(v) ? QString() : VariantText::text(v);
}

} // namespace

ArtCircleDetailController::ArtCircleDetailController(QObject *parent)
    : PublicController(parent), m_host(QStringLiteral("PageShowNumber"))
{
    m_host.setPageSize(pageSize);
    m_host.setSender([this](const PageRequest &request) { sendPage(request); });
    m_host.setPullDownCheck(
        [] { return CommonHelper::hostReachCheckWithAlertMsg() != CommonHelper::NotReachable; });
    connect(&m_host, &PagedListHost::rowsChanged, this, [this] { rowsChanged(); });
}

ArtCircleDetailController::~ArtCircleDetailController()
{
    if (m_pending)
        m_pending->cancel();
}

std::optional<QString> ArtCircleDetailController::userID() const
{
    const auto id = WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0"));
    if (id && !id->isEmpty())
        return id;
    return std::nullopt;
}

// ---- Entry and views

void ArtCircleDetailController::clubModel(const std::shared_ptr<ArtCircleSearchCellModel> &record)
{
    m_acscm = record;
    loadViewIfNeeded();
    showRecord();
}

void ArtCircleDetailController::showRecord()
{
    if (!m_acscm)
        return;
    SetNavStateTitle(m_acscm->circleName.value_or(QString()), Palette::barGrey, Qt::white,
                     QStringLiteral("<"), Palette::salmon, Qt::white, QString(), QColor(), QColor(), false);
    m_header->reloadData(m_acscm);
    if (m_loaded)
        applyMembership(); // a record handed back after the circle arrived keeps the button
    else
        m_header->chageBtnTitle(1, 0);
    m_header->isShowPrivateIcon(m_acscm->circleIsPrivate != 0);
}

void ArtCircleDetailController::applyMembership()
{
    const auto user = userID();
    if (user && m_acscm->circleCreateUser && *m_acscm->circleCreateUser == *user)
        m_acscm->circleUserInClub = ArtCircleSearchCellModel::creatorMark;
    m_header->chageBtnTitle(m_acscm->circleType, m_acscm->circleUserInClub);
}

void ArtCircleDetailController::viewDidLoad()
{
    PublicController::viewDidLoad();
    createViewSetMessage();
}

void ArtCircleDetailController::createViewSetMessage()
{
    const qreal w = ScreenMetrics::W();
    m_header = new ArtCricleDetailHeaderView(QRect(0, 0, qRound(w), 0));
    m_header->setDelegate(this);

    m_table =
        new MyTableview(QRectF(0, 0, w, ScreenMetrics::H() - 64).toRect(), TableView::Style::Plain, view());
    m_table->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->setTableHeaderView(m_header);
    m_table->show();
    connect(m_table, &ScrollView::didScroll, this, [this](QPointF offset) {
        if (m_bar)
            m_bar->move(m_bar->x(), qRound(m_openFrame.y() - offset.y()));
    });

    const int tipY = qRound((view()->height() - 49 - 110) / 2.0);
    m_tip = new NoContentTipsView(QRect(qRound((w - 220) / 2), tipY, 220, 110), view());
    m_tip->tipsLabel()->setText(QStringLiteral("没有主题"));
    m_tip->raise();
    m_host.attach(m_table);
    nocontTipViewHidden();
    m_host.reload();
}

void ArtCircleDetailController::viewDidAppear(bool animated)
{
    PublicController::viewDidAppear(animated);
    if (m_acscm && !m_loaded)
        requestCircle();
}

void ArtCircleDetailController::viewDidDisappear(bool animated)
{
    PublicController::viewDidDisappear(animated);
    // Leaving drops the pending request with its slot, so the header answers again on return.
    dropPending();
    if (m_player && m_player->isPlaying())
        m_player->stop();
}

void ArtCircleDetailController::NavButtonClick(Button *sender)
{
    if (sender && sender->tag() == kLeftTag)
        leave();
}

void ArtCircleDetailController::leave()
{
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void KCircleDetailController::closeVC()
{
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void ArtCircleDetailController::pushScreen(ViewController *screen)
{
    if (!screen)
        return;
    if (NavigationController *nav = navigationController())
        nav->pushViewController(screen, true);
    else
        delete screen;
}

// ---- Requests

void ArtCircleDetailController::track(FormRequest *request)
{
    m_pending = request;
    m_hasPending = request != nullptr;
}

void ArtCircleDetailController::dropPending()
{
    if (m_pending)
        m_pending->cancel();
    m_pending = nullptr;
    m_hasPending = false;
}

FormRequest *ArtCircleDetailController::sendCircleAction(const QString &action, int tag)
{
    QVariantMap param{{QStringLiteral("ClubID"), m_acscm->circleID.value_or(QString())}};
    if (const auto user = userID())
        param.insert(QStringLiteral("UserID"), *user);
    FormRequest *sent = postRequest::postWithDictionaryParams(param, action, this, tag);
    track(sent);
    return sent;
}

void ArtCircleDetailController::requestCircle()
{
    sendCircleAction(QStringLiteral("2063"), TagCircle);
}

void ArtCircleDetailController::sendPage(const PageRequest &request)
{
    QVariantMap param = request.parameters;
    param.insert(QStringLiteral("MsgType"), QStringLiteral("0"));
    const auto me = MyMessageObject::MySelfInfoUserID(std::nullopt);
    if (me && !me->MySelfUserID().isEmpty())
        param.insert(QStringLiteral("UserID"), me->MySelfUserID());
    if (m_acscm && m_acscm->circleID)
        param.insert(QStringLiteral("ClubID"), *m_acscm->circleID);
    FormRequest *sent = postRequest::postWithDictionaryParams(param, QStringLiteral("2003"), this, TagThemes);
    if (sent)
        sent->setProperty("ticket", request.ticket);
    track(sent);
}

void ArtCircleDetailController::requestFinished(FormRequest *request)
{
    if (request == m_pending) {
        m_pending = nullptr;
        m_hasPending = false;
    }
    const ParsedReply &reply = request->reply();
    const int tag = request->tag();
    const quint64 ticket = request->property("ticket").toULongLong();
    if (reply.code() != QLatin1String("10000") || VariantText::isNull(reply.value())) {
        CommonHelper::showAlertWithMsg(kFetchFailed, kShortToast);
        if (tag == TagThemes)
            m_host.pageFailed(ticket);
        endrefresh();
        return;
    }
    switch (tag) {
    case TagCircle: {
        const auto value = reply.valueObject();
        if (!value || value->isEmpty())
            CommonHelper::showAlertWithMsg(kFetchFailed, kShortToast);
        else
            circleArrived(*value);
        break;
    }
    case TagJoin:
        m_header->chageBtnTitle(m_acscm->circleType, 1);
        CommonHelper::showAlertWithMsg(QStringLiteral("您已加入"), kShortToast);
        break;
    case TagQuit:
        m_header->chageBtnTitle(m_acscm->circleType, 0);
        CommonHelper::showAlertWithMsg(QStringLiteral("您已退出"), kShortToast);
        break;
    case TagThemes: {
        const auto value = reply.valueObject();
        if (!value) {
            CommonHelper::showAlertWithMsg(QStringLiteral("服务器返回数据错误"), kLongToast);
            m_host.pageFailed(ticket);
            clearPlayingMark(false);
            m_table->reloadData();
            nocontTipViewHidden();
        } else {
            const QVariant list = value->value(QStringLiteral("ThemeList"));
            m_host.pageArrived(ticket, VariantText::isNull(list) ? QVariantList() : list.toList());
        }
        break;
    }
    default:
        break;
    }
    UserDefaults::standard().setValue(kRefreshKey, QStringLiteral("1"));
    UserDefaults::standard().synchronize();
    endrefresh();
}

void ArtCircleDetailController::requestFailed(FormRequest *request)
{
    if (request == m_pending) {
        m_pending = nullptr;
        m_hasPending = false;
    }
    CommonHelper::showAlertWithMsg(kRequestFailed, kLongToast);
    if (request->tag() == TagThemes)
        m_host.pageFailed(request->property("ticket").toULongLong());
    endrefresh();
    nocontTipViewHidden();
}

void ArtCircleDetailController::circleArrived(const QVariantMap &value)
{
    ArtCircleSearchCellModel &r = *m_acscm;
    r.circleInfo = orEmpty(value.value(QStringLiteral("Info")));
    r.circleUserInClub = VariantText::intValue(value.value(QStringLiteral("UserInClub")));
    r.circleBackGroundImgUrl = orEmpty(value.value(QStringLiteral("BgImageUrl")));
    r.circleCreateUser = orEmpty(value.value(QStringLiteral("CreateUserID")));
    r.circleCreateDate = orEmpty(value.value(QStringLiteral("CreateDate")));
    r.circleThemeNumStr = QStringLiteral("主题") + orEmpty(value.value(QStringLiteral("ThemeCount")));
    r.circleMemberNumStr = QStringLiteral("成员") + orEmpty(value.value(QStringLiteral("UserCount")));
    r.circleState = VariantText::intValue(value.value(QStringLiteral("State")));
    m_header->reloadData(m_acscm);
    applyMembership();
    m_header->isShowPrivateIcon(r.circleIsPrivate != 0);
    m_loaded = true;
}

void ArtCircleDetailController::rowsChanged()
{
    const QVariantList &rows = m_host.rows();
    if (m_host.pageIndex() <= 1 || rows.size() < qsizetype(m_rows.size()))
        m_rows.clear();
    for (qsizetype i = qsizetype(m_rows.size()); i < rows.size(); ++i) {
        auto frame = std::make_shared<QDFrame>();
        frame->setQdDataModel(QDDataModel::QDDataModelWithDict(rows.at(i).toMap()));
        m_rows.push_back(frame);
    }
    if (m_selectIndex >= int(m_rows.size()))
        m_selectIndex = -1;
    clearPlayingMark(false);
    m_table->reloadData();
    nocontTipViewHidden();
}

void ArtCircleDetailController::endrefresh()
{
    CommonHelper::endRefreshMyTable(m_table);
    if (m_player && m_player->isPlaying())
        m_player->stop();
    if (m_selectIndex >= 0) {
        clearPlayingMark(false);
        m_table->reloadData();
    }
}

void ArtCircleDetailController::nocontTipViewHidden()
{
    m_tip->setVisible(m_rows.empty());
}

// ---- Header

void ArtCircleDetailController::headerImageClick()
{
    if (m_hasPending || !m_acscm)
        return;
    auto *intro = new ArtBriefIntroductionController;
    intro->setAcdc(this);
    intro->clubModel(m_acscm);
    pushScreen(intro);
}

void ArtCircleDetailController::joinClick()
{
    if (m_hasPending || !m_acscm)
        return;
    sendCircleAction(QStringLiteral("2070"), TagJoin);
}

void ArtCircleDetailController::exitClick()
{
    if (m_hasPending || !m_acscm)
        return;
    sendCircleAction(QStringLiteral("2073"), TagQuit);
}

// ---- Rows

std::shared_ptr<QDFrame> ArtCircleDetailController::frameAt(qint64 row) const
{
    if (row < 0 || row >= qint64(m_rows.size()))
        return nullptr;
    return m_rows[size_t(row)];
}

int ArtCircleDetailController::numberOfRows(TableView *, int)
{
    return int(m_rows.size());
}

qreal ArtCircleDetailController::heightForRow(TableView *, const IndexPath &indexPath)
{
    const auto frame = frameAt(indexPath.row);
    return frame ? frame->cellHeight() : 0;
}

TableViewCell *ArtCircleDetailController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell =
        static_cast<QDTableCell *>(tableView->dequeueReusableCell(QDTableCell::homeCellIdentifier()));
    if (!cell)
        cell = new QDTableCell;
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setQdFrame(frameAt(indexPath.row));
    cell->setQDIndex(indexPath.row);
    cell->setQDDelegate(this);
    if (m_bar)
        m_bar->raise();
    return cell;
}

void ArtCircleDetailController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    // A part's tap (head, picture, voice) reaches the row on release too; the part answers it.
    if (m_partTapped)
        return;
    const auto frame = frameAt(indexPath.row);
    if (!frame)
        return;
    if (m_player && m_player->isPlaying()) {
        clearPlayingMark(true);
        m_player->stop();
    }
    const auto &maker = ThemeDetailScreens::shared().themeDetail;
    if (!maker)
        return;
    ThemeDetailOpening opening;
    opening.themeID = VariantText::text(frame->qdDataModel().QD_ThemeID);
    pushScreen(maker(opening));
}

void ArtCircleDetailController::imgHeadClick(QDTableCell *, qint64 index)
{
    m_partTapped = true;
    QTimer::singleShot(0, this, [this] { m_partTapped = false; });
    const auto frame = frameAt(index);
    if (!frame)
        return;
    if (!LoginGate::checkIsLogined(QStringLiteral("0"))) {
        LoginGate::presentLogin(this);
        return;
    }
    if (const auto &maker = DrawerScreens::shared().personalHome)
        pushScreen(
            maker(VariantText::text(frame->qdDataModel().QD_UserID), frame->qdDataModel().QD_PostUserName));
}

void ArtCircleDetailController::imageClick(QDTableCell *, qint64 index)
{
    m_partTapped = true;
    QTimer::singleShot(0, this, [this] { m_partTapped = false; });
    const auto frame = frameAt(index);
    if (!frame || frame->qdDataModel().QD_MediaType != QLatin1String("1"))
        return;
    const QString hd = firstMediaValue(frame->qdDataModel(), QStringLiteral("HDImageUrl"));
    if (!hd.isEmpty())
        seethebigimg({hd}, 0);
}

void ArtCircleDetailController::doubleImageClickCell(const QStringList &largePictures, qint64 index)
{
    m_partTapped = true;
    QTimer::singleShot(0, this, [this] { m_partTapped = false; });
    seethebigimg(largePictures, int(index));
}

void ArtCircleDetailController::seethebigimg(const QStringList &urls, int index)
{
    QList<PhotoBrowserItem> items;
    for (const QString &url : urls)
        items.append(PhotoBrowserItem{QStringLiteral("oo"), url, nullptr, QImage()});
    PhotoBrowser::present(this, items, index);
}

// Adverts in a circle's rows open nothing here.
void ArtCircleDetailController::guangGaoClick(QDTableCell *, qint64)
{
    m_partTapped = true;
    QTimer::singleShot(0, this, [this] { m_partTapped = false; });
}

void ArtCircleDetailController::AdvClickWithUrl(const QString &, const QString &)
{
    m_partTapped = true;
    QTimer::singleShot(0, this, [this] { m_partTapped = false; });
}

void ArtCircleDetailController::redrawRow(int row)
{
    if (row >= 0 && row < int(m_rows.size()))
        m_table->reloadRows({IndexPath{0, row}});
}

// ---- Voice

void ArtCircleDetailController::audioClick(QDTableCell *, qint64 index)
{
    m_partTapped = true;
    QTimer::singleShot(0, this, [this] { m_partTapped = false; });
    const auto frame = frameAt(index);
    if (!frame)
        return;
    QList<int> redraw;
    if (m_selectIndex >= 0 && m_selectIndex != index) {
        if (const auto previous = frameAt(m_selectIndex))
            previous->qdDataModel().QD_isAnimation = false;
        redraw << m_selectIndex;
        if (m_player && m_player->isPlaying())
            m_player->stop();
    }
    QDDataModel &m = frame->qdDataModel();
    m.QD_isAnimation = !m.QD_isAnimation;
    redraw << int(index);
    for (int row : redraw)
        redrawRow(row);
    m_selectIndex = int(index);
    playAudioSelect(firstMediaValue(m, QStringLiteral("MediaUrl")), VariantText::text(m.QD_ThemeID),
                    int(index));
}

void ArtCircleDetailController::playAudioSelect(const QString &url, const QString &themeID, int row)
{
    if (url.isEmpty() || themeID.isEmpty())
        return;
    MyPathObject::playAudioMediaUrlAsync(url, themeID, this, [this, themeID, row](int ok) {
        // Only the latest choice plays.
        const auto frame = frameAt(row);
        if (row != m_selectIndex || !frame || VariantText::text(frame->qdDataModel().QD_ThemeID) != themeID)
            return;
        if (ok != 1) {
            (new AlertView(QStringLiteral("提示"), QStringLiteral("播放出错"), QString(),
                           {QStringLiteral("确定")}))
                ->show();
            clearPlayingMark(true);
            return;
        }
        if (m_player && m_player->isPlaying()) {
            m_player->stop();
            return;
        }
        if (m_player)
            m_player->deleteLater();
        m_player = new AudioPlayer(MyPathObject::playableClipPath(themeID), this);
        connect(m_player, &AudioPlayer::finishedPlaying, this, [this](bool successfully) {
            if (successfully)
                clearPlayingMark(true);
        });
        m_player->setCurrentTime(0);
        m_player->prepareToPlay();
        m_player->play();
    });
}

void ArtCircleDetailController::clearPlayingMark(bool redraw)
{
    const auto frame = frameAt(m_selectIndex);
    if (!frame)
        return;
    frame->qdDataModel().QD_isAnimation = false;
    if (redraw)
        redrawRow(m_selectIndex);
}

// ---- Action bar (its buttons do nothing on this page)

void ArtCircleDetailController::openClick(QDTableCell *cell, qint64 index)
{
    const auto frame = frameAt(index);
    if (!cell || !frame)
        return;
    Button *button = cell->lbl_OpenBtn();
    m_openCellTag = int(index);
    m_openThemeID = VariantText::text(frame->qdDataModel().QD_ThemeID);
    const bool liked = frame->qdDataModel().QD_IsPraise == QLatin1String("1");
    m_openFrame = QRectF(m_table->rectForRow(IndexPath{0, int(index)}).topLeft() +
                             QPointF(button->mapTo(cell, QPoint(0, 0))),
                         button->size());
    const QRectF shown = m_openFrame.translated(0, -m_table->contentOffset().y());
    const qreal w = ScreenMetrics::W();
    const QRect open = QRectF(w * 2.3 / 20 + 20, shown.y(), w * 14.7 / 20 - 20, shown.height()).toRect();
    const QRect closed = QRectF(shown.x(), shown.y(), 0, shown.height()).toRect();
    if (!m_bar) {
        m_bar = new ExpandView(open, 2, m_table->contentLayer());
        m_bar->setBackgroundColor(QColor(0, 0, 0, qRound(255 * 0.65)));
        m_bar->setExpandDelegate(this);
        m_bar->setLeftIcon(QStringLiteral("B"), QStringLiteral("解答"));
        m_bar->setCenterIcon(QStringLiteral("ÿ"), QStringLiteral("更多"));
    }
    m_bar->raise();
    m_bar->show();
    if (button->isSelected()) {
        Animations::run(Animations::property(m_bar, "geometry", closed, kBarSeconds));
        button->setSelected(false);
    } else {
        m_bar->setLeftIconColor(liked ? kLiked : QColor(Qt::white));
        m_bar->setGeometry(closed);
        Animations::run(Animations::property(m_bar, "geometry", open, kBarSeconds));
        button->setSelected(true);
        if (m_selectBtn && m_selectBtn != button)
            m_selectBtn->setSelected(false);
    }
    m_selectBtn = button;
}

void ArtCircleDetailController::clickExpandButton(int) {}
