/*
 * Builds one tile of the identity and subject chooser: an optional picture filling the tile, a
 * bold white caption and a tap recognizer that hands the tile's kind to the Canvas it was given.
 * The kind indexes two fixed tables by position, so kinds without a picture get a centred caption
 * in resizeEvent.
 */
#include "SpecialityButton.h"

#include "Canvas.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QFont>

SpecialityButton::SpecialityButton(int speciality, Canvas *canvas, QWidget *parent)
    : QWidget(parent), m_speciality(speciality), m_canvas(canvas)
{
    const QString picture = pictureForKind(speciality);
    if (!picture.isEmpty()) {
        m_picture = new ImageView(picture, this);
        m_picture->setContentMode(ImageView::ContentMode::AspectFit);
        // The picture and label let mouse presses pass through to the button beneath, where the
        // tap recognizer is attached.
        m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_label = new Label(titleForKind(speciality), this);
    QFont font(QStringLiteral("Helvetica"));
    font.setBold(true);
    font.setPixelSize(int(Style::fontSize));
    m_label->setFont(font);
    m_label->setTextColor(Qt::white);
    m_label->setTextAlignment(Qt::AlignHCenter);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *tap = new TapGesture(this);
    connect(tap, &GestureRecognizer::triggered, this, [this] { clickSpeciality(); });
}

QString SpecialityButton::titleForKind(int speciality)
{
    static const QStringList titles{QStringLiteral("学生"), QStringLiteral("老师"), QStringLiteral("机构"),
                                    QStringLiteral("音乐"), QStringLiteral("美术"), QStringLiteral("空乘"),
                                    QStringLiteral("书法"), QStringLiteral("表演"), QStringLiteral("舞蹈"),
                                    QStringLiteral("编导"), QStringLiteral("播音")};
    // QStringList::value returns an empty string for an index outside 0 to 10, so an unknown kind
    // gets an empty caption instead of a crash.
    return titles.value(speciality);
}

QString SpecialityButton::pictureForKind(int speciality)
{
    static const QStringList pictures{QStringLiteral("学生.png"), QStringLiteral("老师.png"),
                                      QStringLiteral("机构.png")};
    // Only kinds 0, 1 and 2 have a picture; kind 4, for example, returns an empty string and the
    // constructor skips the ImageView.
    return pictures.value(speciality);
}

void SpecialityButton::clickSpeciality()
{
    if (m_canvas)
        m_canvas->specialityTapped(m_speciality);
}

void SpecialityButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_picture) {
        m_picture->setGeometry(rect());
        // The caption is a 15-pixel band along the bottom over the picture; on a 60-high tile it
        // spans y 45 to 60.
        m_label->setGeometry(0, height() - int(Style::labelHeight), width(), int(Style::labelHeight));
    } else {
        // A subject has no picture: its name sits in the middle.
        m_label->setGeometry(rect());
    }
}
