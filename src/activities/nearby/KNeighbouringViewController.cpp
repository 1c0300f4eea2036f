/*
 * Runs the nearby search screen: a radar animation around the viewer's own head, a filter panel
 * that picks which sex to look for, and a stack of two name cards fed page by page from the
 * server. Location is asked for once; the first fix that is not at 0°, 0° is kept, reverse
 * geocoded and stored, and once both a fix and a sex code exist the first page is requested. Each
 * new answer replaces the user list, the top card is dragged or thrown with two buttons, a right
 * throw follows the user, and running out of users asks for the next page. Failures, timeouts and
 * empty pages set m_closing, show a toast and later pop the screen if it is still on top.
 */
#include "KNeighbouringViewController.h"

#include "NearbyStyle.h"

#include "core/common/CommonHelper.h"
#include "core/shell/DrawerScreens.h"
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"
#include "platform/images/RemoteImageLoader.h"
#include "platform/location/ReverseGeocoder.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Delay.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/ViewTransform.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>

#include <cmath>

namespace {
// The screen's view lies under the opaque bar: the screen's height less the status and bar height.
qreal nearbyViewHeight()
{
    return ScreenMetrics::H() - ScreenMetrics::statusBarHeight - ScreenMetrics::navigationBarHeight;
}

QPointF nearbyRadarCentre()
{
    // The radar, the own head and the resting cards all centre on this point, half the view's
    // height raised by radarLift.
    return {ScreenMetrics::W() / 2, nearbyViewHeight() / 2 - NearbyStyle::radarLift};
}

// A like or ignore glyph over the dragged card, drawn at its opacity straight into the frame: an
// opacity effect would draw the card-sized label into a picture of its own on every drag step.
class NearbyFadingGlyph : public Label
{
public:
    using Label::Label;
    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal opacity)
    {
        // Adding 1 to both sides keeps qFuzzyCompare usable near 0, where it would otherwise count
        // only an exact zero as equal; an unchanged value skips the repaint.
        if (qFuzzyCompare(opacity + 1, m_opacity + 1))
            return;
        m_opacity = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setOpacity(m_opacity);
        // The text is drawn directly at the stored opacity rather than through the label's own
        // paint.
        drawTextInRect(painter, QRectF(rect()));
    }

private:
    qreal m_opacity = 1;
};

QString placeEntry(const Placemark &place, const char *key)
{
    const QVariant entry = place.value(QLatin1String(key));
    // A missing key yields the literal text "(null)", which then becomes part of the stored
    // address.
    return entry.isValid() ? entry.toString() : QStringLiteral("(null)");
}
} // namespace

KNeighbouringViewController::KNeighbouringViewController(QObject *parent)
    : PublicController(parent), m_requests(new NearbyRequests(this))
{
}

void KNeighbouringViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    QPalette ground = view()->palette();
    ground.setColor(QPalette::Window, NearbyStyle::background);
    view()->setPalette(ground);
    view()->setAutoFillBackground(true);

    const int w = int(ScreenMetrics::W());
    const QPointF centre = nearbyRadarCentre();
    m_radar = new ImageView(NearbyStyle::radarFrame.arg(1), view());
    // The radar is a square as wide as the screen, centred on the radar centre.
    m_radar->setGeometry(0, int(centre.y() - w / 2.0), w, w);
    QStringList frames;
    for (int frame = 1; frame <= 4; ++frame)
        frames << NearbyStyle::radarFrame.arg(frame);
    m_radar->setAnimationImages(frames);
    m_radar->setAnimationDuration(NearbyStyle::radarCycle);
    m_radar->setAnimationRepeatCount(0);

    const int side = int(NearbyStyle::ownHeadSide);
    m_ownHead = new ImageView(view());
    m_ownHead->setGeometry(int(centre.x() - side / 2.0), int(centre.y() - side / 2.0), side, side);
    m_ownHead->setImage(KAlertCardView::headPicture(ImageNamed::pixmap(NearbyStyle::defaultHead), side,
                                                    NearbyStyle::ownHeadBorder));
    // The own head shows the default picture until its load returns; the QPointer drops a result
    // that arrives after the view is gone.
    const QString ownHead = MyMessageObject::MySelfInfoUser()->MySelfHeadImagePath();
    if (!ownHead.isEmpty()) {
        QPointer<ImageView> head(m_ownHead);
        RemoteImageLoader::shared().load(
            QUrl(ownHead), {}, m_ownHead,
            [head, side](const QImage &picture) {
                if (head && !picture.isNull())
                    head->setImage(KAlertCardView::headPicture(QPixmap::fromImage(picture), side,
                                                               NearbyStyle::ownHeadBorder));
            },
            RemoteImageLoader::RetryFailed);
    }

    // The filter panel, once per visit.
    const qreal h = ScreenMetrics::H();
    // The panel starts at h - panelBottom and slides up by h / 5 - 10 pixels (150 for h = 800);
    // startSearch later slides it down by h / 5 + 10 and deletes it.
    m_choiceView = new SDropDownChoices(view());
    m_choiceView->setGeometry(0, int(h - NearbyStyle::panelBottom), w, int(h / 5 + 10));
    m_choiceView->setDropDownChoicesDelegate(this);
    m_choiceView->buildRows();
    Animations::run(Animations::property(m_choiceView, "pos",
                                         QPoint(0, int(h - NearbyStyle::panelBottom - h / 5 + 10)),
                                         NearbyStyle::panelSlide));

    setupNameCardView();

    // Location starts at once, before any sex is picked, so the fix may come before or after the
    // choice; located and startSearch each cover one order.
    m_locationManager = LocationSource::make(this);
    connect(m_locationManager, &LocationSource::located, this, &KNeighbouringViewController::located);
    connect(m_locationManager, &LocationSource::refused, this, &KNeighbouringViewController::locationRefused);
    m_locationManager->startUpdatingLocation();
}

void KNeighbouringViewController::viewWillAppear(bool animated)
{
    PublicController::viewWillAppear(animated);
    SetNavStateTitleStr(NearbyStyle::title, NearbyStyle::barText, NearbyStyle::backGlyph,
                        NearbyStyle::barText, NearbyStyle::barText, QString(), QColor(), QColor(), false);
    if (NavigationController *nav = navigationController()) {
        // The bar's tint and shadow are saved here so viewWillDisappear can put them back; an
        // invalid saved tint falls back to the bar's default.
        m_leftBarTint = nav->navigationBar()->barTintColor();
        m_leftHidesShadow = nav->navigationBar()->hidesShadow();
        nav->navigationBar()->setBarTintColor(NearbyStyle::background);
        nav->navigationBar()->setHidesShadow(true);
    }
    // A search begun while the screen was hidden starts its radar here through m_searching.
    if (m_searching)
        m_radar->startAnimating();
}

void KNeighbouringViewController::viewWillDisappear(bool animated)
{
    PublicController::viewWillDisappear(animated);
    if (NavigationController *nav = navigationController()) {
        nav->navigationBar()->setBarTintColor(m_leftBarTint.isValid() ? m_leftBarTint
                                                                      : NavigationBar::Style::defaultBarTint);
        nav->navigationBar()->setHidesShadow(m_leftHidesShadow);
    }
    // Location runs until the first fix or the first time the screen goes; it is not started again.
    if (m_locationManager)
        m_locationManager->stopUpdatingLocation();
    // The radar never turns while hidden.
    m_radar->stopAnimating();
}

void KNeighbouringViewController::NavButtonClick(Button *sender)
{
    if (sender && sender->tag() == kLeftTag)
        if (NavigationController *nav = navigationController())
            nav->popViewController(true);
}

QString KNeighbouringViewController::ownUserId() const
{
    // An absent user id becomes empty text.
    return WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")).value_or(QString());
}

NearbyRequests::Position KNeighbouringViewController::position() const
{
    // This reads the stored fix, so it runs only once one exists: loadNeighbouringData checks for
    // it, and storePosition runs from the geocode callback after the fix is kept.
    return {m_fristMyLocation->latitude, m_fristMyLocation->longitude};
}

// ---- Location and the own position

void KNeighbouringViewController::located(const LocationFix &fix)
{
    // Only the first fix counts, and none counts after a refusal.
    if (m_fristMyLocation || m_locationFailed)
        return;
    m_locationManager->stopUpdatingLocation();
    // A fix at 0°, 0° is no fix: nothing is ever searched or stored there.
    if (fix.latitude == 0 && fix.longitude == 0) {
        locationRefused();
        return;
    }
    m_fristMyLocation = fix;
    // The position is stored once, after geocoding, whether geocoding worked or not; after a
    // failure it goes out with whatever m_address already held.
    ReverseGeocoder::reverseGeocode(
        fix.latitude, fix.longitude, this, [this](bool ok, const QList<Placemark> &places) {
            // The province and district only: never the street.
            if (ok && !places.isEmpty())
                m_address = placeEntry(places.first(), "State") + placeEntry(places.first(), "SubLocality");
            storePosition();
        });
    // A sex picked before the fix waits for this call; a sex picked after it loads from
    // startSearch instead.
    if (!m_sexCode.isEmpty() && !m_closing)
        loadNeighbouringData();
}

void KNeighbouringViewController::locationRefused()
{
    m_locationFailed = true;
    if (m_locationManager)
        m_locationManager->stopUpdatingLocation();
    // The failure is reported here only when a search is already waiting; otherwise startSearch
    // finds m_locationFailed later.
    if (!m_sexCode.isEmpty() && !m_fristMyLocation)
        locateFailed();
}

void KNeighbouringViewController::storePosition()
{
    // The flag makes a second geocode callback store nothing.
    if (m_positionStored)
        return;
    m_positionStored = true;
    m_requests->storePosition(ownUserId(), position(), m_address);
}

void KNeighbouringViewController::locateFailed()
{
    closeWith(NearbyStyle::locateFailed, NearbyStyle::toastShort, NearbyStyle::popAfterTwo);
}

// ---- The search

void KNeighbouringViewController::lookGirlAction(Button *)
{
    // The sex codes go out as text: 2 here, 1 for boys, 0 for both.
    startSearch(QStringLiteral("2"));
}

void KNeighbouringViewController::lookBoyAction(Button *)
{
    startSearch(QStringLiteral("1"));
}

void KNeighbouringViewController::lookGirlAndBoyButton(Button *)
{
    startSearch(QStringLiteral("0"));
}

void KNeighbouringViewController::startSearch(const QString &sexCode)
{
    // A non-empty code means a search has already begun, so each visit searches once.
    if (!m_sexCode.isEmpty())
        return;
    m_oldDate = Delay::now();
    startRadar();
    if (m_choiceView) {
        // Disabling the panel stops further picks while it slides away; the QPointer covers the
        // panel being deleted before the animation ends.
        m_choiceView->setEnabled(false);
        QPointer<SDropDownChoices> panel(m_choiceView);
        const qreal h = ScreenMetrics::H();
        Animations::run(Animations::property(panel, "pos", panel->pos() + QPoint(0, int(h / 5 + 10)),
                                             NearbyStyle::panelSlide),
                        [panel] {
                            if (panel)
                                panel->deleteLater();
                        });
    }
    m_sexCode = sexCode;
    if (m_fristMyLocation) {
        loadNeighbouringData();
        return;
    }
    if (m_locationFailed) {
        locateFailed();
        return;
    }
    // Waits for the first fix with the radar running, but not for ever.
    Delay::after(NearbyStyle::searchLimit, this, [this] {
        if (!m_fristMyLocation && !m_closing)
            locateFailed();
    });
}

void KNeighbouringViewController::loadNeighbouringData()
{
    if (!m_fristMyLocation || m_closing)
        return;
    m_requests->page(ownUserId(), m_sexCode, position(), m_pageIndex,
                     [this](const NearbyRequests::PageResult &result) { pageAnswered(result); });
}

void KNeighbouringViewController::pageAnswered(const NearbyRequests::PageResult &result)
{
    if (m_closing)
        return;
    // e is the whole time since the search began, rounded down. Example: with searchLimit 10 and
    // 3.7 elapsed, e is 3 and the timeout waits 7; past the limit the wait is 0.
    const double e = std::floor(Delay::now() - m_oldDate);
    if (!result.replied || !result.payload) {
        // Unreadable answers count as failures: the search ends when its time is up, at once when past.
        Delay::after(std::max(0.0, NearbyStyle::searchLimit - e), this, [this] { timeOut(); });
        return;
    }
    const QList<KNeighbouringModel> &users = *result.payload;
    const bool firstPage = m_pageIndex == 1;
    if (users.isEmpty()) {
        // An empty page ends the search through closeWith, which also sets m_closing.
        notMoreUser();
    } else if (!m_userDataArr.isEmpty() && users.last().UserID == m_userDataArr.last().UserID) {
        // The page already shown came back: dropped, but paging moves on.
    } else {
        m_userDataArr = users;
        m_index = 0;
        showPage();
    }
    // On the first page the entrance of the card, or the close for no data, waits until the radar
    // has turned for at least radarAtLeast since the search began.
    if (firstPage) {
        const double wait = std::max(0.0, NearbyStyle::radarAtLeast - e);
        if (!m_userDataArr.isEmpty()) {
            Delay::after(wait, this, [this] { tanChuang(); });
        } else {
            Delay::after(wait, this, [this] {
                stopRadar();
                CommonHelper::showAlertWithMsg(NearbyStyle::noData, NearbyStyle::toastShort);
                Delay::after(NearbyStyle::popAfterOne, this, [this] { popIfOnTop(); });
            });
        }
    }
    // The page index moves on after every readable answer, including a repeated or empty page.
    ++m_pageIndex;
}

void KNeighbouringViewController::showPage()
{
    const int n = int(m_userDataArr.size());
    // The top card shows m_index and the copy beneath it the next user, or the same user at the
    // last index, so a thrown card uncovers the right face.
    m_nameCardView->setNeighbouringModel(m_userDataArr.at(m_index));
    m_nameCardViewCopy->setNeighbouringModel(m_userDataArr.at(m_index + 1 < n ? m_index + 1 : m_index));
}

void KNeighbouringViewController::timeOut()
{
    if (m_closing)
        return;
    closeWith(NearbyStyle::searchTimedOut, NearbyStyle::toastShort, NearbyStyle::popAfterOne);
}

void KNeighbouringViewController::notMoreUser()
{
    closeWith(NearbyStyle::noMoreUsers, NearbyStyle::toastLong, NearbyStyle::popAfterThree);
    buttonEnable(false);
    delete m_dragging;
}

void KNeighbouringViewController::closeWith(const QString &text, double toastSeconds, double popSeconds)
{
    m_closing = true;
    stopRadar();
    CommonHelper::showAlertWithMsg(text, toastSeconds);
    Delay::after(popSeconds, this, [this] { popIfOnTop(); });
}

void KNeighbouringViewController::popIfOnTop()
{
    NavigationController *nav = navigationController();
    // Only this screen is popped, and only while it is on top, so a delayed pop after the user has
    // left or pushed another page does nothing to that page.
    if (nav && nav->topViewController() == this)
        nav->popViewController(true);
}

void KNeighbouringViewController::startRadar()
{
    m_searching = true;
    // The radar animates only while the screen is shown or appearing; otherwise viewWillAppear
    // starts it later from m_searching.
    if (isAppeared() || appearance() == Appearance::Appearing)
        m_radar->startAnimating();
}

void KNeighbouringViewController::stopRadar()
{
    m_searching = false;
    m_radar->stopAnimating();
}

// ---- The stack

QPoint KNeighbouringViewController::restingTopLeft() const
{
    const QPointF centre = nearbyRadarCentre();
    const qreal side = ScreenMetrics::W() - 2 * NearbyStyle::cardInset;
    // Example: W = 375 and cardInset 20 give a side of 335, and with centre x 187.5 the left edge
    // is 20.
    return QPoint(int(std::round(centre.x() - side / 2)), int(std::round(centre.y() - side / 2)));
}

void KNeighbouringViewController::setupNameCardView()
{
    const int side = int(ScreenMetrics::W() - 2 * NearbyStyle::cardInset);
    const QRect frame(restingTopLeft(), QSize(side, side));
    // The copy is made first so the top card stacks above it; both stay hidden until the entrance.
    m_nameCardViewCopy = new KAlertCardView(frame, view());
    m_nameCardViewCopy->hide();
    m_nameCardView = new KAlertCardView(frame, view());
    m_nameCardView->setDelegate(this);
    m_nameCardView->hide();

    // The glyphs are children of the top card so they travel with it; each starts at opacity 0 and
    // hidden.
    auto glyph = [this, side](const QString &text, const QColor &colour) {
        auto *label = new NearbyFadingGlyph(text, m_nameCardView);
        label->setFont(Fonts::icon(NearbyStyle::bigGlyphSize));
        label->setTextColor(colour);
        label->setTextAlignment(Qt::AlignCenter);
        label->setGeometry(0, 0, side, side);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        setGlyphOpacity(label, 0);
        return label;
    };
    m_likeLabel = glyph(NearbyStyle::likeText, NearbyStyle::likeGlyph);
    m_ignoreLabel = glyph(NearbyStyle::ignoreText, NearbyStyle::ignoreGlyph);

    // Only the top card gets the pan recogniser; the copy beneath cannot be dragged.
    m_dragging = new PanGesture(m_nameCardView);
    connect(m_dragging, &GestureRecognizer::triggered, this, [this] { handleDragging(); });
}

qreal KNeighbouringViewController::glyphOpacity(const Label *label)
{
    const auto *glyph = dynamic_cast<const NearbyFadingGlyph *>(label);
    // A hidden glyph reads as 0, so a new drag starts its fade from nothing; a label that is not a
    // fading glyph also reads as 0.
    return label->isVisibleTo(label->parentWidget()) && glyph ? glyph->opacity() : 0;
}

void KNeighbouringViewController::setGlyphOpacity(Label *label, qreal opacity)
{
    // Clamping keeps opacities built up over many drag steps inside 0 to 1.
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (auto *glyph = dynamic_cast<NearbyFadingGlyph *>(label))
        glyph->setOpacity(opacity);
    // A glyph at rest costs nothing to paint.
    label->setVisible(opacity > 0);
}

bool KNeighbouringViewController::isDraggable() const
{
    return m_dragging && m_dragging->isEnabled() && m_atRest;
}

void KNeighbouringViewController::tanChuang()
{
    if (m_userDataArr.isEmpty())
        return;
    const QString own = ownUserId();
    // When the list starts with the viewer's own record it is skipped; if that is the only record,
    // the search ends with a toast.
    if (m_userDataArr.first().UserID == own) {
        if (m_userDataArr.size() == 1) {
            closeWith(NearbyStyle::nobodyFound, NearbyStyle::toastShort, NearbyStyle::popAfterOne);
            return;
        }
        ++m_index;
    }
    m_nameCardView->setNeighbouringModel(m_userDataArr.at(m_index));
    // Both cards show the same user at first; the copy is shown beneath only when the entrance
    // ends.
    m_nameCardViewCopy->setNeighbouringModel(m_userDataArr.at(m_index));
    stopRadar();

    KAlertCardView *card = m_nameCardView;
    card->show();
    ViewTransform::setScale(card, NearbyStyle::entranceScale);
    QPointer<QGraphicsOpacityEffect> fade;
    if (QWidget *snapshot = ViewTransform::snapshot(card)) {
        fade = new QGraphicsOpacityEffect(snapshot);
        fade->setOpacity(0);
        snapshot->setGraphicsEffect(fade);
    }
    // Grows from a third of its size about its centre while fading in.
    // The card goes with the screen's view, before the screen itself does.
    auto *entrance = Animations::value(
        card, 0.0, 1.0, NearbyStyle::entrance,
        [card, fade](const QVariant &value) {
            // Example: with entranceScale 1/3, t = 0.5 gives scale 1/3 + 2/3 × 0.5 = 2/3, while
            // the snapshot's opacity is 0.5.
            const qreal t = value.toReal();
            ViewTransform::setScale(card, NearbyStyle::entranceScale + (1 - NearbyStyle::entranceScale) * t);
            if (fade)
                fade->setOpacity(t);
        },
        QEasingCurve::Linear);
    // When the entrance ends the transform is removed, the strips are hidden, the buttons are
    // made, the copy goes beneath, and m_atRest is set; drags and buttons act only after this.
    Animations::run(entrance, [this, card] {
        ViewTransform::setIdentity(card);
        card->hiddenBackgroundView();
        stopRadar();
        createButton();
        m_nameCardViewCopy->show();
        m_nameCardViewCopy->stackUnder(card);
        m_atRest = true;
    });
}

Button *KNeighbouringViewController::createButton(const QString &glyph, const QColor &normal)
{
    auto *button = new Button(view());
    button->setBackgroundColor(NearbyStyle::buttonGround);
    button->setCornerRadius(NearbyStyle::buttonSide / 2);
    button->setTitle(glyph);
    button->setTitleFont(Fonts::icon(NearbyStyle::buttonGlyphSize));
    button->setTitleColor(normal);
    button->setTitleColor(NearbyStyle::buttonOff, Button::Disabled);
    button->show();
    return button;
}

void KNeighbouringViewController::createButton()
{
    const int side = int(NearbyStyle::buttonSide);
    const int top = int(ScreenMetrics::H() - NearbyStyle::buttonFromBottom);
    // The ignore button's glyph is drawn in the disabled colour even when it is enabled; the like
    // button uses the like colour.
    m_deleteButton = createButton(NearbyStyle::ignoreText, NearbyStyle::buttonOff);
    m_deleteButton->setGeometry(int(NearbyStyle::buttonEdge), top, side, side);
    connect(m_deleteButton, &Button::clicked, this, &KNeighbouringViewController::deleteAction);
    m_collectingButton = createButton(NearbyStyle::likeText, NearbyStyle::likeGlyph);
    m_collectingButton->setGeometry(int(ScreenMetrics::W() - NearbyStyle::buttonEdge) - side, top, side,
                                    side);
    connect(m_collectingButton, &Button::clicked, this, &KNeighbouringViewController::collectingAction);
}

void KNeighbouringViewController::buttonEnable(bool enabled)
{
    if (m_deleteButton)
        m_deleteButton->setEnabled(enabled);
    if (m_collectingButton)
        m_collectingButton->setEnabled(enabled);
}

void KNeighbouringViewController::handleDragging()
{
    if (!m_dragging)
        return;
    const QPointF finger = m_dragging->locationInView(view());
    switch (m_dragging->state()) {
    // Began moves the card by the whole translation so far, including the distance the recogniser
    // waited for; each Changed step then moves it by the finger's change since the last step.
    case GestureRecognizer::Began:
        // The card follows the whole travel, the part the recogniser waited for included.
        m_lastFinger = finger;
        panChanged(m_dragging->translation());
        break;
    case GestureRecognizer::Changed:
        panChanged(finger - m_lastFinger);
        m_lastFinger = finger;
        break;
    case GestureRecognizer::Ended:
        panEnded();
        break;
    case GestureRecognizer::Cancelled:
    case GestureRecognizer::Failed:
        // A cancelled drag sends the card back only when it is at rest and not already flying.
        if (m_atRest && !m_flying)
            returnCard();
        break;
    default:
        break;
    }
}

void KNeighbouringViewController::panChanged(QPointF delta)
{
    if (!m_atRest || m_flying || !m_dragging)
        return;
    // Live only at rest: dragged and thrown, the top card is a picture of itself.
    m_nameCardView->setFrozen(true);
    m_nameCardView->move(m_nameCardView->pos() + delta.toPoint());
    // Example: with glyphFade 100, a step of -20 gives e 0.2, so the ignore glyph gains 0.2 and
    // the like glyph loses 0.2, clamped to 0 and hidden.
    const qreal e = std::abs(delta.x()) / NearbyStyle::glyphFade;
    const qreal toward = delta.x() < 0 ? -e : e;
    setGlyphOpacity(m_ignoreLabel, glyphOpacity(m_ignoreLabel) - toward);
    setGlyphOpacity(m_likeLabel, glyphOpacity(m_likeLabel) + toward);
    // Buttons stay off while dragging; restCard turns them back on unless the screen is closing.
    buttonEnable(false);
}

void KNeighbouringViewController::panEnded()
{
    if (!m_atRest || m_flying || !m_dragging)
        return;
    const int x = m_nameCardView->x();
    // Example: with throwSlack 50 a card whose left edge is at 40 is thrown left; it is thrown
    // right once its right edge passes W + 50; otherwise it returns to rest.
    if (x - NearbyStyle::throwSlack < 0)
        throwCard(-1, NearbyStyle::gestureThrow);
    else if (x + m_nameCardView->width() > ScreenMetrics::W() + NearbyStyle::throwSlack)
        throwCard(1, NearbyStyle::gestureThrow);
    else
        returnCard();
}

void KNeighbouringViewController::followShownUser()
{
    m_requests->follow(ownUserId(), m_nameCardView->NeighbouringModel().UserID);
}

void KNeighbouringViewController::throwCard(int direction, double seconds)
{
    // m_flying blocks drags and buttons until advance or the return animation clears it.
    m_flying = true;
    m_nameCardView->setFrozen(true);
    buttonEnable(false);
    // A right throw follows the user before the card leaves; a left throw sends nothing.
    if (direction > 0)
        followShownUser();
    // The card is moved a full screen width to the side, out of view.
    const QPoint away = m_nameCardView->pos() + QPoint(direction * int(ScreenMetrics::W()), 0);
    Animations::run(Animations::property(m_nameCardView, "pos", away, seconds), [this] { advance(); });
}

void KNeighbouringViewController::deleteAction()
{
    if (!m_atRest || m_flying)
        return;
    // A button throw shows its glyph fully at once, where a drag builds it up.
    setGlyphOpacity(m_ignoreLabel, 1);
    throwCard(-1, NearbyStyle::buttonThrow);
}

void KNeighbouringViewController::collectingAction()
{
    if (!m_atRest || m_flying)
        return;
    setGlyphOpacity(m_likeLabel, 1);
    throwCard(1, NearbyStyle::buttonThrow);
}

void KNeighbouringViewController::restCard()
{
    // Used after both a return and a throw: after a throw the card comes back to rest already
    // showing the next user, set by advance.
    m_nameCardView->move(restingTopLeft());
    m_nameCardView->setFrozen(false);
    setGlyphOpacity(m_likeLabel, 0);
    setGlyphOpacity(m_ignoreLabel, 0);
    if (!m_closing)
        buttonEnable(true);
}

void KNeighbouringViewController::returnCard()
{
    m_flying = true;
    Animations::run(Animations::property(m_nameCardView, "pos", restingTopLeft(), NearbyStyle::gestureThrow),
                    [this] {
                        m_flying = false;
                        restCard();
                    });
}

void KNeighbouringViewController::advance()
{
    m_flying = false;
    restCard();
    const int n = int(m_userDataArr.size());
    // Example with n = 5: index 3 becomes 4 = n - 1, and showPage puts the last user on both
    // cards; index 4 becomes 5 = n and the next page is requested; otherwise the viewer's own
    // record is skipped once.
    m_index = std::min(m_index + 1, n);
    if (m_index + 1 == n) {
        showPage();
    } else if (m_index == n) {
        // The last user stays on the cards until the next page comes.
        loadNeighbouringData();
    } else {
        if (m_userDataArr.at(m_index).UserID == ownUserId())
            ++m_index;
        showPage();
    }
}

void KNeighbouringViewController::iconViewClickJumpToPersonInfo(const QString &userId,
                                                                const QString &userName)
{
    // The personal page comes from the drawer's factory; without a factory or a navigation
    // controller nothing happens, and a null page is not pushed.
    const auto &maker = DrawerScreens::shared().personalHome;
    NavigationController *nav = navigationController();
    if (!maker || !nav)
        return;
    if (PublicController *page = maker(userId, userName))
        nav->pushViewController(page, true);
}
