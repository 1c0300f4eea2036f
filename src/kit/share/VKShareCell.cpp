/*
 * Lays out the content of one cell of the delegate share panel from the model's cell width. It
 * shows a white rounded square holding either a picture or an icon-font glyph, with a two-line
 * title below. The title font comes from ShareTitleFit over the titles of both rows, so every cell
 * uses the same size.
 */
#include "VKShareCell.h"

#include "ShareTitleFit.h"
#include "VKShareModel.h"
#include "kit/ui/Palette.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {
constexpr qreal cellTitleSize = 12;

bool isCollected(const QString &title)
{
    // The comparison is exact, trailing line feed included, so a title without the "\n" keeps its
    // own glyph.
    return title == QStringLiteral("已收藏\n") || title == QStringLiteral("取消收藏\n");
}
} // namespace

VKShareCell::VKShareCell(QWidget *parent)
    : QWidget(parent), m_view(new QWidget(this)), m_lbl(new Label(m_view)), m_img(new Button(m_view)),
      m_iv(new ImageView(m_img))
{
    // The whole cell answers a tap, the square included.
    m_img->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VKShareCell::modelRefresh(const VKShareModel &model, const QString &title, const QString &image,
                               bool isIcon, const QRect &frame)
{
    setGeometry(frame);
    m_view->setGeometry(QRect(QPoint(0, 0), frame.size()));
    // Worked example with cellWidth 88.75: f = 68.75, the square sits at (5, 20), and the title
    // spans y = 98.75 to 128.75. That is exactly the cell height cellWidth + 40, since f + 60 =
    // cellWidth + 40.
    const float f = model.cellWidth - 20;

    m_img->setGeometry(QRectF(5, 20, f, f).toRect());
    m_img->setBackgroundColor(Qt::white);
    m_img->setCornerRadius(5);
    if (isIcon) {
        m_img->setTitle(isCollected(title) ? QStringLiteral("[") : image);
        // The glyph size scales with the square, at three fifths of its side.
        m_img->setTitleFont(Fonts::icon(3 * f / 5));
        m_img->setTitleColor(Palette::barGrey);
        // Hiding m_iv matters because a cell can switch between picture and glyph.
        m_iv->hide();
    } else {
        m_iv->setImageName(image);
        // The picture is 3f/5 wide with f/5 on each side, which centres it in the square.
        m_iv->setGeometry(QRectF(f / 5, f / 5, 3 * f / 5, 3 * f / 5).toRect());
        m_iv->show();
    }

    m_lbl->setGeometry(QRectF(5, f + 30, f, 30).toRect());
    m_lbl->setNumberOfLines(2);
    m_lbl->setText(title);
    m_lbl->setTextAlignment(Qt::AlignHCenter);
    m_lbl->setTextColor(model.titleColor);
    // One size for every title of the panel, so the titles side by side are alike.
    m_lbl->setFont(ShareTitleFit::font(model.arrShareTitles.value_or(QStringList()) +
                                           model.arrVKTitles.value_or(QStringList()),
                                       f, cellTitleSize));
}

QPixmap VKShareCell::imageWithColor(const QColor &color)
{
    // A 1×1 pixmap filled with the colour.
    QPixmap pixel(1, 1);
    pixel.fill(color);
    return pixel;
}
