#pragma once

#include "ObjectveListModel.h"
#include "SubjectiveModel.h"

#include "net/request/RequestResult.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class SessionClient;
class ThemeRequests;

// Every request of the knowledge tests (paper lists, an objective paper and its hand-in, the
// questions of a subjective paper, a question's video) and of the homework that shares their
// area. Make one as a child of the screen: its answers run only while the screen lives.
class ExamRequests : public QObject
{
    Q_OBJECT
public:
    enum class PaperKind
    {
        Objective,  // "5101", its papers under "TestPapersList"
        Subjective, // "5201", its papers under "ExamPapersList"
    };
    // A reply's "Value" read as JSON; readable false when it is missing, not JSON or null.
    template <typename T> struct Read
    {
        bool readable = false;
        T value{};
    };
    // A page of paper dictionaries, in reply order (a null or missing list is an empty page).
    using PageResult = RequestResult<Read<QVariantList>>;
    // The paper, when "Value" is an object with at least one key.
    using PaperResult = RequestResult<Read<std::optional<ObjectveListModel>>>;
    using QuestionsResult = RequestResult<Read<QList<SubjectiveModel>>>;
    // The address to play ("VideoPath").
    using VideoResult = RequestResult<Read<QString>>;
    using PlainResult = RequestResult<NoPayload>;
    template <typename Result> using Answer = std::function<void(const Result &result)>;

    explicit ExamRequests(QObject *owner);

    static QString actionOf(PaperKind kind);
    // The user the tests are taken by: the current user's ID, else the stored sign-in's.
    static QString signedInUserID();
    // A page of papers of a subject; paging holds "PageIndex" and "PageShowNumber". A newer page
    // of the same kind drops an older one's reply.
    bool papers(PaperKind kind, int subjectID, const QString &userID, const QVariantMap &paging,
                Answer<PageResult> answer);
    // The questions of an objective paper ("5110").
    bool objectivePaper(const QString &papersID, Answer<PaperResult> answer);
    // Hands in a score ("5131"); nothing is sent while a hand-in of the paper is under way.
    bool handIn(const QString &papersID, const QString &userID, int fraction, Answer<PlainResult> answer);
    // The questions of a subjective paper ("5210").
    bool subjectiveQuestions(const QString &papersID, Answer<QuestionsResult> answer);
    // The play address of a video (`ThemeRequests::video`).
    bool video(const QString &videoID, Answer<VideoResult> answer);

    // ---- Homework
    // A page of the user's homework ("5420").
    bool doHomeworkList(const QString &userID, const QString &pageIndex, const QString &pageShowNum,
                        Answer<PlainResult> answer);
    // One homework by its ID ("5210").
    bool doHomeworkList(const QString &id, Answer<PlainResult> answer);
    // Assigns homework to a class ("5401").
    bool arrangementHomework(const QString &userID, const QString &classID, const QString &mediaType,
                             const QVariant &mediaIDItem, const QString &content, const QString &endTime,
                             Answer<PlainResult> answer);

private:
    bool sendPlain(const QString &action, const QVariantMap &param, Answer<PlainResult> answer);
    QString keyOf(const QString &name) const;

    SessionClient *m_client = nullptr;
    ThemeRequests *m_themes = nullptr;
};
