#include "ThemeListHost.h"

#include "core/common/CommonHelper.h"
#include "core/shell/DrawerScreens.h"
#include "core/shell/LoginGate.h"
#include "core/shell/ThemeDetailScreens.h"
#include "core/web/SystemMessageWebView.h"
#include "kit/list/NoContentTipsView.h"
#include "kit/share/QDShareView.h"
#include "kit/ui/IconButtonView.h"
#include "kit/voice/MyPathObject.h"
#include "kit/voice/VoiceRecorderBaseVC.h"
#include "net/request/SessionClient.h"
#include "net/session/WriteHelper.h"
#include "platform/media/AudioPlayer.h"
#include "platform/photos/PhotoBrowser.h"
#include "platform/services/AppConfig.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/util/VariantText.h"

#include <QDebug>
#include <QFile>
#include <QLabel>
#include <QPropertyAnimation>
#include <QUrl>

namespace {

const QString kServerError = QStringLiteral("服务器返回数据错误");
const QString kLoadFailed = QStringLiteral("加载失败，请在好网络环境下重试");

QString themeIdOf(const QDDataModel &model)
{
    return VariantText::text(model.QD_ThemeID);
}

QString userIdOf(const QDDataModel &model)
{
    return VariantText::text(model.QD_UserID);
}

QVariantMap firstMedia(const QDDataModel &model)
{
    if (model.QD_MediaList.isEmpty())
        return {};
    return VariantText::normalised(model.QD_MediaList.first()).toMap();
}

bool isWebAddress(const QString &address)
{
    const QUrl url(address);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

ThemeListHost::ThemeListHost(const QRect &frame, ThemeListKind kind, int tableTop, QWidget *parent)
    : QWidget(parent), m_kind(std::move(kind))
{
    setGeometry(frame);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    m_client = new SessionClient(this);
    m_paging = new PagedListHost(QStringLiteral("PageShowNumber"), this);
    m_paging->setPageSize(pageSize);
    m_paging->setSender([this](const PageRequest &request) { sendPage(request); });

    const int w = frame.width();
    const int h = frame.height();
    m_table = new MyTableview(QRect(0, tableTop, w, h - tableTop), TableView::Style::Plain, this);
    m_table->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_table->setDataSource(this);
    m_table->setDelegate(this);
    m_table->setShowsVerticalScrollIndicator(m_kind.scrollIndicator);

    const QRect tipFrame = m_kind.lowTip ? QRect((w - 220) / 2, (h - 40 - 110) / 2 + 40, 220, 110)
                                         : QRect((w - 220) / 2, (h - 49 - 110) / 2, 220, 110);
    m_nocontTips = new NoContentTipsView(tipFrame, this);
    m_nocontTips->tipsLabel()->setText(m_kind.emptyText);
    m_nocontTips->raise();
    // Until page 1 has answered the list holds no rows, and says so.
    m_nocontTips->setVisible(true);
    m_rows = new ThemeRows(m_table, this, this, m_kind.buttons, this);
    connect(m_paging, &PagedListHost::rowsTaken, this,
            [this](int first) { m_rows->rowsArrived(m_paging->rows(), first); });
    m_paging->attach(m_table, m_nocontTips);
    // A failure leaving no rows shows the tip with the list's own text.
    m_paging->setFailureTip();
}

ThemeListHost::~ThemeListHost()
{
    m_rows->stopPlayer();
    if (m_shareview)
        m_shareview->deleteLater();
}

std::optional<QString> ThemeListHost::signedInUser()
{
    const std::optional<QString> id = WriteHelper::getUserIDWithCurrentLoginer();
    if (!id || id->isEmpty())
        return std::nullopt;
    return id;
}

std::shared_ptr<QDFrame> ThemeListHost::frameAt(int row) const
{
    return m_rows->frameAt(row);
}

QDTableCell *ThemeListHost::cellAt(int row) const
{
    for (QDTableCell *cell : m_table->findChildren<QDTableCell *>())
        if (cell->isVisible() && cell->QDIndex() == row && cell->qdFrame() == frameAt(row))
            return cell;
    return nullptr;
}

void ThemeListHost::loadFirstPage()
{
    m_paging->reload();
}

void ThemeListHost::LoadView()
{
    m_paging->reload();
}

void ThemeListHost::sendPage(const PageRequest &request)
{
    opanButtonWithdraw();
    const quint64 ticket = request.ticket;
    QPointer<ThemeListHost> self(this);
    // Only the newest load applies: an older one still under way is stopped.
    m_client->send(
        m_kind.action, pageParam(request.parameters),
        [self, ticket](const ParsedReply &reply) {
            if (self)
                self->pageReplied(ticket, reply);
        },
        [self, ticket](const ParsedReply &) {
            if (self)
                self->m_paging->pageFailed(ticket);
        },
        SendOptions::latest(QStringLiteral("themeList:%1").arg(quintptr(this))));
}

void ThemeListHost::post(const QString &action, const QVariantMap &param,
                         std::function<void(const ParsedReply &)> done)
{
    QPointer<ThemeListHost> self(this);
    m_client->send(
        action, param,
        [self, done](const ParsedReply &reply) {
            if (self && !self->refused(reply))
                done(reply);
        },
        [](const ParsedReply &) {});
}

bool ThemeListHost::refused(const ParsedReply &reply)
{
    if (reply.isSuccess())
        return false;
    if (m_kind.refusalToast)
        CommonHelper::showAlertWithMsg(kServerError, 1);
    return true;
}

void ThemeListHost::pageReplied(quint64 ticket, const ParsedReply &reply)
{
    // The Action and the code only: replies carry other users' data.
    qInfo().noquote() << "theme list" << m_kind.action << "Code" << reply.code();
    if (refused(reply)) {
        m_paging->pageFailed(ticket);
        return;
    }
    const std::optional<QVariantMap> value = reply.valueObject();
    if (!value) {
        CommonHelper::showAlertWithMsg(m_kind.refusalToast ? kServerError : kLoadFailed, 1);
        m_paging->pageFailed(ticket);
        return;
    }
    const QVariant list = value->value(QStringLiteral("ThemeList"));
    // The rows piece lays each entry out once, as the host takes it.
    m_paging->pageArrived(ticket, list.typeId() == QMetaType::QVariantList ? list.toList() : QVariantList());
}

int ThemeListHost::numberOfRows(TableView *, int)
{
    return rowCount();
}

TableViewCell *ThemeListHost::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    return m_rows->cellForRow(tableView, indexPath.row);
}

qreal ThemeListHost::heightForRow(TableView *, const IndexPath &indexPath)
{
    return m_rows->heightForRow(indexPath.row);
}

void ThemeListHost::didSelectRow(TableView *, const IndexPath &indexPath)
{
    if (m_rows->isPlaying()) {
        m_rows->clearVoiceMark(true);
        m_rows->stopPlayer();
    }
    opanButtonWithdraw();
    const auto frame = frameAt(indexPath.row);
    if (frame)
        openDetail(themeIdOf(frame->qdDataModel()), false, m_kind.reloadAfterDetailDelete);
}

bool ThemeListHost::gateSignIn()
{
    if (signedInUser())
        return true;
    if (m_superController)
        LoginGate::presentLogin(m_superController);
    return false;
}

void ThemeListHost::push(ViewController *screen)
{
    if (!screen)
        return;
    NavigationController *nav = m_superController ? m_superController->navigationController() : nullptr;
    if (nav)
        nav->pushViewController(screen, true);
    else
        screen->deleteLater();
}

void ThemeListHost::openDetail(const QString &themeID, bool respons, bool withDeleteCallback)
{
    ThemeDetailOpening opening;
    opening.themeID = themeID;
    opening.isRespons = respons;
    opening.isWenDa = m_kind.detail == ThemeListKind::Detail::Question;
    if (withDeleteCallback) {
        QPointer<ThemeListHost> self(this);
        opening.deleteDataUpdate = [self] {
            if (self)
                self->m_paging->reload();
        };
    }
    const ThemeDetailScreens &screens = ThemeDetailScreens::shared();
    const auto &maker =
        m_kind.detail == ThemeListKind::Detail::Rating ? screens.ratingDetail : screens.themeDetail;
    if (maker)
        push(maker(opening));
}

void ThemeListHost::imgHeadClick(QDTableCell *, qint64 index)
{
    const auto frame = frameAt(int(index));
    if (!frame || !gateSignIn())
        return;
    const auto &maker = DrawerScreens::shared().personalHome;
    if (maker)
        push(maker(userIdOf(frame->qdDataModel()), frame->qdDataModel().QD_PostUserName));
}

void ThemeListHost::imageClick(QDTableCell *, qint64 index)
{
    const auto frame = frameAt(int(index));
    if (!frame)
        return;
    const QDDataModel &model = frame->qdDataModel();
    if (model.QD_MediaList.isEmpty() || VariantText::isNull(model.QD_MediaList.first()))
        return;
    if (model.QD_MediaType == QLatin1String("1")) {
        if (const QString large = model.firstLargePicture(); !large.isEmpty())
            seethebigimg(0, {large});
    } else if (model.QD_MediaType == QLatin1String("3")) {
        openDetail(themeIdOf(model), false, m_kind.reloadAfterDetailDelete);
    }
}

void ThemeListHost::doubleImageClickCell(const QStringList &largePictures, qint64 index)
{
    seethebigimg(int(index), largePictures);
}

void ThemeListHost::seethebigimg(int index, const QStringList &addresses)
{
    if (index < 0 || index >= addresses.size())
        return;
    QList<PhotoBrowserItem> items;
    for (const QString &address : addresses)
        items << PhotoBrowserItem{QStringLiteral("oo"), address, nullptr, QImage()};
    PhotoBrowser::present(m_superController, items, index);
}

void ThemeListHost::audioClick(QDTableCell *, qint64 index)
{
    m_rows->audioClick(index);
}

void ThemeListHost::openClick(QDTableCell *cell, qint64 index)
{
    m_rows->openClick(cell, index);
}

void ThemeListHost::opanButtonWithdraw()
{
    m_rows->withdrawBar();
}

void ThemeListHost::clickExpandButton(int tag)
{
    const int slot = tag - ExpandView::leftTag;
    if (!m_kind.barStaysOpenForSignIn)
        opanButtonWithdraw();
    if (!gateSignIn())
        return;
    opanButtonWithdraw();
    const auto frame = frameAt(m_rows->openRow());
    if (!frame || slot < 0 || slot >= m_kind.buttons.size())
        return;
    const QDDataModel &model = frame->qdDataModel();
    switch (m_kind.buttons.at(slot)) {
    case ThemeListKind::Button::Like:
        like(m_rows->openRow());
        break;
    case ThemeListKind::Button::Comment:
    case ThemeListKind::Button::Answer:
    case ThemeListKind::Button::Rate:
        openDetail(themeIdOf(model), true, false);
        break;
    case ThemeListKind::Button::More:
        m_entity = model;
        showShareView(userIdOf(model) == signedInUser().value_or(QString()));
        break;
    }
}

void ThemeListHost::like(int row)
{
    const auto frame = frameAt(row);
    const auto user = signedInUser();
    if (!frame || !user)
        return;
    const QString themeID = themeIdOf(frame->qdDataModel());
    const bool liked = VariantText::intValue(frame->qdDataModel().QD_IsPraise) != 0;
    post(liked ? QStringLiteral("2007") : QStringLiteral("2006"),
         {{QStringLiteral("ThemeID"), themeID}, {QStringLiteral("UserID"), *user}},
         [this, themeID](const ParsedReply &) { m_rows->likeTaken(themeID); });
}

void ThemeListHost::showShareView(bool mine)
{
    Window *window = Window::keyWindow();
    if (!window)
        return;
    if (!m_shareview) {
        m_shareview = new QDShareView(ScreenMetrics::bounds().toRect(), true, true);
        window->addOverlay(m_shareview);
    } else {
        m_shareview->setHidden(false);
        window->raiseOverlays();
    }
    QPointer<ThemeListHost> self(this);
    m_shareview->setShareCellClick([self](quint64 platform) {
        if (self)
            self->shareClicked(platform);
    });
    m_shareview->setFunctionCellClick([self](int action) {
        if (self)
            self->functionClicked(action);
    });
    if (mine)
        m_shareview->setFunctionImageListArr({QStringLiteral("\u2126")}, {QStringLiteral("删除\n")});
    else
        m_shareview->setFunctionImageListArr({QStringLiteral("\u2030")}, {QStringLiteral("举报\n")});
}

void ThemeListHost::shareClicked(quint64 platform)
{
    if (!m_entity)
        return;
    const QDDataModel &t = *m_entity;
    if (VariantText::intValue(t.QD_MediaType) == 2) {
        const QString clip = VariantText::text(firstMedia(t).value(QStringLiteral("MediaUrl")));
        CommonHelper::shareDefineBySelfWithMusic(m_kind.sharePrefix +
                                                     QStringLiteral("%1 %2").arg(t.QD_Content, clip),
                                                 clip, themeIdOf(t), platform);
        return;
    }
    QStringList pictures;
    for (const QVariant &entry : t.QD_MediaList)
        pictures << VariantText::text(
            VariantText::normalised(entry).toMap().value(QStringLiteral("MediaUrl")));
    CommonHelper::shareDefineBySelfWithContent(
        m_kind.sharePrefix + t.QD_Content, QStringLiteral("分享连接图标.png"), pictures,
        QString::number(VariantText::intValue(t.QD_MediaType)), themeIdOf(t), platform);
}

void ThemeListHost::functionClicked(int action)
{
    if (!m_entity)
        return;
    if (action == 1) {
        if (m_kind.reportSends)
            post(QStringLiteral("2035"), {{QStringLiteral("ThemeID"), themeIdOf(*m_entity)}},
                 [](const ParsedReply &) { CommonHelper::showAlertWithMsg(QStringLiteral("已举报"), 0.5); });
        return;
    }
    if (action != 2)
        return;
    auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("确定删除该主题?"),
                                QStringLiteral("确定"), {QStringLiteral("取消")});
    QPointer<ThemeListHost> self(this);
    connect(alert, &AlertView::clickedButtonAtIndex, this, [self](AlertView *, int index) {
        if (self && index == 0)
            self->deleteEntity();
    });
    alert->show();
}

void ThemeListHost::deleteEntity()
{
    if (!m_entity)
        return;
    const QString themeID = themeIdOf(*m_entity);
    const QString author = userIdOf(*m_entity);
    // The wire names the author, who must be the one signed in.
    const auto user = signedInUser();
    if (themeID.isEmpty() || author.isEmpty() || !user || *user != author)
        return;
    post(QStringLiteral("2017"), {{QStringLiteral("ThemeID"), themeID}, {QStringLiteral("UserID"), author}},
         [this](const ParsedReply &) {
             CommonHelper::showAlertWithMsg(QStringLiteral("已删除"), 0.5);
             m_entity.reset();
             // Page 1 once: a later page fetched again would be appended twice.
             m_paging->reload();
         });
}

void ThemeListHost::guangGaoClick(QDTableCell *cell, qint64 advertIndex)
{
    if (!m_kind.advertsOpen || !cell || !cell->qdFrame())
        return;
    const QVariantList &adverts = cell->qdFrame()->qdDataModel().QD_AdverList;
    if (advertIndex < 0 || advertIndex >= adverts.size())
        return;
    const QVariantMap entry = VariantText::normalised(adverts.at(advertIndex)).toMap();
    if (!gateSignIn())
        return;
    openWebPage(VariantText::text(entry.value(QStringLiteral("Title"))),
                VariantText::text(entry.value(QStringLiteral("AdverUrl"))));
}

void ThemeListHost::AdvClickWithUrl(const QString &url, const QString &title)
{
    if (m_kind.advertsOpen)
        openWebPage(title, url);
}

void ThemeListHost::openWebPage(const QString &title, const QString &url)
{
    // Only web addresses open; a missing or other one falls back to the web pages' own server.
    const QString address = isWebAddress(url) ? url : AppConfig::instance().webBase();
    push(new SystemMessageWebView(title, address));
}
