/*
 * Sets up the teaching video search screen. viewDidLoad paints the view white, builds the bar with
 * a search box holding a line edit and a glyph button, and then builds the result list under it.
 * The glyph and the return key both lead to searchIconClick, which runs the typed word against the
 * list or empties it. A tap on a result pushes that video's page onto the navigation stack. The
 * controller watches the box's resizes to keep the field and the glyph in place.
 */
#include "InstructionalSearchController.h"

#include "InstructionalScrollerView.h"
#include "InstructionalStyle.h"
#include "TeachingVideoScreens.h"

#include "kit/image/CommonHelperMedia.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"

#include <QEvent>
#include <QLineEdit>
#include <QPalette>

namespace {
constexpr qreal kSearchBoxHeight = 35;
constexpr qreal kSearchGlyphSize = 22;
} // namespace

InstructionalSearchController::InstructionalSearchController(QObject *parent) : PublicController(parent) {}

void InstructionalSearchController::viewDidLoad()
{
    PublicController::viewDidLoad();
    QPalette palette = view()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    view()->setPalette(palette);
    view()->setAutoFillBackground(true);
    setNav();
}

void InstructionalSearchController::setNav()
{
    // The box is the screen's width less 40, so on a 375-wide screen it is 335 by 35.
    const qreal boxWidth = ScreenMetrics::W() - 40;
    m_searchView = new BoxView(Qt::white);
    m_searchView->resize(int(boxWidth), int(kSearchBoxHeight));
    m_searchView->setBorder(1, InstructionalStyle::red);
    m_searchView->setCornerRadius(3);
    m_searchButton = CommonHelperMedia::createBtnFontIconWithFrame(
        QRectF(0, 0, kSearchBoxHeight, kSearchBoxHeight), QStringLiteral("T"), InstructionalStyle::red,
        InstructionalStyle::red, kSearchGlyphSize, m_searchView);
    connect(m_searchButton, &Button::clicked, this, [this] { searchIconClick(); });

    m_inputField = new QLineEdit(m_searchView);
    m_inputField->setFrame(false);
    m_inputField->setPlaceholderText(QStringLiteral("搜索教学视频"));
    m_inputField->setClearButtonEnabled(true);
    m_inputField->setTextMargins(10, 0, 0, 0);
    m_inputField->setFont(Fonts::system(14));
    QPalette field = m_inputField->palette();
    field.setColor(QPalette::Text, InstructionalStyle::searchText);
    m_inputField->setPalette(field);
    connect(m_inputField, &QLineEdit::returnPressed, this, [this] { searchIconClick(); });
    layOutSearchBox();
    // The filter is installed after the first layout, and each later resize of the box lays it out
    // again through eventFilter.
    m_searchView->installEventFilter(this);

    SetNavStateTitleView(m_searchView, QStringLiteral("<"), InstructionalStyle::red, QString(),
                         InstructionalStyle::red, false);
    createListScrollView();
}

void InstructionalSearchController::layOutSearchBox()
{
    // The glyph square 5 from the box's right edge, the field up to it.
    const qreal side = m_searchView->height();
    // For a 335-wide box the glyph spans 295 to 330, and the field runs from 1 to 295 and is 33
    // high inside the border.
    const qreal glyphLeft = m_searchView->width() - 5 - side;
    m_searchButton->setGeometry(QRectF(glyphLeft, 0, side, side).toRect());
    m_inputField->setGeometry(QRectF(1, 1, glyphLeft - 1, side - 2).toRect());
}

bool InstructionalSearchController::eventFilter(QObject *watched, QEvent *event)
{
    // The bar fits the box between its buttons.
    if (watched == m_searchView && event->type() == QEvent::Resize)
        layOutSearchBox();
    // The event is then passed on to the base filter, so the box still goes on to handle its own
    // resize.
    return PublicController::eventFilter(watched, event);
}

void InstructionalSearchController::createListScrollView()
{
    m_list = new InstructionalScrollerView(QRectF(0, 0, ScreenMetrics::W(), ScreenMetrics::H() - 64).toRect(),
                                           view());
    m_list->show();
    // Nothing is asked for before the first search or pull: the tip shows meanwhile.
    m_list->clearSearchData();
    m_list->InstructionalCollectionBlock = [this](const InstructionalCollectionModel &video) {
        if (NavigationController *nav = navigationController())
            nav->pushViewController(TeachingVideoScreens::pageFor(video), true);
    };
}

void InstructionalSearchController::searchIconClick()
{
    m_inputField->clearFocus();
    const QString word = m_inputField->text();
    if (word.isEmpty())
        m_list->clearSearchData();
    else
        m_list->searchInstructionData(word);
}

void InstructionalSearchController::NavButtonClick(Button *sender)
{
    // Only the left button acts; a null sender or any other tag is ignored.
    if (!sender || sender->tag() != kLeftTag)
        return;
    // When the navigation stack itself was presented, the whole stack is dismissed; otherwise the
    // screen dismisses itself.
    if (NavigationController *nav = navigationController(); nav && nav->presentingViewController())
        nav->dismissViewController(true);
    else
        dismissViewController(true);
}
