/*
 * Draws the chooser as two rings of sectors whose fills come from the mark lists m_cgcolor (eight
 * outer) and m_cgcolor2 (three inner), where "1" marks the highlighted sector. The first paint
 * starts the identity timer, which rotates the inner mark. The first identity tap swaps it for the
 * subject timer, which walks the outer mark. Buttons are laid over the sectors on each resize, the
 * tip and skip button are window overlays placed on show and resize, and openShell stops both
 * timers, removes the overlays and replaces the window's root controller.
 */
#include "Canvas.h"

#include "QVQuartz.h"
#include "SpecialityButton.h"
#include "core/shell/QDTabBarController.h"
#include "core/shell/StatusType.h"
#include "net/session/CacheController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/RepeatingTimer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <QPainter>

#include <cmath>

Canvas::Canvas(QWidget *parent) : QWidget(parent)
{
    // Every outer sector starts unmarked; the inner list marks only sector 0, so the identity
    // highlight begins there.
    for (int i = 0; i < kOuterSectors; ++i)
        m_cgcolor << QStringLiteral("0");
    m_cgcolor2 = {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0")};
    m_timerInside = new RepeatingTimer(this);
    m_timerOut = new RepeatingTimer(this);
    for (int kind = 0; kind < SpecialityButton::kKinds; ++kind)
        m_buttons << new SpecialityButton(kind, this, this);
}

Canvas::~Canvas()
{
    // The tip and the skip button live on the window, not on the chooser.
    delete m_tipLabel.data();
    // QPointer turns null once a part is destroyed, and deleting null does nothing, so parts that
    // are already gone are skipped.
    delete m_skipButton.data();
}

bool Canvas::isIdentityTimerRunning() const
{
    return m_timerInside->isValid();
}

bool Canvas::isSubjectTimerRunning() const
{
    return m_timerOut->isValid();
}

// Identity kinds map 0 to sector 0, 1 to 2 and 2 to 1; any other kind gives -1, and layoutButtons
// calls this only for identity kinds.
int Canvas::innerSectorForIdentity(int speciality)
{
    switch (speciality) {
    case 0:
        return 0;
    case 1:
        return 2;
    case 2:
        return 1;
    default:
        return -1;
    }
}

QColor Canvas::outerFill(int index, const QString &mark)
{
    if (mark == QLatin1String("1"))
        return Style::pink;
    // Unmarked outer sectors 0, 4 and 6 get the darker grey and the other five the lighter one; a
    // marked sector is pink whatever its index.
    return index == 0 || index == 4 || index == 6 ? Style::outerDark : Style::outerGrey;
}

QColor Canvas::innerFill(const QString &mark)
{
    return mark == QLatin1String("1") ? Style::pink : Style::red;
}

// ---- drawing and layout

void Canvas::paintEvent(QPaintEvent *)
{
    // The identity timer starts on the first paint, so the highlight only moves once the chooser
    // is drawn; m_drawn keeps later paints from restarting it.
    if (!m_drawn) {
        m_drawn = true;
        m_timerInside->start(Style::tick, [this] { tickInside(); });
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white));
    // QRect::center rounds down, giving 159 for width 320, so the extra half pixel puts the centre
    // at 159.5, the true middle.
    const QPointF centre = rect().center() + QPointF(0.5, 0.5);
    const qreal step = M_PI / 4;
    // Outer sector i spans i·π/4 to (i+1)·π/4; the inner ring is painted afterwards, so it covers
    // the middle of the outer ring.
    for (int i = 0; i < kOuterSectors; ++i) {
        painter.setBrush(outerFill(i, m_cgcolor.at(i)));
        QVQuartz::drawSectorFromCenter(painter, centre, outerRadius(), step * i, step * (i + 1), true,
                                       Style::outerLine);
    }
    for (int i = 0; i < kInnerSectors; ++i) {
        painter.setBrush(innerFill(m_cgcolor2.at(i)));
        QVQuartz::drawSectorFromCenter(painter, centre, innerRadius(), kInnerAngles[i], kInnerAngles[i + 1],
                                       true, Style::innerLine);
    }
}

void Canvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
    placeWindowParts();
}

void Canvas::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeWindowParts();
}

void Canvas::layoutButtons()
{
    const QPointF centre = rect().center() + QPointF(0.5, 0.5);
    const qreal inner = innerRadius();
    auto place = [centre](SpecialityButton *button, qreal angle, qreal distance, qreal side) {
        const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * distance;
        button->setGeometry(QRectF(at - QPointF(side / 2, side / 2), QSizeF(side, side)).toRect());
    };
    // With width 320 the inner radius is 64 and the outer 128: identity buttons are 44.8 wide at
    // 35.2 from the centre, and subject buttons are 32 wide at 96, midway between the rings.
    for (SpecialityButton *button : m_buttons) {
        const int kind = button->speciality();
        if (SpecialityButton::isIdentity(kind)) {
            const int sector = innerSectorForIdentity(kind);
            const qreal mid = (kInnerAngles[sector] + kInnerAngles[sector + 1]) / 2;
            place(button, mid, inner * Style::identityDistance, inner * Style::identitySide);
        } else {
            // Subject kinds follow the identity kinds, so the kind minus kIdentityKinds is its
            // outer sector, and the button sits at that sector's middle angle.
            const int sector = kind - SpecialityButton::kIdentityKinds;
            const qreal mid = M_PI / 4 * (sector + 0.5);
            place(button, mid, (inner + outerRadius()) / 2, inner * Style::subjectSide);
        }
    }
}

void Canvas::placeWindowParts()
{
    Window *window = qobject_cast<Window *>(this->window());
    // The parts are overlays on the Window, not children of the chooser, so they are created and
    // placed only once the chooser is visible in one.
    if (!window || !isVisible())
        return;
    if (!m_tipLabel) {
        m_tipLabel = new Label(QStringLiteral("请按照实际情况选择身份及专业"));
        QFont font(QStringLiteral("Helvetica"));
        font.setBold(true);
        font.setPixelSize(int(Style::tipFontSize));
        m_tipLabel->setFont(font);
        m_tipLabel->setTextColor(Style::red);
        m_tipLabel->setTextAlignment(Qt::AlignHCenter);
        m_tipLabel->setNumberOfLines(2);
        window->addOverlay(m_tipLabel, false);

        m_skipButton = new Button;
        m_skipButton->setTitle(QStringLiteral("随便看看>>"));
        m_skipButton->setTitleColor(Style::skipGrey);
        m_skipButton->setTitleFont(Fonts::system(Style::skipFontSize));
        connect(m_skipButton, &Button::clicked, this, [this] { skip(); });
        window->addOverlay(m_skipButton, false);
    }
    const QRectF frame = View::frameInWindow(this);
    // They are placed from the chooser's frame in window coordinates: the tip sits 20 in from each
    // side and 40 below the top, and the skip button is centred with its top 75 above the bottom.
    m_tipLabel->setGeometry(
        QRectF(frame.left() + 20, frame.top() + Style::tipTop, frame.width() - 40, Style::tipHeight)
            .toRect());
    m_skipButton->setGeometry(QRectF(frame.center().x() - Style::skipWidth / 2,
                                     frame.bottom() - Style::skipRaise, Style::skipWidth, Style::skipHeight)
                                  .toRect());
}

// ---- timers

void Canvas::tickInside()
{
    // The highlight moves one identity on.
    m_cgcolor2.prepend(m_cgcolor2.takeLast());
    update();
}

void Canvas::tickOut()
{
    // On the first tick the mark goes from -1 through 0 to 1, so outer sector 1, not 0, is
    // highlighted first; later ticks wrap from 7 back to 0.
    if (m_outerMark < 0)
        m_outerMark = 0;
    m_outerMark = (m_outerMark + 1) % kOuterSectors;
    for (int i = 0; i < kOuterSectors; ++i)
        m_cgcolor[i] = i == m_outerMark ? QStringLiteral("1") : QStringLiteral("0");
    update();
}

// ---- taps

void Canvas::specialityTapped(int speciality)
{
    if (SpecialityButton::isIdentity(speciality))
        identityTapped(speciality);
    else
        subjectTapped(speciality);
}

void Canvas::identityTapped(int speciality)
{
    // Only the first identity tap swaps the timers; later taps just move the mark while the
    // subject timer keeps running.
    if (m_identity < 0) {
        m_timerInside->stop();
        m_timerOut->start(Style::tick, [this] { tickOut(); });
    }
    m_identity = speciality;
    const int sector = innerSectorForIdentity(speciality);
    for (int i = 0; i < kInnerSectors; ++i)
        m_cgcolor2[i] = i == sector ? QStringLiteral("1") : QStringLiteral("0");
    update();
}

void Canvas::alert(const QString &title, const QString &message)
{
    (new AlertView(title, message, QStringLiteral("确定")))->show();
}

void Canvas::subjectTapped(int speciality)
{
    // A subject tap before any identity stores nothing and only alerts.
    if (m_identity < 0) {
        alert(QStringLiteral("系统提示"), QStringLiteral("请先选择身份再选择专业(红色扇形区域为身份)!"));
        return;
    }
    // Identity kind 2 is refused here; kind 0 stores status "0" and any other accepted kind stores
    // "1".
    if (m_identity == 2) {
        alert(QStringLiteral("塔墨维提示"), QStringLiteral("请选择老师或学生身份"));
        return;
    }
    // The stored professional is the subject's outer sector, from 0 to 7, the same number
    // layoutButtons uses to place its button.
    CacheController::MySaveUserStatusAndProfessional(
        {{QStringLiteral("status"), m_identity == 0 ? QStringLiteral("0") : QStringLiteral("1")},
         {QStringLiteral("professional"), QString::number(speciality - SpecialityButton::kIdentityKinds)}});
    openShell();
}

void Canvas::skip()
{
    openShell();
}

void Canvas::openShell()
{
    m_timerOut->stop();
    m_timerInside->stop();
    // The tip and the skip button would stay above the shell otherwise.
    if (m_tipLabel)
        View::removeFromSuperview(m_tipLabel);
    if (m_skipButton)
        View::removeFromSuperview(m_skipButton);
    // Without a Window around the chooser, the timers still stop and the overlays are removed, but
    // no shell opens.
    if (Window *window = qobject_cast<Window *>(this->window()))
        window->setRootViewController(StatusType::createWindController());
}
