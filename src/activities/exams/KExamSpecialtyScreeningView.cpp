/*
 * Shows the subject choice as a dimmed full-size overlay that holds a white band of buttons.
 * setShowPoint builds the band and its buttons once the widget has its size. A tap on a button
 * runs chooseButton, which repaints the old and the new choice, hides the panel and hands the name
 * to the back-click callback. A press that starts and ends on the dimmed area outside the band
 * goes to the outside-click callback instead.
 */
#include "KExamSpecialtyScreeningView.h"

#include "core/common/CommonHelper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/View.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

KExamSpecialtyScreeningView::KExamSpecialtyScreeningView(const QRect &frame, QWidget *parent)
    : QWidget(parent), m_specialtyArr(specialtyNames())
{
    setGeometry(frame);
    // Highlighting in setShowPoint compares titles with this name, so it must match one of
    // specialtyNames exactly; an empty stored subject falls back to the style's subject.
    m_defaultMajor = CommonHelper::stringWithUserProfesional();
    if (m_defaultMajor.isEmpty())
        m_defaultMajor = Style::fallbackSubject;
}

QStringList KExamSpecialtyScreeningView::specialtyNames()
{
    return {QStringLiteral("美术"), QStringLiteral("音乐"), QStringLiteral("舞蹈"), QStringLiteral("编导"),
            QStringLiteral("播音"), QStringLiteral("表演"), QStringLiteral("空乘"), QStringLiteral("书法")};
}

void KExamSpecialtyScreeningView::setShowPoint(QPointF point)
{
    // Calling this again rebuilds from scratch. Deleting the band deletes its buttons with it, and
    // m_selectButton, a QPointer, turns null unless a rebuilt button matches the stored subject.
    delete m_band;
    m_buttons.clear();
    m_band = new QWidget(this);
    View::setBackgroundColor(m_band, Qt::white);
    m_band->setGeometry(QRectF(point.x(), point.y(), width(), buttonsHeight).toRect());
    const int count = int(m_specialtyArr.size());
    // Clamped so that a zero or negative per-row count cannot divide by zero.
    const int perRow = std::max(1, transversalNumber);
    // With eight names and three a row, rows = ceil(8/3) = 3 and height = (200 - 20*4)/3 = 40. On
    // a 375-wide panel, buttonWidth = (375 - 30*4)/3 = 85.
    const int rows = int(std::ceil(float(count) / float(perRow)));
    const float height = (buttonsHeight - verticalGap * float(rows + 1)) / float(rows);
    const float buttonWidth = (float(width()) - horizontalGap * float(perRow + 1)) / float(perRow);
    for (int index = 0; index < count; ++index) {
        const int column = index % perRow;
        const int row = index / perRow;
        auto *button = new Button(m_band);
        button->setTag(index);
        button->setTitle(m_specialtyArr.at(index));
        button->setTitleFont(Fonts::system(Style::fontSize));
        button->setCornerRadius(Style::cornerRadius);
        // A gap sits before each column and each row. Index 4 is column 1, row 1, so x = 85 + 30*2
        // = 145 and y = 40 + 20*2 = 80.
        button->setGeometry(QRectF(buttonWidth * float(column) + horizontalGap * float(column + 1),
                                   height * float(row) + verticalGap * float(row + 1), buttonWidth, height)
                                .toRect());
        if (m_specialtyArr.at(index) == m_defaultMajor) {
            paintChosen(button);
            m_selectButton = button;
        } else {
            // A button left unchosen at build time uses plainTitle; one deselected later by
            // chooseButton uses leftTitle instead.
            paintPlain(button, Style::plainTitle);
        }
        connect(button, &Button::clicked, this, [this, button] { chooseButton(button); });
        button->show();
        m_buttons << button;
    }
    m_band->show();
}

Button *KExamSpecialtyScreeningView::buttonNamed(const QString &name) const
{
    for (Button *button : m_buttons)
        if (button->title() == name)
            return button;
    return nullptr;
}

void KExamSpecialtyScreeningView::paintChosen(Button *button)
{
    button->setBackgroundColor(Style::chosenGround);
    button->setTitleColor(Qt::white);
}

void KExamSpecialtyScreeningView::paintPlain(Button *button, const QColor &title)
{
    button->setBackgroundColor(Qt::white);
    button->setTitleColor(title);
}

void KExamSpecialtyScreeningView::chooseButton(Button *button)
{
    if (button == m_selectButton)
        return;
    if (m_selectButton)
        paintPlain(m_selectButton, Style::leftTitle);
    paintChosen(button);
    m_selectButton = button;
    m_backString = button->title();
    // The panel may go with the screen the name is reported to: hide first.
    hiddenMySelf(true);
    if (m_backClick)
        m_backClick(m_backString);
}

void KExamSpecialtyScreeningView::hiddenMySelf(bool hidden)
{
    // Raised when shown so it lies above the other children of its parent.
    setVisible(!hidden);
    if (!hidden)
        raise();
}

void KExamSpecialtyScreeningView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The translucent fill covers the whole widget; the white band is a child drawn over it.
    painter.fillRect(rect(), Style::dim);
}

void KExamSpecialtyScreeningView::mousePressEvent(QMouseEvent *event)
{
    // Touches on the band between the buttons end here too, and do nothing.
    m_pressedOutside = !m_band || !m_band->geometry().contains(event->position().toPoint());
    event->accept();
}

void KExamSpecialtyScreeningView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool outside = !m_band || !m_band->geometry().contains(event->position().toPoint());
    // Both ends must be outside the band. A press outside that is dragged onto the band closes
    // nothing, and neither does a press on the band released outside.
    if (m_pressedOutside && outside && m_outsideClick)
        m_outsideClick();
    m_pressedOutside = false;
}
