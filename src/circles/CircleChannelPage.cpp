#include "CircleChannelPage.h"

#include "kit/ui/Palette.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

CircleChannelPage::CircleChannelPage(const QRect &frame, const QString &viewMark, QWidget *parent)
    : QWidget(parent), m_viewMark(viewMark)
{
    setGeometry(frame);
}

ChannelPlaceholderPage::ChannelPlaceholderPage(const QRect &frame, const QString &viewMark, QWidget *parent)
    : CircleChannelPage(frame, viewMark, parent)
{
    View::setBackgroundColor(this, Palette::pageGrey);
    auto *title = new Label(viewMark, this);
    title->setGeometry(0, Style::titleTop, frame.width(), Style::rowHeight);
    title->setTextAlignment(Qt::AlignCenter);
    title->setFont(Fonts::boldSystem(Style::titleFontSize));
    title->setTextColor(Palette::textGrey);
    auto *note = new Label(Style::note, this);
    note->setGeometry(0, Style::titleTop + Style::rowHeight, frame.width(), Style::rowHeight);
    note->setTextAlignment(Qt::AlignCenter);
    note->setFont(Fonts::system(Style::noteFontSize));
    note->setTextColor(Palette::hintGrey);
}
