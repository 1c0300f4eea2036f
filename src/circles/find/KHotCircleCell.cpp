/*
 * Builds and lays out a hot-circle row over a clear cell background. The row holds a white content
 * view one point shorter than the cell, a 60-point head with rounded corners, the name, two grey
 * count labels and a private mark that starts hidden. setHotCircleModel fills everything from a
 * model and then reruns the layout, because the theme label's width depends on its text.
 */
#include "KHotCircleCell.h"

#include "CircleHeadView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/util/VariantText.h"

#include <cmath>

KHotCircleCell::KHotCircleCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setUpUI();
}

void KHotCircleCell::setUpUI()
{
    setSelectionStyle(SelectionStyle::None);
    // The cell itself stays clear: the table's grey shows in the strip below the white content.
    setBackgroundColor(QColor());
    // Without auto-fill the palette's white window colour would not be painted behind the content.
    contentView()->setAutoFillBackground(true);
    QPalette white = contentView()->palette();
    white.setColor(QPalette::Window, Qt::white);
    contentView()->setPalette(white);

    m_icon = new CircleHeadView(contentView());
    m_icon->setCornerRadius(5);
    m_name = new Label(contentView());
    m_name->setFont(Fonts::system(18));
    m_name->setTextColor(Qt::black);
    const auto grey = [this](Label *label) {
        label->setFont(Fonts::system(14));
        label->setTextColor(countGrey);
    };
    m_theme = new Label(contentView());
    grey(m_theme);
    m_member = new Label(contentView());
    grey(m_member);
    // The mark is drawn in the icon font and stays hidden until a model marks the circle private.
    m_private = new Label(QStringLiteral("k"), contentView());
    m_private->setFont(Fonts::icon(12));
    m_private->setTextColor(countGrey);
    m_private->setTextAlignment(Qt::AlignCenter);
    m_private->hide();
}

void KHotCircleCell::layoutContentView()
{
    TableViewCell::layoutContentView();
    const QRect content = contentView()->geometry();
    contentView()->setGeometry(content.x(), content.y(), content.width(), qMax(0, height() - 1));
    const qreal w = width();
    const qreal h = contentView()->height();
    // The head is centred vertically. In an 80-point row the content is 79 high, so y = int((79 -
    // 60) / 2) = 9.
    m_icon->setGeometry(10, int((h - 60) / 2), 60, 60);
    const int left = m_icon->geometry().right() + 1 + 10;
    m_name->setGeometry(left, 15, 200, 20);
    // As wide as its count needs (a three-digit count does not fit 50 points), the member count
    // after it; short of the private mark whatever the count.
    const int themeWidth =
        qBound(50, int(std::ceil(m_theme->intrinsicContentSize().width())), qMax(50, int(w) - 50 - left));
    m_theme->setGeometry(left, int(h - 15 - 20), themeWidth, 20);
    // The member label starts 10 points after the theme label and ends 50 points before the right
    // edge. Its width never goes below zero.
    m_member->setGeometry(m_theme->geometry().right() + 1 + 10, int(h - 15 - 20),
                          qMax(0, int(w) - (m_theme->geometry().right() + 11) - 50), 20);
    m_private->setGeometry(int(w - 10 - 30), int((h - 20) / 2), 30, 20);
}

void KHotCircleCell::setHotCircleModel(const KHotCircleModel &model)
{
    m_model = model;
    m_icon->load(model.HeadPhotoUrl, false);
    m_name->setText(model.ClubName);
    m_theme->setText(QStringLiteral("主题%1").arg(model.ThemeCount));
    m_member->setText(QStringLiteral("成员%1").arg(model.UserCount));
    // An empty IsPrivate hides the mark, and so does one that reads as 0; any other integer shows
    // it.
    m_private->setVisible(!model.IsPrivate.isEmpty() && VariantText::intValue(model.IsPrivate) != 0);
    layoutContentView(); // the theme count's width decides where the member count starts
}
