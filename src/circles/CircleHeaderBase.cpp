/*
 * Builds and lays out the shared circle header from the screen width: a white backing, a tappable
 * picture band, a rounded icon, two count labels, a hidden join or quit button and an icon-font
 * private mark. Subclasses fill it through loadPictures, placeCounts and the button helpers, and
 * hear taps through pictureTapped and buttonTapped. The button's title decides what a tap means,
 * so a join title given to setJoinAndQuitButtonString must read exactly "加入".
 */
#include "CircleHeaderBase.h"

#include "kit/form/RoundImageView.h"
#include "kit/image/CommonHelperMedia.h"
#include "kit/ui/MyTapGesture.h"
#include "kit/ui/Palette.h"
#include "kit/util/StringFrame.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"

#include <QPixmap>
#include <QtMath>

namespace {

const QColor kGrey = Palette::barGrey;
const QColor kPink = Palette::salmon;
const QColor kMark = Palette::textGrey;
constexpr qreal kLabelFont = 14;
constexpr qreal kButtonWidth = 50;
constexpr qreal kButtonHeight = 20;
constexpr qreal kMarkWidth = 30;
constexpr qreal kMarkGap = 40;

QPixmap plain(const QColor &color)
{
    QPixmap pixmap(2, 2);
    pixmap.fill(color);
    return pixmap;
}

} // namespace

CircleHeaderBase::CircleHeaderBase(const QRect &frame, const QColor &background, const QString &placeholder,
                                   QWidget *parent)
    : BoxView(parent), m_placeholder(placeholder)
{
    // Band and strip come from the screen width, not the frame. At W=375 the band is 75 and the
    // strip 30, so the header is at least 105 high, matching heightForWidth.
    m_w = ScreenMetrics::W();
    m_band = m_w / 5;
    m_line = 2 * m_w / 25;
    QRect rect = frame;
    if (rect.height() < m_band + m_line)
        rect.setHeight(qRound(m_band + m_line));
    setGeometry(rect);
    build(background);
}

void CircleHeaderBase::build(const QColor &background)
{
    setBackgroundColor(background);
    auto *back = new BoxView(Qt::white, this);
    back->setGeometry(QRectF(0, 0, m_w, m_band + m_line).toRect());

    m_backImage = new ImageView(m_placeholder, this);
    m_backImage->setGeometry(QRectF(0, 0, m_w, m_band).toRect());
    auto *tap = new MyTapGesture(m_backImage);
    // Taps on the picture band go to the subclass through pictureTapped.
    connect(tap, &GestureRecognizer::triggered, this, [this] { pictureTapped(); });

    m_icon = new RoundImageView(m_placeholder, this);
    // At W=375 the icon spans y 25 to 100, crossing the band's lower edge at 75 into the strip.
    m_icon->setGeometry(QRectF(10, m_line - 5, m_band, m_band).toRect());
    m_icon->setCornerRadius(2);

    const QFont font = Fonts::system(kLabelFont);
    m_themeLabel = new Label(this);
    m_themeLabel->setFont(font);
    m_themeLabel->setTextColor(kGrey);
    // Each count label starts 10 past the previous widget; right() + 1 turns QRect's inclusive
    // right edge into the first pixel after it. The 50 width holds only until placeCounts sizes
    // the label to its text.
    m_themeLabel->setGeometry(QRectF(m_icon->geometry().right() + 1 + 10, m_band, 50, m_line).toRect());
    m_memberLabel = new Label(this);
    m_memberLabel->setFont(font);
    m_memberLabel->setTextColor(kGrey);
    m_memberLabel->setGeometry(
        QRectF(m_themeLabel->geometry().right() + 1 + 10, m_band, 50, m_line).toRect());

    // Centres the 20-high controls in the strip: at W=375, 75 + (30 - 20) / 2 = 80.
    const qreal controlsY = m_band + (m_line - kButtonHeight) / 2;
    m_button = new Button(this);
    m_button->setGeometry(QRectF(m_w - 10 - kButtonWidth, controlsY, kButtonWidth, kButtonHeight).toRect());
    m_button->setTitleFont(font);
    m_button->setTitleColor(kPink);
    m_button->setBackgroundImage(plain(kGrey), Button::Highlighted);
    m_button->setBorder(1, kGrey);
    m_button->setCornerRadius(3);
    m_button->hide();
    // A tap reports join only when the title is exactly "加入"; any other title reports false.
    connect(m_button, &Button::clicked, this,
            [this] { buttonTapped(m_button->title() == QStringLiteral("加入")); });

    m_private = new Label(QStringLiteral("k"), this);
    m_private->setFont(Fonts::icon(12));
    m_private->setTextColor(kMark);
    m_private->setTextAlignment(Qt::AlignCenter);
    // The mark starts 40 from the right edge, the place it keeps while the button is hidden.
    m_private->setGeometry(QRectF(m_w - kMarkGap, controlsY, kMarkWidth, kButtonHeight).toRect());
}

void CircleHeaderBase::loadPictures(const QVariant &backgroundUrl, const QVariant &iconUrl)
{
    // An empty placeholder is passed as no placeholder at all.
    const std::optional<QString> holder =
        m_placeholder.isEmpty() ? std::nullopt : std::optional<QString>(m_placeholder);
    CommonHelperMedia::net_setImageWithStringUrl(backgroundUrl, m_backImage, holder);
    CommonHelperMedia::net_setImageWithStringUrl(iconUrl, m_icon, holder);
}

void CircleHeaderBase::placeCounts(const QString &themes, const QString &members, bool membersShown)
{
    const QFont font = Fonts::system(kLabelFont);
    const QSizeF bound(m_w, m_line);
    QRect theme = m_themeLabel->geometry();
    // The text is measured against the screen width and strip height; only the width is used,
    // rounded up.
    theme.setWidth(qCeil(StringFrame::boundingRectWithSizeOne(themes, bound, font).width()));
    m_themeLabel->setGeometry(theme);
    m_themeLabel->setText(themes);

    // A hidden member count still gets its text, but with zero width.
    const int width =
        membersShown ? qCeil(StringFrame::boundingRectWithSizeOne(members, bound, font).width()) : 0;
    // Placed from the theme label's new right edge, so the member label stays 10 after it.
    m_memberLabel->setGeometry(theme.right() + 1 + 10, m_memberLabel->y(), width, m_memberLabel->height());
    m_memberLabel->setText(members);
}

void CircleHeaderBase::setJoinAndQuitButtonString(const QString &title)
{
    m_button->setTitle(title);
    m_button->show();
    // Keeps the mark 40 left of the button: at W=375 the button sits at x 315, so the mark moves
    // to 275.
    m_private->move(qRound(m_button->x() - kMarkGap), m_private->y());
}

void CircleHeaderBase::hideButtonMarkAtEnd()
{
    m_button->hide();
    // Returns the mark to its starting place, 40 from the right edge.
    m_private->move(qRound(m_w - kMarkGap), m_private->y());
}

void CircleHeaderBase::isShowPrivateIcon(bool show)
{
    m_private->setVisible(show);
}
