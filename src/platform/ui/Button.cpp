/*
 * Draws and sizes the layer's button from per-state values kept in four maps keyed by the state
 * flags. lookup resolves a state to a value, falling back through Selected and then Normal, and
 * currentState derives the flags from the enabled, selected and pressed states. paintEvent draws
 * in layers (box, background image, image, title), placing them with the overridable content,
 * image and title rectangle methods. Setters that change the content's size call updateGeometry,
 * so layouts ask sizeHint again.
 */
#include "Button.h"

#include "Fonts.h"
#include "TextMeasure.h"
#include "View.h"

#include <QEvent>
#include <QPainter>

#include <cmath>

Button::Button(QWidget *parent) : QAbstractButton(parent), m_font(Fonts::system(15))
{
    setFocusPolicy(Qt::NoFocus); // a tap on a button does not take the keyboard's text input
    // Titles get a white Normal colour by default, so a title set without any colour still draws
    // in white in every state that has no colour of its own.
    m_titleColors.insert(Normal, Qt::white);
    // The base class's parameterless signals are re-emitted with the button. Press and release
    // repaint because isDown changes the state being shown.
    connect(this, &QAbstractButton::clicked, this, [this] { emit clicked(this); });
    connect(this, &QAbstractButton::pressed, this, [this] {
        update();
        emit touchDown(this);
    });
    connect(this, &QAbstractButton::released, this, [this] { update(); });
}

template <class T> T Button::lookup(const QMap<int, T> &map, States state) const
{
    // The exact flag combination is tried first: Selected|Highlighted is key 5 and is found only
    // if a value was set for that very combination.
    const int key = int(state);
    if (auto it = map.constFind(key); it != map.constEnd())
        return *it;
    // Highlighted while selected falls back to selected before normal.
    if ((state & Selected) && (state & Highlighted)) {
        if (auto it = map.constFind(int(Selected)); it != map.constEnd())
            return *it;
    }
    // QMap::value gives a default-constructed value (an empty string, an invalid colour or a null
    // pixmap) when Normal has none either.
    return map.value(int(Normal));
}

void Button::setTitle(const QString &title, States state)
{
    m_titles.insert(int(state), title);
    updateGeometry();
    update();
}

QString Button::title(States state) const
{
    return lookup(m_titles, state);
}

void Button::setTitleColor(const QColor &color, States state)
{
    m_titleColors.insert(int(state), color);
    update();
}

QColor Button::titleColor(States state) const
{
    return lookup(m_titleColors, state);
}

void Button::setImage(const QPixmap &image, States state)
{
    m_images.insert(int(state), image);
    updateGeometry();
    update();
}

QPixmap Button::image(States state) const
{
    return lookup(m_images, state);
}

void Button::setBackgroundImage(const QPixmap &image, States state)
{
    m_backgroundImages.insert(int(state), image);
    update();
}

QPixmap Button::backgroundImage(States state) const
{
    return lookup(m_backgroundImages, state);
}

Button::States Button::currentState() const
{
    // Disabled replaces every other flag, so a disabled selected button looks up key 2 and then
    // falls straight back to Normal.
    if (!isEnabled())
        return Disabled;
    States state = Normal;
    if (m_selected)
        state |= Selected;
    if (isDown())
        state |= Highlighted;
    return state;
}

void Button::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void Button::setTitleFont(const QFont &font)
{
    m_font = font;
    updateGeometry();
    update();
}

void Button::setTitleNumberOfLines(int lines)
{
    // Negative counts are clamped to 0 before being handed to TextMeasure as the line limit.
    m_titleLines = std::max(0, lines);
    update();
}

void Button::setContentHorizontalAlignment(Qt::Alignment alignment)
{
    // Only the horizontal bits are kept. blockLeft tests left, then right, and centres anything
    // else.
    m_hAlign = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void Button::setContentEdgeInsets(const QMarginsF &insets)
{
    m_contentInsets = insets;
    update();
}

void Button::setTitleEdgeInsets(const QMarginsF &insets)
{
    m_titleInsets = insets;
    update();
}

void Button::setImageEdgeInsets(const QMarginsF &insets)
{
    m_imageInsets = insets;
    update();
}

void Button::setBox(const BoxStyle &box)
{
    m_box = box;
    update();
}

void Button::setBackgroundColor(const QColor &color)
{
    m_box.background = color;
    update();
}

void Button::setCornerRadius(qreal radius)
{
    m_box.cornerRadius = radius;
    update();
}

void Button::setBorder(qreal width, const QColor &color)
{
    m_box.borderWidth = width;
    m_box.borderColor = color;
    update();
}

int Button::tag() const
{
    return View::tag(this);
}

void Button::setTag(int tag)
{
    View::setTag(this, tag);
}

QSizeF Button::titleSize(qreal maxWidth) const
{
    const QString text = currentTitle();
    if (text.isEmpty())
        return QSizeF(0, 0);
    // The width is capped at maxWidth while the height stays unbounded, so the title wraps within
    // the line limit instead of being cut at a height.
    return TextMeasure::size(text, m_font, QSizeF(maxWidth, TextMeasure::unbounded), m_titleLines);
}

QSizeF Button::imageSize() const
{
    const QPixmap pixmap = currentImage();
    // The device-independent size lays out a high-resolution pixmap at its logical size.
    return pixmap.isNull() ? QSizeF(0, 0) : pixmap.deviceIndependentSize();
}

QSize Button::sizeHint() const
{
    const QSizeF title = titleSize(TextMeasure::unbounded);
    const QSizeF image = imageSize();
    // The image and title sit side by side, so their widths add and the taller of the two sets the
    // height: a 20×20 image, a 60×18 title and insets of 4 give 88×28.
    const qreal w = title.width() + image.width() + m_contentInsets.left() + m_contentInsets.right();
    const qreal h =
        std::max(title.height(), image.height()) + m_contentInsets.top() + m_contentInsets.bottom();
    return QSize(int(std::ceil(w)), int(std::ceil(h)));
}

QRectF Button::contentRectForBounds(const QRectF &bounds) const
{
    return bounds.marginsRemoved(m_contentInsets);
}

namespace {
// Left edge of the image-and-title block of width blockWidth inside content.
qreal blockLeft(const QRectF &content, qreal blockWidth, Qt::Alignment align)
{
    if (align & Qt::AlignLeft)
        return content.left();
    if (align & Qt::AlignRight)
        return content.right() - blockWidth;
    // Centred: content 100 wide with a 60-wide block starts 20 in from content's left edge.
    return content.left() + (content.width() - blockWidth) / 2;
}
} // namespace

QRectF Button::imageRectForContentRect(const QRectF &content) const
{
    const QSizeF image = imageSize();
    if (image.isEmpty())
        return {};
    // The title is measured in the width left over after the image, so a long title wraps within
    // the content rather than pushing the block past it. The image is centred vertically.
    const QSizeF title = titleSize(std::max<qreal>(0, content.width() - image.width()));
    const qreal left = blockLeft(content, image.width() + title.width(), m_hAlign);
    const QRectF rect(left, content.top() + (content.height() - image.height()) / 2, image.width(),
                      image.height());
    // Insets are applied after placement, so they shift or shrink the image alone without moving
    // the title.
    return rect.marginsRemoved(m_imageInsets);
}

QRectF Button::titleRectForContentRect(const QRectF &content) const
{
    const QSizeF image = imageSize();
    if (image.isEmpty()) // the title alone spans the content; drawing aligns it
        return content.marginsRemoved(m_titleInsets);
    const qreal available = std::max<qreal>(0, content.width() - image.width());
    const QSizeF title = titleSize(available);
    // The title starts just after the image within the same block, and it takes the content's full
    // height.
    const qreal left = blockLeft(content, image.width() + title.width(), m_hAlign) + image.width();
    return QRectF(left, content.top(), title.width(), content.height()).marginsRemoved(m_titleInsets);
}

void Button::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The state is computed once, so every lookup in this paint agrees even if the pressed state
    // changes meanwhile.
    const States state = currentState();
    m_box.paint(painter, rect());

    const QPixmap background = backgroundImage(state);
    // A one-pixel picture is a plain colour: filled, not scaled up pixel by pixel.
    if (background.width() == 1 && background.height() == 1)
        painter.fillRect(rect(), background.toImage().pixelColor(0, 0));
    else if (!background.isNull())
        painter.drawPixmap(rect(), background);

    const QRectF content = contentRectForBounds(QRectF(rect()));
    const QPixmap pixmap = image(state);
    if (!pixmap.isNull()) {
        // The image dims only when it came by fallback. A state with its own image is drawn
        // exactly as set.
        const bool dim = isDown() && m_adjustImage && !m_images.contains(int(state));
        painter.save();
        if (dim)
            painter.setOpacity(0.5);
        // The whole pixmap is scaled into the image rectangle, smoothed by the render hint set
        // above.
        painter.drawPixmap(imageRectForContentRect(content), pixmap, QRectF(pixmap.rect()));
        painter.restore();
    }

    const QString text = title(state);
    if (!text.isEmpty()) {
        painter.setPen(titleColor(state));
        drawTitle(painter, titleRectForContentRect(content), text);
    }
}

void Button::drawTitle(QPainter &painter, const QRectF &rect, const QString &text)
{
    TextMeasure::draw(painter, rect, text, m_font, m_hAlign, m_titleLines);
}

void Button::changeEvent(QEvent *event)
{
    // Enabling or disabling changes currentState, so the button must repaint.
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}
