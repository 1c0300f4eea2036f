/*
 * Builds the shared look of a message row: a container box that fills the content view, with a
 * round, aspect-filled picture on it. layoutContentView places both again after the base layout
 * runs, and subclasses add their labels into container().
 */
#include "MessageRowCell.h"

#include "kit/form/RoundImageView.h"
#include "platform/ui/BoxView.h"

MessageRowCell::MessageRowCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    m_container = new BoxView(Style::container, contentView());
    m_head = new RoundImageView(Style::picture, m_container);
    m_head->setContentMode(ImageView::ContentMode::AspectFill);
    m_head->setCornerRadius(Style::headRadius);
}

QWidget *MessageRowCell::container() const
{
    return m_container;
}

void MessageRowCell::layoutContentView()
{
    TableViewCell::layoutContentView();
    // With rowHeight 70 and inset 10, the picture is 50 by 50 at (10, 10), which leaves the text
    // column free from textLeft 70.
    const qreal side = Style::rowHeight - 2 * Style::inset;
    m_container->setGeometry(contentView()->rect());
    m_head->setGeometry(QRectF(Style::inset, Style::inset, side, side).toRect());
}
