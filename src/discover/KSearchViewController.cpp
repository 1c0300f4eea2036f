/*
 * Implements the search screens. KSearchScreen builds the bordered search box in the bar: an
 * optional left part from the subclass, the text field and the search glyph button. An event
 * filter keeps the box laid out when it resizes. KSearchScreen also swaps embedded result lists,
 * removing the old child controller before adding the new one behind the screen's other widgets.
 * KSearchViewController adds a category button with a drop-down table; the chosen category is read
 * back from the button's label text, and a search uses that category's action. Entry screens fix
 * their action at construction, and makeResultList maps an action to one of five list types.
 */
#include "KSearchViewController.h"

#include "KSearchCircleViewController.h"
#include "KSearchInformationViewController.h"
#include "KSearchLists.h"
#include "SearchRequests.h"

#include "kit/image/CommonHelperMedia.h"
#include "kit/ui/Palette.h"
#include "platform/resources/ImageNamed.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/TableViewCell.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

// ---- KSearchScreen ----

KSearchScreen::KSearchScreen(QObject *parent) : PublicController(parent) {}

// Compares the action with the five known actions in turn. An unknown action gives nullptr, so
// showResult then only removes the old list.
KSearchResultViewController *KSearchScreen::makeResultList(const QString &action, const QString &word)
{
    if (action == SearchRequests::videoAction)
        return new KSearchVideoViewController(action, word);
    if (action == SearchRequests::academyAction)
        return new KSearchAcademyViewController(action, word);
    if (action == SearchRequests::materialAction)
        return new KSearchInformationViewController(action, word);
    if (action == SearchRequests::circleAction)
        return new KSearchCircleViewController(action, word);
    if (action == SearchRequests::tutorialAction)
        return new KSearchTutoriaViewController(action, word);
    return nullptr;
}

void KSearchScreen::viewDidLoad()
{
    PublicController::viewDidLoad();
    View::setBackgroundColor(view(), Qt::white);
    setNav();
    // Presses on the bare view reach eventFilter, which calls screenTouched.
    view()->installEventFilter(this);
}

void KSearchScreen::viewWillAppear(bool animated)
{
    PublicController::viewWillAppear(animated);
    // Whatever bar the stack showed before, the search shows a white one.
    if (NavigationController *nav = navigationController())
        nav->navigationBar()->setBarTintColor(Qt::white);
}

void KSearchScreen::setNav()
{
    const qreal boxWidth = ScreenMetrics::W() - 62;
    m_searchView = new BoxView(Qt::white);
    m_searchView->resize(int(boxWidth), int(Style::boxHeight));
    m_searchView->setBorder(1, Palette::accentRed);
    m_searchView->setCornerRadius(3);
    // The subclass's left part is built before the field and button, because layOutSearchBox reads
    // leftPartWidth.
    buildLeftPart();
    m_searchButton = CommonHelperMedia::createBtnFontIconWithFrame(
        QRectF(0, 0, Style::boxHeight, Style::boxHeight), Style::searchGlyph, Palette::accentRed,
        Palette::accentRed, Style::glyphSize, m_searchView);
    // The glyph and the Return key both run the subclass's searchIconClick.
    connect(m_searchButton, &Button::clicked, this, [this] { searchIconClick(); });

    m_inputField = new QLineEdit(m_searchView);
    m_inputField->setFrame(false);
    // Called from viewDidLoad after buildLeftPart. On the global search the label already shows
    // the first category, so this is that category's placeholder.
    m_inputField->setPlaceholderText(placeholder());
    m_inputField->setClearButtonEnabled(true);
    m_inputField->setFont(Fonts::system(14));
    QPalette field = m_inputField->palette();
    field.setColor(QPalette::Text, Style::fieldText);
    m_inputField->setPalette(field);
    connect(m_inputField, &QLineEdit::returnPressed, this, [this] { searchIconClick(); });
    // This lays the box out once now; the event filter set up next lays it out again on later
    // resizes.
    layOutSearchBox();
    m_searchView->installEventFilter(this);
    SetNavStateTitleView(m_searchView, QStringLiteral("<"), Palette::accentRed, QString(), Palette::accentRed,
                         false);
}

void KSearchScreen::layOutSearchBox()
{
    // The glyph square 5 from the box's right edge, the field from the left part up to it.
    const qreal side = m_searchView->height();
    // At width 375 the box is 313 by 35, so the glyph starts at 313 - 5 - 35 = 273. The field then
    // runs from 10 to 273 (263 wide) on entry screens, or from 66 to 273 (207 wide) on the global
    // search, 1 from the top and 33 tall. A box too narrow for its parts gives the field a width
    // of 0, not a negative one.
    const qreal glyphLeft = m_searchView->width() - 5 - side;
    m_searchButton->setGeometry(QRectF(glyphLeft, 0, side, side).toRect());
    const qreal left = leftPartWidth();
    m_inputField->setGeometry(QRectF(left, 1, qMax<qreal>(0, glyphLeft - left), side - 2).toRect());
}

bool KSearchScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The bar fits the box between its buttons.
    if (watched == m_searchView && event->type() == QEvent::Resize)
        layOutSearchBox();
    // Presses count only once the view exists and only on the view itself.
    if (isViewLoaded() && watched == view() && event->type() == QEvent::MouseButtonPress)
        screenTouched();
    return PublicController::eventFilter(watched, event);
}

void KSearchScreen::screenTouched()
{
    closeKeyboard();
}

void KSearchScreen::closeKeyboard()
{
    if (m_inputField)
        m_inputField->clearFocus();
}

void KSearchScreen::removeResult()
{
    // Nothing is shown, so nothing is removed.
    if (!m_result)
        return;
    // Its requests go with it: a late reply changes nothing on screen.
    KSearchResultViewController *old = m_result;
    // m_result is cleared first, so resultController() never returns a list that is being torn
    // down.
    m_result = nullptr;
    old->view()->hide();
    old->removeFromParentViewController();
    old->deleteLater();
}

void KSearchScreen::showResult(KSearchResultViewController *list)
{
    // The old list goes first, so at most one list is a child at a time.
    removeResult();
    if (!list)
        return;
    m_result = list;
    addChildViewController(list);
    QWidget *shown = list->view();
    // The list's view is moved into this screen's view and fills it.
    shown->setParent(view());
    shown->setGeometry(view()->rect());
    // Behind the menu and anything else of the screen.
    shown->lower();
    shown->show();
}

void KSearchScreen::closeVC()
{
    closeKeyboard();
    // When the navigation controller holding this screen was presented, the whole stack is
    // dismissed; otherwise only this screen is.
    if (NavigationController *nav = navigationController(); nav && nav->presentingViewController())
        nav->dismissViewController(true);
    else
        dismissViewController(true);
}

void KSearchScreen::NavButtonClick(Button *sender)
{
    // Only the left bar button, the back glyph, closes the screen.
    if (sender && sender->tag() == kLeftTag)
        closeVC();
}

// ---- KSearchViewController ----

const QList<KSearchViewController::Category> &KSearchViewController::categories()
{
    // Built once in a fixed order: the menu rows, the label text and categoryIndex all use this
    // order.
    static const QList<Category> list{
        {QStringLiteral("视频"), QStringLiteral("搜索教学视频"), SearchRequests::videoAction},
        {QStringLiteral("院校"), QStringLiteral("搜索院校"), SearchRequests::academyAction},
        {QStringLiteral("资料"), QStringLiteral("搜索资料"), SearchRequests::materialAction},
        {QStringLiteral("圈子"), QStringLiteral("搜索圈子"), SearchRequests::circleAction},
        {QStringLiteral("教程"), QStringLiteral("搜索教程"), SearchRequests::tutorialAction},
    };
    return list;
}

KSearchViewController::KSearchViewController(QObject *parent) : KSearchScreen(parent) {}

QStringList KSearchViewController::menuTitleArr() const
{
    QStringList titles;
    for (const Category &category : categories())
        titles << category.title;
    return titles;
}

QString KSearchViewController::placeholder() const
{
    return categories().at(categoryIndex()).placeholder;
}

int KSearchViewController::categoryIndex() const
{
    // With no label, or a text that matches no title, the first category is used.
    const QString chosen = m_textLabel ? m_textLabel->text() : QString();
    const qsizetype index = menuTitleArr().indexOf(chosen);
    return index < 0 ? 0 : int(index);
}

void KSearchViewController::viewDidLoad()
{
    KSearchScreen::viewDidLoad();
    // The menu is built after the base view and box and starts hidden.
    setupTableView();
}

void KSearchViewController::buildLeftPart()
{
    m_leftSearchMenu = new Button(searchView());
    m_leftSearchMenu->setGeometry(0, 0, int(MenuStyle::boxWidth), int(Style::boxHeight));
    m_textLabel = new Label(categories().first().title, m_leftSearchMenu);
    m_textLabel->setFont(Fonts::system(16));
    m_textLabel->setTextColor(MenuStyle::title);
    m_textLabel->setGeometry(10, 0, 35, int(Style::boxHeight));
    m_indicatorIconLabel = new Label(MenuStyle::closedGlyph, m_leftSearchMenu);
    m_indicatorIconLabel->setFont(Fonts::icon(12));
    m_indicatorIconLabel->setTextColor(MenuStyle::title);
    m_indicatorIconLabel->setGeometry(45, 0, 25, int(Style::boxHeight));
    // The labels ignore the mouse, so a press on them reaches the menu button.
    for (QWidget *part : {static_cast<QWidget *>(m_textLabel), static_cast<QWidget *>(m_indicatorIconLabel)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_leftSearchMenu, &Button::clicked, this, [this] { menuClick(); });
    auto *separator = new BoxView(Palette::accentRed, searchView());
    // A 1-wide line right after the 60-wide menu; with the 5 gap this gives leftPartWidth 66.
    separator->setGeometry(int(MenuStyle::boxWidth), 0, 1, int(Style::boxHeight));
}

void KSearchViewController::setupTableView()
{
    m_menuView = new QWidget(view());
    m_menuView->setGeometry(0, 0, int(MenuStyle::width), int(MenuStyle::height));
    auto *background = new QLabel(m_menuView);
    background->setGeometry(m_menuView->rect());
    background->setPixmap(
        ImageNamed::pixmap(MenuStyle::background, QSizeF(MenuStyle::width, MenuStyle::height)));
    m_menuTableView = new TableView(TableView::Style::Plain, m_menuView);
    m_menuTableView->setGeometry(5, 20, int(MenuStyle::width) - 10, int(MenuStyle::height) - 25);
    View::setBackgroundColor(m_menuTableView, Qt::transparent);
    m_menuTableView->setScrollEnabled(false);
    m_menuTableView->setShowsVerticalScrollIndicator(false);
    m_menuTableView->setSeparatorInset(QMargins(0, 0, 15, 0));
    // Rows share the table height equally: (240 - 25) / 5 = 43 each.
    m_menuTableView->setRowHeight(qreal(m_menuTableView->height()) / categories().size());
    // Cells are white, centered, transparent and show no selection, so the background picture
    // shows through.
    m_menuTableView->registerCell(QStringLiteral("cell"), [] {
        auto *cell = new TableViewCell(QStringLiteral("cell"));
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->setBackgroundColor(QColor());
        cell->textLabel()->setAlignment(Qt::AlignCenter);
        QPalette white = cell->textLabel()->palette();
        white.setColor(QPalette::WindowText, Qt::white);
        cell->textLabel()->setPalette(white);
        return cell;
    });
    m_menuTableView->setDataSource(this);
    m_menuTableView->setDelegate(this);
    m_menuView->hide();
}

int KSearchViewController::numberOfRows(TableView *, int)
{
    return int(categories().size());
}

TableViewCell *KSearchViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    TableViewCell *cell = tableView->dequeueReusableCell(QStringLiteral("cell"));
    if (cell)
        cell->textLabel()->setText(categories().value(indexPath.row).title);
    return cell;
}

void KSearchViewController::didSelectRow(TableView *, const IndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= categories().size())
        return;
    const Category &category = categories().at(indexPath.row);
    // The label text is the selection itself; categoryIndex and placeholder read it back.
    m_textLabel->setText(category.title);
    inputField()->setPlaceholderText(category.placeholder);
    setMenuShown(false);
}

void KSearchViewController::setMenuShown(bool shown)
{
    // The indicator glyph also records whether the menu is open; menuClick reads it.
    m_indicatorIconLabel->setText(shown ? MenuStyle::openGlyph : MenuStyle::closedGlyph);
    m_menuView->setVisible(shown);
    if (shown)
        m_menuView->raise();
}

void KSearchViewController::menuClick()
{
    // Opens the menu when the closed glyph shows and closes it otherwise.
    setMenuShown(m_indicatorIconLabel->text() == MenuStyle::closedGlyph);
}

void KSearchViewController::screenTouched()
{
    // A press outside first closes an open menu, then the keyboard.
    if (m_menuView->isVisible())
        setMenuShown(false);
    closeKeyboard();
}

void KSearchViewController::searchIconClick()
{
    setMenuShown(false);
    closeKeyboard();
    const QString word = inputField()->text();
    // An empty word keeps the results shown.
    if (word.isEmpty())
        return;
    // Each search makes a new list, even when the word and category are unchanged.
    showResult(makeResultList(categories().at(categoryIndex()).action, word));
}

// ---- Entry screens ----

KSearchEntryScreen::KSearchEntryScreen(const QString &action, const QString &placeholder, QObject *parent)
    : KSearchScreen(parent), m_action(action), m_placeholder(placeholder)
{
}

void KSearchEntryScreen::searchIconClick()
{
    // The old list goes before the word is checked, so an empty word leaves no list.
    removeResult();
    closeKeyboard();
    const QString word = inputField()->text();
    if (!word.isEmpty())
        showResult(makeResultList(m_action, word));
}

KAcademySearchViewController::KAcademySearchViewController(QObject *parent)
    : KSearchEntryScreen(SearchRequests::academyAction, QStringLiteral("搜索院校"), parent)
{
}

KImageTextSearchViewController::KImageTextSearchViewController(QObject *parent)
    : KSearchEntryScreen(SearchRequests::materialAction, QStringLiteral("搜索资料"), parent)
{
}

KTutoriaSearchViewController::KTutoriaSearchViewController(QObject *parent)
    : KSearchEntryScreen(SearchRequests::tutorialAction, QStringLiteral("搜索教程"), parent)
{
}
