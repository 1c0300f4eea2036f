#pragma once

#include "ExamStyle.h"

#include "core/base/PublicController.h"

#include <QPointer>

class KExamOBJandSUBTableView;
#include "KExamSpecialtyScreeningView.h"
class QDLeftRightStrButton;

// "知识测练": the objective and subjective papers of one subject, switched by a two-button
// header; the subject comes from a panel that drops from the title. Both lists load at once
// and again on every subject change.
class KExamViewController : public PublicController
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr int objectiveTag = 1999;
        static constexpr int subjectiveTag = 2000;
        static constexpr qreal headerHeight = 50;
        static constexpr qreal lineHeight = 2;
        static constexpr qreal titleSideRoom = 90; // the title view is W - 90 wide
        static constexpr qreal titleHeight = 44;
        static constexpr qreal subjectSize = 18;
        static constexpr qreal glyphSize = 15;
        static constexpr qreal panelTop = 65;
        static constexpr qreal barsHeight = 64; // status bar and navigation bar
        static inline const QColor chosen = ExamStyle::pink;
        static inline const QColor plain = ExamStyle::grey;
        static inline const QColor plainLine = ExamStyle::line;
        static inline const QColor headerGround = ExamStyle::ground;
        static inline const QColor subjectText = ExamStyle::lightGrey;
        static inline const QColor glyphText = ExamStyle::grey;
        static inline const QColor backGlyph = ExamStyle::red;
        static inline const QString objective = QStringLiteral("客观题");
        static inline const QString subjective = QStringLiteral("主观题");
        static inline const QString firstSubject = QStringLiteral("美术");
        static inline const QString closedGlyph = QStringLiteral("\u2013");
        static inline const QString openGlyph = QStringLiteral("?");
    };

    explicit KExamViewController(QObject *parent = nullptr);
    ~KExamViewController() override;

    void NavButtonClick(Button *sender) override;

    QString selectSpecialty() const { return m_selectSpecialty; }
    QDLeftRightStrButton *navTitle() const { return m_navTitle; }
    KExamSpecialtyScreeningView *specialtyScreeningView() const { return m_panel; }
    Button *OBJQButton() const { return m_objectiveButton; }
    Button *SUBQButton() const { return m_subjectiveButton; }
    QWidget *OBJQLine() const { return m_objectiveLine; }
    QWidget *SUBQLine() const { return m_subjectiveLine; }
    KExamOBJandSUBTableView *ObjectiveTableView() const { return m_objectiveList; }
    KExamOBJandSUBTableView *SubjectiveTableView() const { return m_subjectiveList; }

    // The panel reported a subject: both lists reload for it.
    void chooseSpecialty(const QString &name);

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    void buildTitle();
    void buildHeader();
    KExamOBJandSUBTableView *makeList(int type, qreal top);
    void headerButtonClick(Button *sender);
    void titleClick();
    // Closes the panel and shows the closed glyph.
    void closePanel();
    void openPanel();
    static int subjectIDOf(const QString &name);

    QString m_selectSpecialty;
    QDLeftRightStrButton *m_navTitle = nullptr;
    QPointer<KExamSpecialtyScreeningView> m_panel;
    Button *m_objectiveButton = nullptr;
    Button *m_subjectiveButton = nullptr;
    QWidget *m_objectiveLine = nullptr;
    QWidget *m_subjectiveLine = nullptr;
    KExamOBJandSUBTableView *m_objectiveList = nullptr;
    KExamOBJandSUBTableView *m_subjectiveList = nullptr;
};
