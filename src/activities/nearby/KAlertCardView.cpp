/*
 * Builds a square name card out of child widgets on a rounded, masked base that sits over two
 * faded strips, fills it from one nearby user record, and loads the head picture in the background
 * to draw a round bordered head and a blurred backdrop from it. Freezing grabs the base into a
 * pixmap and stops the base's updates, so paintEvent draws only that picture; each content change
 * made while frozen thaws and freezes again to take a fresh picture. A tap on the head goes to the
 * delegate with the user's id and name.
 */
#include "KAlertCardView.h"

#include "HeadBlur.h"
#include "NearbyStyle.h"

#include "net/common/CommonHelperNet.h"
#include "net/convert/GradeTable.h"
#include "platform/images/RemoteImageLoader.h"
#include "platform/resources/ImageNamed.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QDate>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {
// Every distance here is in fixed pixels; only the parts derived from the card's width in
// buildCard scale with the card.
struct CardLayout
{
    static constexpr qreal pinLeft = 10, pinTop = 10, pinSide = 15, pinFont = 14;
    static constexpr qreal placeGap = 3, placeFont = 12;
    static constexpr qreal headGap = 15;
    static constexpr qreal nameLeft = 20, nameGap = 15, nameWidth = 150, nameHeight = 20, nameFont = 16;
    static constexpr qreal badgeGap = 10, badgeSide = 15, badgeFont = 12, sexFont = 12;
    static constexpr qreal ageWidth = 25, levelGap = 5, levelWidth = 30;
    static constexpr qreal identityGap = 10, lineHeight = 20, lineFont = 14;
    static constexpr qreal visitGap = 15;
    static constexpr qreal counterSide = 20, counterWidth = 100, counterBottom = 20, counterRowGap = 10;
    static constexpr qreal loveFont = 120;
};

// Every label shares the card's text colour; glyph switches to the icon font for symbol text such
// as the pin, the sex mark and the like mark.
Label *cardLabel(QWidget *parent, const QString &text, qreal size, Qt::Alignment alignment,
                 bool glyph = false)
{
    auto *label = new Label(text, parent);
    label->setFont(glyph ? Fonts::icon(size) : Fonts::system(size));
    label->setTextColor(NearbyStyle::cardText);
    label->setTextAlignment(alignment);
    return label;
}

QWidget *cardStrip(QWidget *parent, const QRect &frame, qreal opacity)
{
    auto *strip = new BoxView(parent);
    strip->setBackgroundColor(Qt::white);
    strip->setCornerRadius(NearbyStyle::cardRadius);
    strip->setGeometry(frame);
    auto *fade = new QGraphicsOpacityEffect(strip);
    fade->setOpacity(opacity);
    strip->setGraphicsEffect(fade);
    return strip;
}
} // namespace

KAlertCardView::KAlertCardView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    setAttribute(Qt::WA_TranslucentBackground);
    buildCard();
}

void KAlertCardView::buildCard()
{
    using L = CardLayout;
    // Everything is laid out from the width alone, taken as the side of a square.
    const int c = width();
    // For c = 300 the first strip sits at (10, 5) and is 280 wide, the second at (20, 10) and 260
    // wide, both c tall, so they show under the base's bottom edge as lips 5 and 10 pixels deep.
    // They are made before the base so they stack beneath it.
    m_bottomView1 = cardStrip(this, QRect(10, 5, c - 20, c), NearbyStyle::backStripOne);
    m_bottomView2 = cardStrip(this, QRect(20, 10, c - 40, c), NearbyStyle::backStripTwo);

    auto *base = new BoxView(this);
    m_base = base;
    base->setBackgroundColor(NearbyStyle::cardBase);
    base->setCornerRadius(NearbyStyle::cardRadius);
    base->setGeometry(0, 0, c, c);
    // The base clips its pictures and labels to its rounded corners.
    QPainterPath corners;
    corners.addRoundedRect(QRectF(0, 0, c, c), NearbyStyle::cardRadius, NearbyStyle::cardRadius);
    // The mask is a polygon taken from the rounded path, so children are cut at the corners
    // without antialiasing; the frozen picture is clipped again, antialiased, in paintEvent.
    base->setMask(QRegion(corners.toFillPolygon().toPolygon()));

    // The backdrop covers the whole card and is made before any label, so it lies beneath all of
    // them.
    m_fuzzyImageView = new ImageView(NearbyStyle::defaultHead, base);
    m_fuzzyImageView->setContentMode(ImageView::ContentMode::AspectFill);
    m_fuzzyImageView->setGeometry(0, 0, c, c);

    auto *pin = cardLabel(base, NearbyStyle::pinGlyph, L::pinFont, Qt::AlignCenter, true);
    pin->setTextColor(NearbyStyle::cardPink);
    pin->setGeometry(L::pinLeft, L::pinTop, L::pinSide, L::pinSide);
    m_locationLabel =
        cardLabel(base, NearbyStyle::unknownPlace, L::placeFont, Qt::AlignLeft | Qt::AlignVCenter);
    const int placeLeft = int(L::pinLeft + L::pinSide + L::placeGap);
    m_locationLabel->setGeometry(placeLeft, L::pinTop, c - placeLeft, L::pinSide);

    // For c = 300: headSide 75, headTop 10 + 15 + 15 = 40, and the head's left edge at (300 - 75)
    // / 2 = 112.
    const int headSide = c / 4;
    const int headTop = int(L::pinTop + L::pinSide + L::headGap);
    m_iconImageView = new ImageView(base);
    m_iconImageView->setGeometry((c - headSide) / 2, headTop, headSide, headSide);
    m_iconImageView->setImage(
        headPicture(ImageNamed::pixmap(NearbyStyle::defaultHead), headSide, NearbyStyle::headBorder));
    auto *headTap = new TapGesture(m_iconImageView);
    connect(headTap, &GestureRecognizer::triggered, this, [this] { iconViewTapClick(); });

    // Continuing c = 300: nameTop = 40 + 75 + 15 = 130. The name runs from x 20 to 170,
    // right-aligned toward the badges, which start at 180: sex 180 to 195, age 195 to 220, level
    // 225 to 255.
    const int nameTop = headTop + headSide + int(L::nameGap);
    m_nameLabel = cardLabel(base, QStringLiteral("未知"), L::nameFont, Qt::AlignRight | Qt::AlignVCenter);
    m_nameLabel->setGeometry(L::nameLeft, nameTop, L::nameWidth, L::nameHeight);
    const int badgeLeft = int(L::nameLeft + L::nameWidth + L::badgeGap);
    auto badge = [&](const QString &text, qreal font, bool glyph, const QColor &ground, int left, int w) {
        Label *label = cardLabel(base, text, font, Qt::AlignCenter, glyph);
        label->setBackgroundColor(ground);
        label->setGeometry(left, nameTop, w, L::badgeSide);
        return label;
    };
    m_sexLabel = badge(sexGlyph(1), L::sexFont, true, NearbyStyle::cardPink, badgeLeft, L::badgeSide);
    m_ageLabel = badge(QStringLiteral("0"), L::badgeFont, false, NearbyStyle::cardPink,
                       badgeLeft + int(L::badgeSide), L::ageWidth);
    m_levelLabel = badge(QStringLiteral("LV %1").arg(1), L::badgeFont, false, NearbyStyle::levelGreen,
                         badgeLeft + int(L::badgeSide + L::ageWidth + L::levelGap), L::levelWidth);

    // For c = 300 the identity line sits at 130 + 15 + 10 = 155 and the visit line at 155 + 20 +
    // 15 = 190.
    const int identityTop = nameTop + int(L::badgeSide + L::identityGap);
    m_identityLabel =
        cardLabel(base,
                  QStringLiteral("%1 | %2 | %3")
                      .arg(QStringLiteral("美术"), QStringLiteral("高二"), QStringLiteral("学生")),
                  L::lineFont, Qt::AlignCenter);
    m_identityLabel->setGeometry(0, identityTop, c, L::lineHeight);
    m_visitCount = cardLabel(base, QStringLiteral("访问数: %1").arg(0), L::lineFont, Qt::AlignCenter);
    m_visitCount->setGeometry(0, identityTop + int(L::lineHeight + L::visitGap), c, L::lineHeight);

    // The counter rows are placed from the bottom up. For c = 300: lowTop = 300 - 40 = 260,
    // highTop = 260 - 30 = 230, rightLeft = 300 - 120 = 180. The left column starts at 20; the top
    // left counter is 160 wide, the other three 100.
    const int lowTop = c - int(L::counterBottom + L::lineHeight);
    const int highTop = lowTop - int(L::counterRowGap + L::lineHeight);
    const int rightLeft = c - int(L::counterSide + L::counterWidth);
    auto counter = [&](const QString &format, int left, int top, int w) {
        Label *label = cardLabel(base, format.arg(0), L::lineFont, Qt::AlignLeft | Qt::AlignVCenter);
        label->setGeometry(left, top, w, L::lineHeight);
        return label;
    };
    m_attentionCountLabel =
        counter(QStringLiteral("关注: %1"), L::counterSide, highTop, rightLeft - int(L::counterSide));
    m_fansCountLabel = counter(QStringLiteral("粉丝: %1"), rightLeft, highTop, L::counterWidth);
    m_dynamicCountLabel = counter(QStringLiteral("动态: %1"), L::counterSide, lowTop, L::counterWidth);
    m_videoCountLabel = counter(QStringLiteral("视频: %1"), rightLeft, lowTop, L::counterWidth);

    // The like glyph covers the whole card and lets the mouse pass through so taps still reach the
    // head beneath it. It is faded by a fixed opacity and starts hidden; setNeighbouringModel
    // shows it only for a user the viewer follows.
    m_loveLabel = cardLabel(base, NearbyStyle::likeText, L::loveFont, Qt::AlignCenter, true);
    m_loveLabel->setTextColor(NearbyStyle::likeGlyph);
    m_loveLabel->setGeometry(0, 0, c, c);
    m_loveLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *loveFade = new QGraphicsOpacityEffect(m_loveLabel);
    loveFade->setOpacity(NearbyStyle::loveOpacity);
    m_loveLabel->setGraphicsEffect(loveFade);
    m_loveLabel->hide();
}

// Draws into a transparent square: the head is scaled to cover it, centred, and clipped to a
// circle (a rounded rectangle with radius side / 2); a null head leaves the circle empty. Clipping
// is then turned off so the white ring, whose stroke is centred half a border inside the edge, is
// not cut. Example: side 75 and border 4 give a ring rectangle of (2, 2, 71, 71) with radius 35.5.
QPixmap KAlertCardView::headPicture(const QPixmap &head, int side, qreal border)
{
    QPixmap picture(side, side);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal radius = side / 2.0;
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, side, side), radius, radius);
    painter.setClipPath(clip);
    if (!head.isNull()) {
        const QPixmap filled =
            head.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        painter.drawPixmap((side - filled.width()) / 2, (side - filled.height()) / 2, filled);
    }
    painter.setClipping(false);
    const qreal inset = border / 2;
    painter.setPen(QPen(Qt::white, border));
    painter.drawRoundedRect(QRectF(inset, inset, side - 2 * inset, side - 2 * inset), radius - inset,
                            radius - inset);
    return picture;
}

void KAlertCardView::setFrozen(bool frozen)
{
    // Asking for the current state returns at once, so the picture is never grabbed again without
    // a change.
    if (frozen == isFrozen())
        return;
    if (frozen) {
        m_face = m_base->grab();
        // The base and everything on it stop painting; the card paints the picture in their place,
        // while touches still reach them.
        m_base->setUpdatesEnabled(false);
    } else {
        // isFrozen reads m_face, so a null face is exactly the thawed state.
        m_face = QPixmap();
        m_base->setUpdatesEnabled(true);
    }
    update();
}

void KAlertCardView::paintEvent(QPaintEvent *)
{
    // Thawed, the card paints nothing of its own; the base and its children paint as usual.
    if (m_face.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath corners;
    // The picture is clipped to the base's rounded rectangle in the card's coordinates, here
    // antialiased, unlike the base's mask.
    corners.addRoundedRect(QRectF(m_base->geometry()), NearbyStyle::cardRadius, NearbyStyle::cardRadius);
    painter.setClipPath(corners);
    painter.drawPixmap(m_base->pos(), m_face);
}

void KAlertCardView::hiddenBackgroundView()
{
    m_bottomView1->hide();
    m_bottomView2->hide();
}

QString KAlertCardView::sexGlyph(int sex)
{
    // Codes 1 and 2 get their own glyphs; 0 and every other code get the third.
    switch (sex) {
    case 1:
        return QStringLiteral("·");
    case 2:
        return QStringLiteral("‡");
    default:
        return QStringLiteral("˙");
    }
}

QString KAlertCardView::identityLine(int userType, int grade, const QString &subjectId)
{
    // An empty grade name drops the grade part. Type 2 ignores the grade, type 3 ignores both
    // grade and subject, and any other type gives empty text. The subject id is trimmed and read
    // as an int, so text that is not a number becomes index 0.
    const QString gradeName = GradeTable::nameOf(grade);
    const QString subject = CommonHelperNet::professionalFromServiceAtIndex(subjectId.trimmed().toInt());
    switch (userType) {
    case 1:
        return gradeName.isEmpty()
                   ? QStringLiteral("%1 | %2").arg(QStringLiteral("学生"), subject)
                   : QStringLiteral("%1 | %2 | %3").arg(QStringLiteral("学生"), gradeName, subject);
    case 2:
        return QStringLiteral("%1 | %2").arg(QStringLiteral("老师"), subject);
    case 3:
        return QStringLiteral("机构");
    default:
        return {};
    }
}

int KAlertCardView::ageWithDateOfBirth(const QString &birthday, const QDate &today)
{
    // Only an exact yyyy-MM-dd parses; any other text, including an empty string, is invalid and
    // gives 0.
    const QDate born = QDate::fromString(birthday, QStringLiteral("yyyy-MM-dd"));
    if (!born.isValid())
        return 0;
    int age = today.year() - born.year();
    // Example: when this year's birthday is still ahead, the age is the year difference less one;
    // on the birthday itself it is the full difference.
    if (today.month() < born.month() || (today.month() == born.month() && today.day() < born.day()))
        --age;
    return age;
}

void KAlertCardView::setNeighbouringModel(const KNeighbouringModel &model)
{
    // The record is stored first because showHead and its loader callback compare against
    // m_model.HeadPhotoUrl.
    m_model = model;
    const int age = model.Birthday.isEmpty() ? 0 : ageWithDateOfBirth(model.Birthday, QDate::currentDate());
    m_locationLabel->setText(model.address);
    m_nameLabel->setText(model.Name);
    m_sexLabel->setText(sexGlyph(model.Sex));
    m_ageLabel->setText(QString::number(age));
    m_levelLabel->setText(QStringLiteral("LV %1").arg(model.Level));
    m_identityLabel->setText(identityLine(model.UserType, model.Grade, model.SubjectID));
    m_visitCount->setText(QStringLiteral("访问数: %1").arg(model.ReadCount));
    m_attentionCountLabel->setText(QStringLiteral("关注: %1").arg(model.AttUserCount));
    m_fansCountLabel->setText(QStringLiteral("粉丝: %1").arg(model.ToAttUserCount));
    m_dynamicCountLabel->setText(QStringLiteral("动态: %1").arg(model.DymCount));
    m_videoCountLabel->setText(QStringLiteral("视频: %1").arg(model.VideoCount));
    m_loveLabel->setVisible(model.IsAttention != 0);
    showHead();
    // A frozen card would keep showing the old picture, so thawing and freezing again grabs the
    // new content.
    if (isFrozen()) {
        setFrozen(false);
        setFrozen(true);
    }
}

void KAlertCardView::showHead()
{
    const QString address = m_model.HeadPhotoUrl;
    // The round picture takes the head view's current width, so it matches whatever side buildCard
    // gave the head.
    const int headSide = m_iconImageView->width();
    m_iconImageView->setImage(
        headPicture(ImageNamed::pixmap(NearbyStyle::defaultHead), headSide, NearbyStyle::headBorder));
    // The previous user's blur is cleared at once, so a card reused for another user never shows
    // the old backdrop while the new head loads; a blur already made for this address and size is
    // shown straight away.
    m_fuzzyImageView->setImage(QPixmap());
    const QPixmap ready = HeadBlur::cached(address, m_fuzzyImageView->size());
    if (!ready.isNull())
        m_fuzzyImageView->setImage(ready);
    // An empty address keeps the default head and leaves the backdrop empty unless a blur was
    // cached under it.
    if (address.isEmpty())
        return;
    QPointer<KAlertCardView> self(this);
    // The callback may run after the card is gone or after it has moved on to another user; the
    // QPointer and the address comparison drop both cases, and a null image keeps the default
    // head.
    RemoteImageLoader::shared().load(QUrl(address), {}, this, [self, address, headSide](const QImage &head) {
        if (!self || self->m_model.HeadPhotoUrl != address || head.isNull())
            return;
        self->m_iconImageView->setImage(
            headPicture(QPixmap::fromImage(head), headSide, NearbyStyle::headBorder));
        // blurred answers from its cache when the same address loads again, so each head is
        // blurred once per size.
        self->m_fuzzyImageView->setImage(HeadBlur::blurred(address, head, self->m_fuzzyImageView->size()));
        // As in setNeighbouringModel, a frozen card is grabbed again so the new head shows.
        if (self->isFrozen()) {
            self->setFrozen(false);
            self->setFrozen(true);
        }
    });
}

void KAlertCardView::iconViewTapClick()
{
    // Without a delegate the tap does nothing.
    if (m_delegate)
        m_delegate->iconViewClickJumpToPersonInfo(m_model.UserID, m_model.Name);
}

QStringList KAlertCardView::counterTexts() const
{
    // The visit line comes first, then the four counters left to right, top row first.
    return {m_visitCount->text(), m_attentionCountLabel->text(), m_fansCountLabel->text(),
            m_dynamicCountLabel->text(), m_videoCountLabel->text()};
}
