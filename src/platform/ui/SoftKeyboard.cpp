#include "SoftKeyboard.h"

#include "Fonts.h"
#include "ScreenMetrics.h"
#include "platform/services/NotificationCenter.h"
#include "platform/web/WebView.h"
#include "scroll/ScrollView.h"

#include <QApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
// A widget showing a web page whose focused element takes text. The engine answers for the
// element, a password field too (for which the widget itself turns the input method off). Qt's
// own text fields are not pages: they say for themselves.
bool isPageInput(const QWidget *widget)
{
    if (!widget || qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget) ||
        qobject_cast<const QTextEdit *>(widget))
        return false;
    return widget->inputMethodQuery(Qt::ImEnabled).toBool();
}
} // namespace

SoftKeyboard::SoftKeyboard(QWidget *window) : QWidget(window)
{
    // Keys never take the focus from the input they type into.
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, &SoftKeyboard::onFocusChanged);
    // A web page moves its editing between its fields and the rest of the page inside one
    // widget, which keeps the focus: the engine tells the input method (an update that includes
    // the cursor), and the keyboard asks the focused widget again.
    connect(QGuiApplication::inputMethod(), &QInputMethod::cursorRectangleChanged, this,
            &SoftKeyboard::onInputMethodUpdate);
    // When a tap on the page's text ends the editing, the engine turns its input off without a
    // word to the input method: while a page's field has the keyboard, the page is asked again.
    m_pageEditingWatch.setInterval(100);
    connect(&m_pageEditingWatch, &QTimer::timeout, this, [this] {
        if (m_shown && m_input && !isPageInput(m_input))
            inputUnfocused();
    });
}

bool SoftKeyboard::isTextInput(const QWidget *widget)
{
    if (!widget)
        return false;
    if (auto *line = qobject_cast<const QLineEdit *>(widget))
        return !line->isReadOnly();
    if (auto *plain = qobject_cast<const QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    if (auto *rich = qobject_cast<const QTextEdit *>(widget))
        return !rich->isReadOnly();
    return isPageInput(widget);
}

QRectF SoftKeyboard::shownFrame() const
{
    const QWidget *w = parentWidget();
    const qreal width = w ? w->width() : ScreenMetrics::W();
    const qreal height = w ? w->height() : ScreenMetrics::H();
    return QRectF(0, height - ScreenMetrics::keyboardHeight, width, ScreenMetrics::keyboardHeight);
}

QRectF SoftKeyboard::hiddenFrame() const
{
    return shownFrame().translated(0, ScreenMetrics::keyboardHeight);
}

void SoftKeyboard::onFocusChanged(QWidget *, QWidget *now)
{
    if (now && now->window() == parentWidget() && isTextInput(now))
        inputFocused(now);
    else if (m_shown)
        inputUnfocused();
}

void SoftKeyboard::watchInput(QWidget *input)
{
    if (m_input == input)
        return;
    if (m_input)
        m_input->removeEventFilter(this);
    m_input = input;
    if (input)
        input->installEventFilter(this);
}

void SoftKeyboard::onInputMethodUpdate()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != parentWidget())
        return;
    if (focus != m_input || !m_shown) {
        // Qt's own fields come through the focus change.
        if (isPageInput(focus))
            inputFocused(focus);
        return;
    }
    if (isPageInput(focus)) {
        // Another field of the page, or typing into one scrolled away.
        if (!m_revealAfterLift)
            revealInputLater();
    } else if (!isTextInput(focus)) {
        inputUnfocused(); // the page's editing ended
    }
}

void SoftKeyboard::inputFocused(QWidget *input)
{
    // Moving from one input to another announces will-show again, with the same frame.
    const QRectF begin = m_shown ? shownFrame() : hiddenFrame();
    if (!m_shown || input != m_input) {
        m_page = Page::Letters;
        m_shifted = false;
    }
    watchInput(input);
    m_shown = true;
    m_pressedKey.clear();
    post(QStringLiteral("UIKeyboardWillChangeFrameNotification"), begin, shownFrame());
    post(QStringLiteral("UIKeyboardWillShowNotification"), begin, shownFrame());
    emit willShow(shownFrame(), duration);
    setGeometry(shownFrame().toRect());
    show();
    raise();
    update(); // the new input may want the other layout
    // A field focused by a press scrolls once the finger lifts: scrolled under the finger, the
    // lift would land on whatever came there. Either way after the screen's own answer to the
    // focus, which may already have moved the field into view.
    if (QGuiApplication::mouseButtons() == Qt::NoButton) {
        revealInputLater();
    } else if (!m_revealAfterLift) {
        m_revealAfterLift = true;
        qApp->installEventFilter(this);
    }
    if (isPageInput(input))
        m_pageEditingWatch.start();
    else
        m_pageEditingWatch.stop();
    post(QStringLiteral("UIKeyboardDidShowNotification"), begin, shownFrame());
    emit didShow(shownFrame());
}

void SoftKeyboard::inputUnfocused()
{
    if (!m_shown)
        return;
    m_shown = false;
    watchInput(nullptr);
    m_pageEditingWatch.stop();
    m_pressedKey.clear();
    post(QStringLiteral("UIKeyboardWillChangeFrameNotification"), shownFrame(), hiddenFrame());
    post(QStringLiteral("UIKeyboardWillHideNotification"), shownFrame(), hiddenFrame());
    emit willHide(hiddenFrame(), duration);
    hide();
    if (m_revealAfterLift) {
        m_revealAfterLift = false;
        qApp->removeEventFilter(this);
    }
    revealInput(nullptr);
    post(QStringLiteral("UIKeyboardDidHideNotification"), shownFrame(), hiddenFrame());
    emit didHide(hiddenFrame());
}

namespace {
// Scroll views and web views make room under their content for the keyboard.
void setSoftKeyboardOverlap(QWidget *roomMaker, qreal overlap)
{
    if (auto *scroll = qobject_cast<ScrollView *>(roomMaker))
        scroll->setKeyboardOverlap(overlap);
    else if (auto *page = qobject_cast<WebView *>(roomMaker))
        page->setKeyboardOverlap(overlap);
}
} // namespace

void SoftKeyboard::revealInput(QWidget *input)
{
    QWidget *roomMaker = nullptr;
    for (QWidget *w = input ? input->parentWidget() : nullptr; w && !roomMaker; w = w->parentWidget()) {
        if (auto *candidate = qobject_cast<ScrollView *>(w); candidate && candidate->isScrollEnabled())
            roomMaker = candidate;
        else if (qobject_cast<WebView *>(w))
            roomMaker = w;
    }
    if (m_roomMaker && m_roomMaker != roomMaker) {
        // Given back on the next turn of the loop, not while the focus leaves a screen that is
        // being taken down (a view gone by then is skipped).
        QWidget *old = m_roomMaker;
        QTimer::singleShot(0, old, [old] { setSoftKeyboardOverlap(old, 0); });
        m_roomMaker = nullptr;
    }
    QWidget *window = parentWidget();
    if (!roomMaker || !window || !roomMaker->isVisible())
        return;
    const QRect inWindow(roomMaker->mapTo(window, QPoint(0, 0)), roomMaker->size());
    const qreal overlap =
        std::clamp<qreal>(inWindow.bottom() + 1 - shownFrame().top(), 0, roomMaker->height());
    if (overlap <= 0)
        return;
    if (auto *page = qobject_cast<WebView *>(roomMaker)) {
        // As a phone's web view: the page is laid out above the keyboard and scrolls its focused
        // field into what stays visible.
        m_roomMaker = page;
        page->setKeyboardOverlap(overlap);
        return;
    }
    auto *scroll = static_cast<ScrollView *>(roomMaker);
    // A screen that moved its form for the keyboard itself is left as it arranged it: a scroll
    // view that gained range under a form moved past its end would pull the form back on the
    // next touch.
    const QRectF inputInWindow(input->mapTo(window, QPoint(0, 0)), input->size());
    if (!inputInWindow.intersects(shownFrame()))
        return;
    m_roomMaker = scroll;
    scroll->setKeyboardOverlap(overlap);
    const QRectF inBounds(input->mapTo(scroll, QPoint(0, 0)), input->size());
    scroll->scrollRectToVisible(inBounds.translated(scroll->contentOffset()), true);
}

void SoftKeyboard::revealInputLater()
{
    QTimer::singleShot(0, this, [this] {
        if (m_shown && m_input)
            revealInput(m_input);
    });
}

bool SoftKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    // The application-wide filter sees every object's events, some sent while the object is being
    // destroyed: the event's type decides first, and the watched object is only ever compared.
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (m_revealAfterLift) {
            m_revealAfterLift = false;
            qApp->removeEventFilter(this);
            // After the lift has reached its widget.
            revealInputLater();
        }
        break;
    case QEvent::Hide:
        // The keyboard belongs to the input's screen. Left alone, Qt keeps the focus on a hidden
        // input that has no focusable neighbour, or hands it to the next field of the window, and
        // the keyboard would stay up over whatever comes next. A window put away by the system
        // (hidden spontaneously) keeps its editing.
        if (m_input && watched == m_input.data() && !event->spontaneous())
            dismiss();
        break;
    default:
        break;
    }
    return false;
}

void SoftKeyboard::dismiss()
{
    if (m_input)
        m_input->clearFocus();
    if (m_shown)
        inputUnfocused();
}

void SoftKeyboard::post(const QString &name, const QRectF &begin, const QRectF &end)
{
    NotificationCenter::defaultCenter().post(name, QVariant(),
                                             {{QStringLiteral("frame"), end},
                                              {QStringLiteral("beginFrame"), begin},
                                              {QStringLiteral("duration"), duration}});
}

SoftKeyboard::Layout SoftKeyboard::layout() const
{
    return layoutFor(m_input);
}

SoftKeyboard::Layout SoftKeyboard::layoutFor(const QWidget *input)
{
    if (!input)
        return Layout::Letters;
    // Asked as the input method asks: a web page answers for its focused field.
    const auto hints = Qt::InputMethodHints(input->inputMethodQuery(Qt::ImHints).toInt());
    if (hints & Qt::ImhFormattedNumbersOnly)
        return Layout::DecimalPad;
    if (hints & (Qt::ImhDigitsOnly | Qt::ImhDialableCharactersOnly))
        return Layout::NumberPad;
    return Layout::Letters;
}

QList<SoftKeyboard::Key> SoftKeyboard::keys() const
{
    switch (layout()) {
    case Layout::NumberPad:
        return padKeys(false);
    case Layout::DecimalPad:
        return padKeys(true);
    case Layout::Letters:
        break;
    }
    return letterKeys();
}

const SoftKeyboard::Key *SoftKeyboard::keyAt(const QList<Key> &keys, QPointF pos) const
{
    // A finger in the narrow gap between keys types the nearest one, as a phone's keyboard does;
    // an empty stretch of the board (the pad's free corner) types nothing.
    const Key *nearest = nullptr;
    qreal best = Style::gap;
    for (const Key &key : keys) {
        if (key.rect.contains(pos))
            return &key;
        const qreal dx = std::max({key.rect.left() - pos.x(), 0.0, pos.x() - key.rect.right()});
        const qreal dy = std::max({key.rect.top() - pos.y(), 0.0, pos.y() - key.rect.bottom()});
        const qreal distance = std::hypot(dx, dy);
        if (distance <= best) {
            best = distance;
            nearest = &key;
        }
    }
    return nearest;
}

namespace {
// The characters of each page's three rows, as a phone lays them out. The third row lies between
// two function keys.
const QStringList &softKeyboardRows(SoftKeyboard::Page page)
{
    static const QStringList letters = {QStringLiteral("qwertyuiop"), QStringLiteral("asdfghjkl"),
                                        QStringLiteral("zxcvbnm")};
    static const QStringList digits = {QStringLiteral("1234567890"), QStringLiteral("-/:;()$&@\""),
                                       QStringLiteral(".,?!'")};
    static const QStringList symbols = {QStringLiteral("[]{}#%^*+="),
                                        QStringLiteral("_\\|~<>\u20AC\u00A3\u00A5\u2022"),
                                        QStringLiteral(".,?!'")};
    switch (page) {
    case SoftKeyboard::Page::Digits:
        return digits;
    case SoftKeyboard::Page::Symbols:
        return symbols;
    case SoftKeyboard::Page::Letters:
        break;
    }
    return letters;
}

// A key that types one character: the Qt key a hardware keyboard reports for it (the upper case
// code for letters, the character's own code for the rest), shift with a capital.
SoftKeyboard::Key softKeyboardCharacterKey(const QRectF &rect, QChar character)
{
    SoftKeyboard::Key key{rect, QString(character), int(character.toUpper().unicode()), QString(character)};
    if (character.isUpper())
        key.modifiers = Qt::ShiftModifier;
    return key;
}
} // namespace

QList<SoftKeyboard::Key> SoftKeyboard::letterKeys() const
{
    // Three rows of characters and the space bar row. Character keys keep the letters' size on
    // every page; the third row's function keys are one and a half of them.
    const QStringList &rows = softKeyboardRows(m_page);
    const qreal gap = Style::gap, keyH = 42, top = 8, pitch = keyH + 11;
    const qreal unit = (width() - gap * 11) / 10.0;
    const qreal side = unit * 1.5;
    QList<Key> result;
    for (int r = 0; r < rows.size(); ++r) {
        const QString &characters = rows.at(r);
        const qreal y = top + r * pitch;
        qreal keyW = unit;
        qreal x = (width() - characters.size() * unit - (characters.size() - 1) * gap) / 2;
        if (r == 2 && m_page != Page::Letters) {
            // Fewer, wider keys fill the row between the function keys.
            x = gap * 2.5 + side;
            keyW = (width() - x * 2 - (characters.size() - 1) * gap) / characters.size();
        }
        for (QChar character : characters) {
            const bool capital = m_page == Page::Letters && m_shifted;
            result.append(softKeyboardCharacterKey(QRectF(x, y, keyW, keyH),
                                                   capital ? character.toUpper() : character));
            x += keyW + gap;
        }
    }
    const QRectF left(gap, top + 2 * pitch, side, keyH);
    if (m_page == Page::Letters) {
        Key shift{left, QStringLiteral("\u21E7"), 0, QString(), true};
        shift.shift = true;
        result.append(shift);
    } else {
        const bool digits = m_page == Page::Digits;
        result.append({left, digits ? QStringLiteral("#+=") : QStringLiteral("123"), 0, QString(), true,
                       Qt::NoModifier, digits ? Page::Symbols : Page::Digits});
    }
    result.append({QRectF(width() - gap - side, left.y(), side, keyH), QStringLiteral("\u232B"),
                   Qt::Key_Backspace, QString(), true});

    const qreal y = top + 3 * pitch;
    const qreal wide = unit * 2.5;
    const bool letters = m_page == Page::Letters;
    result.append({QRectF(gap, y, wide, keyH), letters ? QStringLiteral("123") : QStringLiteral("ABC"), 0,
                   QString(), true, Qt::NoModifier, letters ? Page::Digits : Page::Letters});
    result.append({QRectF(gap * 2 + wide, y, width() - gap * 4 - wide * 2, keyH), QStringLiteral("space"),
                   Qt::Key_Space, QStringLiteral(" ")});
    result.append({QRectF(width() - gap - wide, y, wide, keyH), QStringLiteral("return"), Qt::Key_Return,
                   QString(), true});
    return result;
}

QList<SoftKeyboard::Key> SoftKeyboard::padKeys(bool decimal) const
{
    // Four rows of three: the digits, with 0 under 8, delete beside it and, on the decimal pad,
    // the decimal point in the corner the number pad leaves empty.
    const qreal gap = Style::gap;
    const qreal keyW = (width() - gap * 4) / 3.0;
    const qreal keyH = (height() - gap * 5) / 4.0;
    auto at = [&](int i) {
        return QRectF(gap + (i % 3) * (keyW + gap), gap + (i / 3) * (keyH + gap), keyW, keyH);
    };
    QList<Key> result;
    for (int digit = 1; digit <= 9; ++digit) {
        const QString label = QString::number(digit);
        result.append({at(digit - 1), label, Qt::Key_0 + digit, label});
    }
    if (decimal)
        result.append({at(9), QStringLiteral("."), Qt::Key_Period, QStringLiteral(".")});
    result.append({at(10), QStringLiteral("0"), Qt::Key_0, QStringLiteral("0")});
    result.append({at(11), QStringLiteral("\u232B"), Qt::Key_Backspace, QString(), true});
    return result;
}

void SoftKeyboard::mousePressEvent(QMouseEvent *event)
{
    // Every touch on the keyboard is the keyboard's, between the keys too.
    const QList<Key> all = keys();
    const Key *key = keyAt(all, event->position());
    m_pressedKey = key ? key->label : QString();
    event->accept();
}

void SoftKeyboard::mouseReleaseEvent(QMouseEvent *event)
{
    // A key types when the finger lifts on the key it went down on.
    const QList<Key> all = keys();
    const Key *key = keyAt(all, event->position());
    const bool typed = key && key->label == m_pressedKey;
    m_pressedKey.clear();
    event->accept();
    if (!typed)
        return;
    if (key->turnsTo || key->shift) {
        turn(*key);
        return;
    }
    const bool character = !key->text.isEmpty();
    type(*key);
    // Shift holds for one character only.
    if (character && m_shifted) {
        m_shifted = false;
        update();
    }
}

void SoftKeyboard::turn(const Key &key)
{
    // A new page starts in lower case.
    m_shifted = key.shift && !m_shifted;
    if (key.turnsTo)
        m_page = *key.turnsTo;
    update();
}

void SoftKeyboard::type(const Key &key)
{
    QPointer<QWidget> input = m_input;
    if (!input || !key.qtKey)
        return;
    QKeyEvent press(QEvent::KeyPress, key.qtKey, key.modifiers, key.text);
    QCoreApplication::sendEvent(input, &press);
    if (!input)
        return;
    QKeyEvent release(QEvent::KeyRelease, key.qtKey, key.modifiers, key.text);
    QCoreApplication::sendEvent(input, &release);
}

namespace {
// One key: a rounded face over a one-point shadow, its label centred.
void paintSoftKeyboardKey(QPainter &p, const QRectF &key, const QColor &face, const QString &label)
{
    using S = SoftKeyboard::Style;
    p.setPen(Qt::NoPen);
    p.setBrush(S::keyShadow);
    p.drawRoundedRect(key.translated(0, 1), S::keyRadius, S::keyRadius);
    p.setBrush(face);
    p.drawRoundedRect(key, S::keyRadius, S::keyRadius);
    if (label.isEmpty())
        return;
    p.setPen(S::keyLabel);
    p.drawText(key, Qt::AlignCenter, label);
}
} // namespace

void SoftKeyboard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Style::board);
    const bool pad = layout() != Layout::Letters;
    const QFont keyFont = Fonts::system(pad ? 24 : 18);
    const QFont functionFont = pad ? keyFont : Fonts::system(15);
    for (const Key &key : keys()) {
        // Worded function keys in the smaller font; glyphs (shift, delete) as large as the letters.
        p.setFont(key.function && key.label.size() > 1 ? functionFont : keyFont);
        const bool white = !key.function || (key.shift && m_shifted);
        paintSoftKeyboardKey(p, key.rect, white ? QColor(Qt::white) : Style::functionKey, key.label);
    }
}
