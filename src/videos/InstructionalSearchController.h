#pragma once

#include "core/base/PublicController.h"

class BoxView;
class InstructionalScrollerView;
class QLineEdit;

// "搜索教学视频": a bordered search box in the bar over a teaching video list. The glyph "T" and
// the return key search with the word as typed; an empty field empties the list and shows its
// tip. Presented in its own navigation stack; "<" dismisses it.
class InstructionalSearchController : public PublicController
{
    Q_OBJECT
public:
    explicit InstructionalSearchController(QObject *parent = nullptr);

    BoxView *searchView() const { return m_searchView; }
    QLineEdit *inputField() const { return m_inputField; }
    Button *searchButton() const { return m_searchButton; }
    InstructionalScrollerView *listScrollerView() const { return m_list; }

    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setNav();
    void layOutSearchBox();
    void createListScrollView();
    void searchIconClick();

    BoxView *m_searchView = nullptr;
    QLineEdit *m_inputField = nullptr;
    Button *m_searchButton = nullptr;
    InstructionalScrollerView *m_list = nullptr;
};
