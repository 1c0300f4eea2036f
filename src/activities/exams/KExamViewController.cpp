/*
 * Drives a screen of objective and subjective papers. A title button shows the chosen subject and
 * opens a subject panel, a two-tab header switches between views, and two lists, objective (type
 * 0) and subjective (type 1), share one place with only one shown. The panel is built on first
 * open as a window overlay, reports back through callbacks guarded by a QPointer, and is deleted
 * with the controller. The title's selected state records whether the panel is open. Choosing a
 * subject relabels the title and reloads both lists for the new subject ID.
 */
#include "KExamViewController.h"

#include "KExamOBJandSUBTableView.h"
#include "KExamSpecialtyScreeningView.h"

#include "core/common/CommonHelper.h"
#include "kit/ui/QDLeftRightStrButton.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

KExamViewController::KExamViewController(QObject *parent) : PublicController(parent) {}

// m_panel is a QPointer, so if the panel was already destroyed this deletes nothing.
KExamViewController::~KExamViewController()
{
    // The panel lives in the window, not in the screen's view.
    delete m_panel;
}

int KExamViewController::subjectIDOf(const QString &name)
{
    // QString::toInt gives 0 when the helper's ID is not a number.
    return CommonHelper::SpecialtyChangeSpecialtyID(name).toInt();
}

void KExamViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    // Set before buildTitle and makeList, which read it for the title text and the lists' subject
    // ID.
    m_selectSpecialty = Style::firstSubject;
    buildTitle();
    buildHeader();
    const qreal top = Style::headerHeight + Style::lineHeight;
    m_objectiveList = makeList(0, top);
    m_subjectiveList = makeList(1, top);
    // Hidden to match the header, which starts with the objective tab chosen; both lists still
    // load now.
    m_subjectiveList->hide();
    m_objectiveList->loadViewData();
    m_subjectiveList->loadViewData();
}

void KExamViewController::buildTitle()
{
    m_navTitle = new QDLeftRightStrButton;
    // On a 375-wide screen the title view is 375 - 90 = 285 wide and 44 high.
    m_navTitle->resize(int(ScreenMetrics::W() - Style::titleSideRoom), int(Style::titleHeight));
    m_navTitle->setBackgroundColor(Qt::transparent);
    m_navTitle->setLeftWidthProportion(5.0 / 9.0, 4.0 / 9.0, 0, 0);
    m_navTitle->setLeftLableFont(Style::subjectSize, Style::glyphSize, true);
    m_navTitle->leftLable()->setTextColor(Style::subjectText);
    m_navTitle->leftLable()->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_navTitle->leftLable()->setText(m_selectSpecialty);
    m_navTitle->rightLable()->setTextColor(Style::glyphText);
    m_navTitle->rightLable()->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_navTitle->rightLable()->setText(Style::closedGlyph);
    // Each tap toggles the panel; titleClick decides from the title's selected state.
    connect(m_navTitle, &Button::clicked, this, [this] { titleClick(); });
    SetNavStateTitleView(m_navTitle, ExamStyle::backGlyph, Style::backGlyph, QString(), QColor(), false);
}

void KExamViewController::buildHeader()
{
    const qreal half = ScreenMetrics::W() / 2;
    const auto makeButton = [this](const QString &title, int tag, const QRectF &frame) {
        auto *button = new Button(view());
        button->setTitle(title);
        button->setTag(tag);
        button->setBackgroundColor(Style::headerGround);
        button->setGeometry(frame.toRect());
        connect(button, &Button::clicked, this, [this](Button *sender) { headerButtonClick(sender); });
        button->show();
        return button;
    };
    const auto makeLine = [this](const QRectF &frame, const QColor &colour) {
        auto *line = new QWidget(view());
        line->setGeometry(frame.toRect());
        View::setBackgroundColor(line, colour);
        line->show();
        return line;
    };
    m_objectiveButton =
        makeButton(Style::objective, Style::objectiveTag, QRectF(0, 0, half, Style::headerHeight));
    m_objectiveButton->setTitleColor(Style::chosen);
    m_objectiveButton->setSelected(true);
    m_objectiveLine = makeLine(QRectF(0, Style::headerHeight, half, Style::lineHeight), Style::chosen);
    m_subjectiveButton =
        makeButton(Style::subjective, Style::subjectiveTag, QRectF(half, 0, half, Style::headerHeight));
    m_subjectiveButton->setTitleColor(Style::plain);
    m_subjectiveLine = makeLine(QRectF(half, Style::headerHeight, half, Style::lineHeight), Style::plainLine);
}

KExamOBJandSUBTableView *KExamViewController::makeList(int type, qreal top)
{
    // Lists fill the space from below the header line down to the bottom, less the bars. On a
    // 667-high screen that is 667 - 52 - 64 = 551.
    const QRectF frame(0, top, ScreenMetrics::W(), ScreenMetrics::H() - top - Style::barsHeight);
    auto *list = new KExamOBJandSUBTableView(frame.toRect(), view());
    list->setTableType(type);
    list->setSubjectID(subjectIDOf(m_selectSpecialty));
    list->setSuperDelegate(this);
    list->show();
    return list;
}

void KExamViewController::headerButtonClick(Button *sender)
{
    // Every tab, line and list is reset first, then only the sender's set is marked. A tag other
    // than objectiveTag counts as subjective.
    for (Button *button : {m_objectiveButton, m_subjectiveButton}) {
        button->setTitleColor(Style::plain);
        button->setSelected(false);
    }
    View::setBackgroundColor(m_objectiveLine, Style::plainLine);
    View::setBackgroundColor(m_subjectiveLine, Style::plainLine);
    m_objectiveList->hide();
    m_subjectiveList->hide();
    const bool objective = sender->tag() == Style::objectiveTag;
    sender->setTitleColor(Style::chosen);
    sender->setSelected(true);
    View::setBackgroundColor(objective ? m_objectiveLine : m_subjectiveLine, Style::chosen);
    (objective ? m_objectiveList : m_subjectiveList)->show();
}

void KExamViewController::titleClick()
{
    if (m_navTitle->isSelected())
        closePanel();
    else
        openPanel();
}

void KExamViewController::openPanel()
{
    // Without a key window nothing changes, so the title stays unselected and the next tap tries
    // again.
    Window *window = Window::keyWindow();
    if (!window)
        return;
    m_navTitle->setSelected(true);
    m_navTitle->rightLable()->setText(Style::openGlyph);
    // Built once, 65 points down and spanning the rest of the screen; later opens only show it
    // again.
    if (!m_panel) {
        const QRectF frame(0, Style::panelTop, ScreenMetrics::W(), ScreenMetrics::H() - Style::panelTop);
        m_panel = new KExamSpecialtyScreeningView(frame.toRect());
        m_panel->setShowPoint(QPointF(0, 0));
        // The callbacks hold a QPointer, so a call after the controller is gone does nothing.
        QPointer<KExamViewController> screen(this);
        m_panel->setBackClick([screen](const QString &name) {
            if (screen)
                screen->chooseSpecialty(name);
        });
        m_panel->setOutsideClick([screen] {
            if (screen)
                screen->closePanel();
        });
        window->addOverlay(m_panel, false);
    }
    m_panel->hiddenMySelf(false);
}

void KExamViewController::closePanel()
{
    // Both pointers are checked, because this also runs from viewWillDisappear and the back
    // button, and the panel may never have been opened.
    if (m_navTitle) {
        m_navTitle->setSelected(false);
        m_navTitle->rightLable()->setText(Style::closedGlyph);
    }
    if (m_panel)
        m_panel->hiddenMySelf(true);
}

void KExamViewController::chooseSpecialty(const QString &name)
{
    // The panel has already hidden itself; this resets the title's selected state and glyph.
    closePanel();
    m_navTitle->leftLable()->setText(name);
    m_selectSpecialty = name;
    // The hidden list reloads too, so switching tabs afterwards shows the new subject.
    for (KExamOBJandSUBTableView *list : {m_objectiveList, m_subjectiveList}) {
        list->setSubjectID(subjectIDOf(name));
        list->loadViewData();
    }
}

void KExamViewController::viewWillDisappear(bool animated)
{
    PublicController::viewWillDisappear(animated);
    // The panel lies over the whole stack: it never outlives the screen on screen.
    closePanel();
}

void KExamViewController::NavButtonClick(Button *sender)
{
    // Only the left button is handled here; other tags do nothing.
    if (!sender || sender->tag() != kLeftTag)
        return;
    closePanel();
    if (navigationController())
        navigationController()->popViewController(true);
}
