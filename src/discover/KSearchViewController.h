#pragma once

#include "KSearchResultViewController.h"

#include "core/base/PublicController.h"
#include "platform/ui/scroll/TableView.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class BoxView;
class Label;
class QLineEdit;

// What the search screens share: the bordered search box in the bar (field and search glyph),
// the back glyph that dismisses the screen, and the result list embedded behind the bar. Each
// search makes a new result list for the word as typed; the one shown before goes.
class KSearchScreen : public PublicController
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal boxHeight = 35;
        static constexpr qreal glyphSize = 22;
        static inline const QString searchGlyph = QStringLiteral("T");
        static inline const QColor fieldText = QColor::fromRgbF(0.2863f, 0.2863f, 0.2863f);
    };

    BoxView *searchView() const { return m_searchView; }
    QLineEdit *inputField() const { return m_inputField; }
    Button *searchButton() const { return m_searchButton; }
    // The result list shown, if any.
    KSearchResultViewController *resultController() const { return m_result; }

    void closeVC();
    virtual void searchIconClick() = 0;
    void NavButtonClick(Button *sender) override;

    // Makes the result list of an Action for a word (the five lists by their Actions).
    static KSearchResultViewController *makeResultList(const QString &action, const QString &word);

protected:
    explicit KSearchScreen(QObject *parent = nullptr);
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The box's left part (none on the entry screens); the field starts after it.
    virtual qreal leftPartWidth() const { return 10; }
    virtual void buildLeftPart() {}
    virtual QString placeholder() const = 0;
    // A press on the bare screen.
    virtual void screenTouched();

    void removeResult();
    void showResult(KSearchResultViewController *list);
    void closeKeyboard();

private:
    void setNav();
    void layOutSearchBox();

    BoxView *m_searchView = nullptr;
    QLineEdit *m_inputField = nullptr;
    Button *m_searchButton = nullptr;
    QPointer<KSearchResultViewController> m_result;
};

// The global search: a category box with a drop-down of five categories before the field.
class KSearchViewController : public KSearchScreen, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    struct Category
    {
        QString title;
        QString placeholder;
        QString action;
    };
    struct MenuStyle
    {
        static constexpr qreal width = 150;
        static constexpr qreal height = 240;
        static constexpr qreal boxWidth = 60;
        static inline const QString background = QStringLiteral("ios-下拉框");
        static inline const QString closedGlyph = QStringLiteral("–");
        static inline const QString openGlyph = QStringLiteral("?");
        static inline const QColor title = QColor::fromRgbF(0.2784f, 0.2706f, 0.2706f);
    };
    static const QList<Category> &categories();

    explicit KSearchViewController(QObject *parent = nullptr);

    QStringList menuTitleArr() const;
    Button *leftSearchMenu() const { return m_leftSearchMenu; }
    Label *textLabel() const { return m_textLabel; }
    Label *indicatorIconLabel() const { return m_indicatorIconLabel; }
    QWidget *menuView() const { return m_menuView; }
    TableView *menuTableView() const { return m_menuTableView; }

    void menuClick();
    void searchIconClick() override;

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    qreal leftPartWidth() const override { return MenuStyle::boxWidth + 1 + 5; }
    void buildLeftPart() override;
    QString placeholder() const override;
    void screenTouched() override;

private:
    void setMenuShown(bool shown);
    void setupTableView();
    int categoryIndex() const;

    Button *m_leftSearchMenu = nullptr;
    Label *m_textLabel = nullptr;
    Label *m_indicatorIconLabel = nullptr;
    QWidget *m_menuView = nullptr;
    TableView *m_menuTableView = nullptr;
};

// The discover tab's search of one category: academies, study materials or tutorials. An empty
// word clears the list.
class KSearchEntryScreen : public KSearchScreen
{
    Q_OBJECT
public:
    void searchIconClick() override;

protected:
    KSearchEntryScreen(const QString &action, const QString &placeholder, QObject *parent);
    QString placeholder() const override { return m_placeholder; }

private:
    QString m_action;
    QString m_placeholder;
};

class KAcademySearchViewController : public KSearchEntryScreen
{
    Q_OBJECT
public:
    explicit KAcademySearchViewController(QObject *parent = nullptr);
};

class KImageTextSearchViewController : public KSearchEntryScreen
{
    Q_OBJECT
public:
    explicit KImageTextSearchViewController(QObject *parent = nullptr);
};

class KTutoriaSearchViewController : public KSearchEntryScreen
{
    Q_OBJECT
public:
    explicit KTutoriaSearchViewController(QObject *parent = nullptr);
};
