#pragma once

#include "DaZhongFrame.h"
#include "PingFenView.h"

#include "kit/list/MyTableview.h"
#include "kit/list/PagedListHost.h"
#include "themes/detail/ThemePageController.h"

#include <QPointer>

#include <algorithm>
#include <functional>
#include <vector>

class Label;
class pingFenButton;

// The page of a public-rating theme: the theme header, two tabs with the teachers' and the
// students' ratings under it (pinned at the top once the header has scrolled away), a like and
// rate bar, the score input and the share panel with collect, report and delete.
class DaZhongDetailsController : public ThemePageController,
                                 public TableViewDataSource,
                                 public TableViewDelegate,
                                 public PingFenViewDelegate
{
    Q_OBJECT
public:
    static constexpr int pageSize = 20;
    static constexpr qreal tabHeight = 50;

    explicit DaZhongDetailsController(const QString &themeID);
    ~DaZhongDetailsController() override;

    bool isRespons() const { return m_isRespons; }
    void setIsRespons(bool respons);
    void setDeleteDataUpate(std::function<void()> done) { setDeleteDataUpdate(std::move(done)); }

    bool isTeacherData() const { return m_isTeacherData; }
    int pageIndex(bool teacher) const { return std::max(paging(teacher)->pageIndex(), 1); }
    // Each tab pages on its own; the table follows the current tab's.
    PagedListHost *paging(bool teacher) const { return teacher ? m_teacherPages : m_studentPages; }
    int rowCount(bool teacher) const { return int(rows(teacher).size()); }
    const DaZhongFrame &rowAt(bool teacher, int row) const { return rows(teacher).at(size_t(row)); }
    QString count(bool teacher) const { return teacher ? m_teacherCount : m_studentCount; }

    MyTableview *daZhongTable() const { return m_table; }
    PingFenView *pingFenView() const { return m_pingFenView; }
    pingFenButton *teacherButton() const { return m_teacherButton; }
    pingFenButton *studentButton() const { return m_studentButton; }
    Label *centerLine() const { return m_centerLine; }

    // Table.
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;

    // Header and score input.
    void clickHeadAndName(const QString &userID, const QString &userName) override;
    void clickOneImageView(const QVariantList &mediaList, const QString &themeID) override;
    void doubleImagesClickTheme(const QStringList &largePictures, qint64 index) override;
    void PingFenNumber(const QString &text) override;

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    QString shareTag() const override;
    void secondBarButtonClicked() override;
    void takeAnswer(AnswerEnd end, const std::function<void()> &handle) override;
    void requestThemeMessage(const ThemeRequests::ThemeResult &result) override;
    void likeTaken() override { setViewDeta(); }
    void collectTaken() override { setViewDeta(); }
    bool popsAnimated() const override { return true; }

private:
    std::vector<DaZhongFrame> &rows(bool teacher)
    {
        return teacher ? m_myTeacherDataArray : m_myStudentDataArray;
    }
    const std::vector<DaZhongFrame> &rows(bool teacher) const
    {
        return teacher ? m_myTeacherDataArray : m_myStudentDataArray;
    }
    PagedListHost *makePaging(bool teacher);
    void sendRatings(bool teacher, const PageRequest &request);
    void requestRatings(bool teacher, quint64 ticket, const ThemeRequests::RatingPageResult &result);
    void takeRatings(bool teacher, int first);
    void setViewDeta();
    void createTabs();
    void changePingFenTable(pingFenButton *tab);
    void placeOverlays();
    qreal headerBottom() const;
    qreal minimumContentHeight() const;
    void applyMinimumContentHeight();
    void openTableFooterView();
    // Once a pull's control has given its room back: the minimum height, and after a pull-up
    // the header out of view.
    void afterPull(bool header, bool footer);

    bool m_isRespons = false;

    QPointer<PingFenView> m_pingFenView;
    pingFenButton *m_teacherButton = nullptr;
    pingFenButton *m_studentButton = nullptr;
    Label *m_centerLine = nullptr;
    MyTableview *m_table = nullptr;
    bool m_isTeacherData = true;
    PagedListHost *m_teacherPages = nullptr;
    PagedListHost *m_studentPages = nullptr;
    std::vector<DaZhongFrame> m_myTeacherDataArray;
    std::vector<DaZhongFrame> m_myStudentDataArray;
    QString m_teacherCount = QStringLiteral("0");
    QString m_studentCount = QStringLiteral("0");
    qreal m_offsetTeachet = 0;
    qreal m_offsetStudent = 0;
};
