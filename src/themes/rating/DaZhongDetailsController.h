#pragma once

#include "DaZhongFrame.h"
#include "PingFenView.h"

#include "core/base/PublicController.h"
#include "kit/list/MyTableview.h"
#include "net/model/Entity_Theme.h"
#include "net/request/RequestDelegate.h"
#include "themes/detail/DetailsBottomButtonView.h"
#include "themes/detail/ThemeHeadView.h"

#include <QPointer>

#include <functional>
#include <vector>

class Label;
class QDShareView;
class pingFenButton;

// The page of a public-rating theme: the theme header, two tabs with the teachers' and the
// students' ratings under it (pinned at the top once the header has scrolled away), a like and
// rate bar, the score input and the share panel with collect, report and delete.
class DaZhongDetailsController : public PublicController,
                                 public RequestDelegate,
                                 public MyTableViewDelegate,
                                 public TableViewDataSource,
                                 public TableViewDelegate,
                                 public ThemeHeadViewDelegate,
                                 public DetailsBottomButtonViewDelegate,
                                 public PingFenViewDelegate
{
    Q_OBJECT
public:
    enum Tag
    {
        TagTheme = 0,
        TagScore = 1,
        TagLike = 2,
        TagUnlike = 3,
        TagTeachers = 4,
        TagStudents = 5,
        TagCollect = 6,
        TagUncollect = 7,
        TagReport = 8,
        TagDeleteTheme = 9,
        TagVideo = 10,
    };
    static constexpr int pageSize = 20;
    static constexpr qreal tabHeight = 50;

    explicit DaZhongDetailsController(const QString &themeID);
    ~DaZhongDetailsController() override;

    QString themeID() const { return m_themeID; }
    bool isRespons() const { return m_isRespons; }
    void setIsRespons(bool respons);
    void setDeleteDataUpate(std::function<void()> done) { m_deleteDataUpate = std::move(done); }

    const Entity_Theme &entity() const { return m_entity; }
    bool isTeacherData() const { return m_isTeacherData; }
    int pageIndex(bool teacher) const { return teacher ? m_pageTeacherIndex : m_pageStudentIndex; }
    int rowCount(bool teacher) const { return int(rows(teacher).size()); }
    const DaZhongFrame &rowAt(bool teacher, int row) const { return rows(teacher).at(size_t(row)); }
    QString count(bool teacher) const { return teacher ? m_teacherCount : m_studentCount; }

    MyTableview *daZhongTable() const { return m_table; }
    ThemeHeadView *headView() const { return m_headView; }
    DetailsBottomButtonView *detailsBottomButton() const { return m_bottom; }
    PingFenView *pingFenView() const { return m_pingFenView; }
    pingFenButton *teacherButton() const { return m_teacherButton; }
    pingFenButton *studentButton() const { return m_studentButton; }
    Label *centerLine() const { return m_centerLine; }
    QDShareView *shareView() const;

    // Requests.
    void requestFinished(FormRequest *request) override;
    void requestFailed(FormRequest *request) override;

    // Table.
    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    void PullRefreshData() override;
    void TheDrop_downRefreshData() override;

    // Header, bar, score input and navigation bar.
    void clickHeadAndName(const QString &userID, const QString &userName) override;
    void clickOneImageView(const QVariantList &mediaList, const QString &themeID) override;
    void doubleImagesClickTheme(const QStringList &largePictures, qint64 index) override;
    void clickDetailsBottomButton(int index) override;
    void PingFenNumber(const QString &text) override;
    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    std::vector<DaZhongFrame> &rows(bool teacher)
    {
        return teacher ? m_myTeacherDataArray : m_myStudentDataArray;
    }
    const std::vector<DaZhongFrame> &rows(bool teacher) const
    {
        return teacher ? m_myTeacherDataArray : m_myStudentDataArray;
    }
    void send(FormRequest *request);
    void sendTheme();
    void sendRatings(bool teacher);
    void requestThemeMessage(const ParsedReply &reply);
    void requestRatings(bool teacher, const ParsedReply &reply);
    void setViewDeta();
    void createTabs();
    void changePingFenTable(pingFenButton *tab);
    void placeOverlays();
    qreal headerBottom() const;
    qreal minimumContentHeight() const;
    void applyMinimumContentHeight();
    void openTableFooterView();
    void tableviewRefresh();
    void showShareView();
    void functionClicked(int action);

    QString m_themeID;
    bool m_isRespons = false;
    std::function<void()> m_deleteDataUpate;

    QPointer<FormRequest> m_requestData;
    QList<QPointer<FormRequest>> m_requests;
    ThemeHeadView *m_headView = nullptr;
    DetailsBottomButtonView *m_bottom = nullptr;
    Entity_Theme m_entity;
    bool m_hasEntity = false;
    bool m_isMySelef = false;
    QPointer<PingFenView> m_pingFenView;
    pingFenButton *m_teacherButton = nullptr;
    pingFenButton *m_studentButton = nullptr;
    Label *m_centerLine = nullptr;
    MyTableview *m_table = nullptr;
    bool m_isTeacherData = true;
    int m_pageTeacherIndex = 1;
    int m_pageStudentIndex = 1;
    std::vector<DaZhongFrame> m_myTeacherDataArray;
    std::vector<DaZhongFrame> m_myStudentDataArray;
    QString m_teacherCount = QStringLiteral("0");
    QString m_studentCount = QStringLiteral("0");
    qreal m_offsetTeachet = 0;
    qreal m_offsetStudent = 0;
    QPointer<QDShareView> m_shareview;
};
