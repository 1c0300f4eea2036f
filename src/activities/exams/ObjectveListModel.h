#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

// One question of an objective paper; the right answer travels with it.
struct TestPapersQueListModel
{
    QString TPQLM_ID;
    QString TPQLM_Fraction;
    QString TPQLM_QueName;
    QString TPQLM_CreateDate;
    QString TPQLM_QueAnswer;
    QVariantList TPQLM_OptionsList; // {"QueWord", "QueOptions"} each

    static TestPapersQueListModel TestPapersQueListModelWithDict(const QVariantMap &dict);
};

// An objective paper: its questions, the total points and the time allowed in seconds.
struct ObjectveListModel
{
    QList<TestPapersQueListModel> OLM_TestPapersQueList;
    int OLM_Count = 0;
    int OLM_AllFraction = 0;
    int OLM_SetTime = 0;

    static ObjectveListModel ObjectveListModelWithDict(const QVariantMap &dict);
    // The score of the choices (question index -> letter): the points of every question whose
    // answer is the letter chosen.
    double OverallScore(const QMap<int, QString> &choices) const;
};
