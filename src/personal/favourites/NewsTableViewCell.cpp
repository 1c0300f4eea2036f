/*
 * Shows one news row. The constructor makes three labels and a rule inside the content view once.
 * setNewsFrame stores a copy of the frame, blanks the labels, applies the frame's geometry and
 * styling, and then sets the texts from the frame's model. Reused cells are therefore fully
 * restyled on each call.
 */
#include "NewsTableViewCell.h"

#include "platform/ui/BoxView.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"

NewsTableViewCell::NewsTableViewCell(const QString &identifier, QWidget *parent)
    : TableViewCell(identifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    QWidget *content = contentView();
    m_title = new Label(content);
    m_publisher = new Label(content);
    m_date = new Label(content);
    m_line = new BoxView(content);
}

void NewsTableViewCell::setNewsFrame(const NewsFrame &frame)
{
    m_frame = frame;
    m_title->setText(QString());
    m_publisher->setText(QString());
    m_date->setText(QString());
    settingNewsFrame();
    settingNewsData();
}

void NewsTableViewCell::settingNewsFrame()
{
    // The title is rounded with toRect. The publisher and date use toAlignedRect, the smallest
    // whole-pixel rectangle that covers the measured text width, so their text is not cut off by
    // rounding down.
    m_title->setGeometry(m_frame.NF_TitleFrame().toRect());
    m_title->setFont(Fonts::boldSystem(Style::titleSize));
    m_title->setTextColor(Style::title);
    m_publisher->setGeometry(m_frame.NF_PublisherNameFrame().toAlignedRect());
    m_publisher->setFont(Fonts::system(Style::smallSize));
    m_publisher->setTextColor(Style::small);
    m_date->setGeometry(m_frame.NF_CreateDateFrame().toAlignedRect());
    m_date->setFont(Fonts::system(Style::smallSize));
    m_date->setTextColor(Style::small);
    // The rule is 1 point tall on the row's last line: for an 80-point row it sits at y 79 and
    // spans the frame's width.
    m_line->setGeometry(QRectF(0, m_frame.cellHeight() - 1, m_frame.width(), 1).toRect());
    m_line->setBackgroundColor(Style::line);
}

void NewsTableViewCell::settingNewsData()
{
    const NewsModel &model = m_frame.newsModel();
    m_title->setText(model.NM_Title);
    m_publisher->setText(model.NM_PublisherName);
    m_date->setText(model.NM_CreateDate);
}
