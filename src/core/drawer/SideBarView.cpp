/*
 * Builds the drawer panel and serves as data source and delegate for both of its tables, which it
 * tells apart by view tag. The constructor sets the frame, adds a leftward swipe, loads the five
 * menu records and then lays out the header on the skin picture, the scrolling menu table, a
 * separator line and the one-row settings table at the bottom. The swipe, the close glyph, the
 * head and rows in either table all end in uvSubClick, which asks the delegate to hide the drawer.
 * The delegate is held as a plain pointer; while none is set, taps and swipes change nothing.
 */
#include "SideBarView.h"

#include "CeBianLanTableCell.h"
#include "SideBarStyle.h"
#include "core/common/CommonHelper.h"
#include "core/skin/SkinTheme.h"
#include "net/session/WriteHelper.h"
#include "platform/resources/ImageNamed.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// Each table registers the cell class under its own id, and cellForRow dequeues by the same id, so
// these must match the registerCellClass calls.
const QString kMenuCellId = QStringLiteral("CellIdentifier");
const QString kSettingsCellId = QStringLiteral("CellIdentifier1");

// The head picture, clipped to its rounded frame with smooth edges.
class RoundImageView : public ImageView
{
public:
    // The head passes half its side as the radius, so a square head is clipped to a circle.
    RoundImageView(qreal radius, QWidget *parent) : ImageView(parent), m_radius(radius) {}

protected:
    // The pixmap is not drawn directly: a rounded rectangle covering the whole widget is filled
    // with a brush made from the picture, so the picture only shows inside the rounded shape, and
    // antialiasing smooths the curve. Nothing is painted without an image or with an empty target.
    void paintEvent(QPaintEvent *) override
    {
        const QRectF target = imageRect();
        if (!hasImage() || target.isEmpty())
            return;
        const qreal dpr = devicePixelRatioF();
        // A named image is loaded at the target size and pixel ratio; without a name, the image
        // that was set directly is used.
        QPixmap picture =
            imageName().isEmpty() ? image() : ImageNamed::pixmap(imageName(), target.size(), dpr);
        // The size is in device pixels and aspect is ignored: an 80×80 target at ratio 2 becomes
        // 160×160 pixels, and setting the ratio back to 2 makes it paint as 80×80.
        picture =
            picture.scaled((target.size() * dpr).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(dpr);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QBrush brush(picture);
        // The brush pattern starts at the widget origin by default; shifting it lines the
        // picture's corner up with imageRect instead.
        brush.setTransform(QTransform::fromTranslate(target.x(), target.y()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }

private:
    qreal m_radius;
};

// "isNew" is stored as the string "0" or "1"; cellForRow converts it back to an int.
QVariantMap row(const QString &text, const QString &icon)
{
    return {{QStringLiteral("text"), text},
            {QStringLiteral("icon"), icon},
            {QStringLiteral("isNew"), QStringLiteral("0")}};
}

// The frame is rounded to whole pixels by toRect, and the text is always white on the header
// picture.
Label *makeLabel(const QRectF &frame, const QString &text, const QFont &font, QWidget *parent)
{
    auto *label = new Label(text, parent);
    label->setGeometry(frame.toRect());
    label->setFont(font);
    label->setTextColor(Qt::white);
    return label;
}
} // namespace

// The order here is the display order and the row index the delegate receives. showMessageIcon
// edits index 0, so the "动态消息" record must stay first. The icon column holds single glyphs drawn
// by the cell's icon label.
QVariantList SideBarView::menuRows()
{
    return {row(QStringLiteral("动态消息"), QString(QChar(0x2014))),
            row(QStringLiteral("积分商城"), QString(QChar(0x02DA))),
            row(QStringLiteral("积分规则"), QString(QChar(0x00B8))),
            row(QStringLiteral("用户权限"), QString(QChar(0x02DD))),
            row(QStringLiteral("用户邀请"), QString(QChar(0x02DB)))};
}

SideBarView::SideBarView(const QRect &frame, const QString &userType, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    createSwipe();
    // The records are loaded before createView, which sets this object as the tables' data source,
    // so they are present before the menu table can ask for rows.
    m_tableArr = menuRows();
    createView(userType);
}

void SideBarView::createSwipe()
{
    // A leftward swipe anywhere on the drawer closes it, just like the close glyph.
    m_leftRecognizer = new SwipeGesture(this, SwipeGesture::Left);
    connect(m_leftRecognizer, &GestureRecognizer::triggered, this, [this] { uvSubClick(); });
}

// With a height of 600 the header is 186 tall and the menu table runs from 186 to 600. The
// settings table sits at 556 and is 40 tall, so it covers the menu's lower part. The separator is
// at 551, 5 above it.
void SideBarView::createView(const QString &userType)
{
    using S = SideBarStyle;
    const qreal w = width();
    const qreal h = height();
    const qreal headerHeight = h * S::headerFraction;
    createHeader(w, headerHeight, userType);

    // Tag kMenuTableTag is what the data-source methods test; any other tag is treated as the
    // settings table.
    m_menuTableView = new TableView(TableView::Style::Plain, this);
    m_menuTableView->setGeometry(QRectF(0, headerHeight, w, h - headerHeight).toRect());
    View::setTag(m_menuTableView, kMenuTableTag);
    m_menuTableView->setShowsScrollIndicators(false);
    m_menuTableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    View::setBackgroundColor(m_menuTableView, Qt::white);
    m_menuTableView->registerCellClass<CeBianLanTableCell>(kMenuCellId);
    m_menuTableView->setDataSource(this);
    m_menuTableView->setDelegate(this);

    // The settings table is exactly one row high (rowHeight), and scrolling is off, so its single
    // row stays fixed.
    m_tb0 = new TableView(TableView::Style::Plain, this);
    m_tb0->setGeometry(QRectF(0, h - S::settingsBottom, w, S::rowHeight).toRect());
    View::setTag(m_tb0, kSettingsTableTag);
    m_tb0->setSeparatorStyle(TableView::SeparatorStyle::None);
    View::setBackgroundColor(m_tb0, Qt::white);
    m_tb0->setScrollEnabled(false);
    m_tb0->registerCellClass<CeBianLanTableCell>(kSettingsCellId);
    m_tb0->setDataSource(this);
    m_tb0->setDelegate(this);

    m_lblView = new QWidget(this);
    // A half-point line takes one whole pixel here.
    m_lblView->setGeometry(QRectF(S::separatorInset, h - S::separatorBottom, w - 2 * S::separatorInset,
                                  std::max<qreal>(1, S::separatorHeight))
                               .toRect());
    View::setBackgroundColor(m_lblView, S::separator);

    // Stacking order: header, menu, separator, settings.
    m_uvBack->lower();
    // Each raise puts a widget above those raised before it, so the settings table, raised last,
    // ends up over the bottom of the menu table.
    m_uv->raise();
    m_menuTableView->raise();
    m_lblView->raise();
    m_tb0->raise();
}

// The white underlay sits behind the skin picture. With a width of 400, the close glyph occupies
// 360–390 horizontally and 30–60 vertically.
void SideBarView::createHeader(qreal w, qreal headerHeight, const QString &userType)
{
    using S = SideBarStyle;
    const QRectF headerFrame(0, 0, w, headerHeight);
    m_uvBack = new QWidget(this);
    m_uvBack->setGeometry(headerFrame.toRect());
    View::setBackgroundColor(m_uvBack, Qt::white);
    m_uv = new ImageView(SkinTheme::sdbg(), this);
    m_uv->setGeometry(headerFrame.toRect());
    // The close glyph, the head and the sign button sit on the picture: it must take touches.
    View::setUserInteractionEnabled(m_uv, true);

    m_close = new Button(m_uv);
    m_close->setGeometry(QRectF(w - S::closeRightInset, S::closeTop, S::closeSide, S::closeSide).toRect());
    m_close->setTitle(QStringLiteral("N"));
    m_close->setTitleFont(Fonts::icon(S::closeGlyphSize));
    m_close->setTitleColor(Qt::white);
    connect(m_close, &Button::clicked, this, [this] { uvSubClick(); });

    // An empty userType is passed to the helpers as no identity, not as an empty string.
    const std::optional<QString> identity =
        userType.isEmpty() ? std::nullopt : std::optional<QString>(userType);
    // With no name from the helper this is empty, and the label then shows "未登录".
    const QString name = WriteHelper::getUserNameWithCurrentLoginer(identity).value_or(QString());
    const std::optional<QString> headAddress = WriteHelper::getUserHeadImgWithCurrentLoginer(identity);

    // The head is a quarter of the drawer width: with w = 400 it is 100×100 at (10, 60). Radius 50
    // makes it round.
    const qreal side = w / 4;
    const qreal headTop = S::closeTop + S::closeSide;
    m_btnhead = new Button(m_uv);
    m_btnhead->setGeometry(QRectF(S::headLeft, headTop, side, side).toRect());
    m_btnhead->setCornerRadius(side / 2);
    m_uvHead = new RoundImageView(side / 2, m_btnhead);
    m_uvHead->setGeometry(m_btnhead->rect());
    m_uvHead->setContentMode(ImageView::ContentMode::AspectFill);
    // The picture ignores the mouse, so taps land on the button underneath and reach
    // clickselfHead.
    m_uvHead->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The default head is used when there is no address, the address is empty, or the host is
    // unreachable. Otherwise the address is loaded with the default name also passed along.
    if (!headAddress || headAddress->isEmpty() ||
        CommonHelper::hostReachCheck() == CommonHelper::NotReachable)
        m_uvHead->setImageName(QStringLiteral("defaultHead.png"));
    else
        CommonHelper::net_setImageWithStringUrl(*headAddress, m_uvHead, QStringLiteral("defaultHead.png"));
    connect(m_btnhead, &Button::clicked, this, [this] { clickselfHead(); });

    // With w = 400 and side 100, the texts start at x = 120, and the name label is 400 − 40 − 100
    // = 260 wide.
    const qreal x0 = side + S::textGap;
    m_lblUserName =
        makeLabel(QRectF(x0, headTop, w - 40 - side, S::nameHeight),
                  name.isEmpty() ? QStringLiteral("未登录") : name, Fonts::boldSystem(S::nameFontSize), m_uv);
    // The second line is at y = 80. The points label starts 40 + 10 after x0 (at 170) and is 220
    // wide.
    const qreal row2 = headTop + S::nameHeight;
    m_level = makeLabel(QRectF(x0, row2, S::levelWidth, S::smallHeight), QStringLiteral("LV 0"),
                        Fonts::system(S::smallFontSize), m_uv);
    m_level->setTextAlignment(Qt::AlignHCenter);
    m_level->setBackgroundColor(S::levelGreen);
    m_lblJiFen = makeLabel(QRectF(x0 + S::levelWidth + S::pointsGap, row2, w - 80 - side, S::smallHeight),
                           QStringLiteral("积分: 0"), Fonts::system(S::smallFontSize), m_uv);
    // The third line is at y = 95. The day count is 270 wide, and the sign button below it starts
    // at 95 + 20 + 10 = 125.
    const qreal row3 = row2 + S::smallHeight;
    m_lblQianDaoMsg = makeLabel(QRectF(x0, row3, w - x0 - 10, S::dayCountHeight),
                                QStringLiteral("已连续签到0天"), Fonts::system(S::smallFontSize), m_uv);

    m_btnQianDao = new Button(m_uv);
    m_btnQianDao->setGeometry(
        QRectF(x0, row3 + S::dayCountHeight + S::signTopGap, S::signWidth, S::signHeight).toRect());
    m_btnQianDao->setCornerRadius(S::signRadius);
    m_btnQianDao->setBackgroundColor(Qt::white);
    m_btnQianDao->setTitle(QString(QChar(0x0192)) + QStringLiteral(" 签到"));
    m_btnQianDao->setTitleFont(Fonts::icon(S::signFontSize));
    m_btnQianDao->setTitleColor(S::signRed);
}

void SideBarView::showMessageIcon(bool show)
{
    // The flag is kept so messageBl reports the last state set.
    m_messageBl = show;
    QVariantMap first = m_tableArr.value(0).toMap();
    first.insert(QStringLiteral("isNew"), QString::number(show ? 1 : 0));
    m_tableArr.replace(0, first);
    // The whole menu is reloaded, so cellForRow redraws the first row with the new value.
    m_menuTableView->reloadData();
}

void SideBarView::setSidebarOriginX(qreal x)
{
    // x is truncated to an int and y is kept; the move is immediate, not animated. For example,
    // 12.7 moves to 12.
    move(int(x), y());
}

void SideBarView::uvSubClick()
{
    // Without a delegate nothing happens, so the drawer stays open.
    if (m_delegate)
        m_delegate->hiddenSelf();
}

void SideBarView::clickselfHead()
{
    // The delegate is given the head button and hears of the tap before it is asked to close the
    // drawer.
    if (m_delegate)
        m_delegate->clickHead(m_btnhead);
    uvSubClick();
}

int SideBarView::numberOfRows(TableView *tableView, int section)
{
    Q_UNUSED(section);
    // The menu table has one row per record (five from menuRows); the settings table always has
    // one. Sections are not distinguished.
    return View::tag(tableView) == kMenuTableTag ? int(m_tableArr.size()) : 1;
}

TableViewCell *SideBarView::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    const bool menu = View::tag(tableView) == kMenuTableTag;
    // The cast relies on both ids being registered with CeBianLanTableCell in createView.
    auto *cell = static_cast<CeBianLanTableCell *>(
        tableView->dequeueReusableCell(menu ? kMenuCellId : kSettingsCellId));
    // The settings row has fixed glyph and text and never shows the new icon.
    if (!menu) {
        cell->iconLable()->setText(QStringLiteral("l"));
        cell->titleLable()->setText(QStringLiteral("软件设置"));
        cell->isShowNewIcon(false);
        return cell;
    }
    // A row past the end yields an empty map, so the cell would show empty texts and no new icon.
    const QVariantMap record = m_tableArr.value(indexPath.row).toMap();
    cell->iconLable()->setText(record.value(QStringLiteral("icon")).toString());
    cell->titleLable()->setText(record.value(QStringLiteral("text")).toString());
    // "1" shows the icon; "0", a missing key or a non-number all convert to 0 and hide it.
    cell->isShowNewIcon(record.value(QStringLiteral("isNew")).toString().toInt() != 0);
    return cell;
}

qreal SideBarView::heightForRow(TableView *tableView, const IndexPath &indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    // Every row in both tables is 40 tall, the same as the settings table's height, so its one row
    // fills it.
    return SideBarStyle::rowHeight;
}

void SideBarView::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    // The owner acts first; the drawer closes after.
    if (m_delegate) {
        // A menu row reports its index, 0 to 4; any other table is the settings row.
        if (View::tag(tableView) == kMenuTableTag)
            m_delegate->clickIndexCell(indexPath.row);
        else
            m_delegate->clickSheZhi();
    }
    uvSubClick();
}
