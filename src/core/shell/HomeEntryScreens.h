#pragma once

#include <QUrl>

#include <functional>

class ViewController;

// Makers of the screens of the tests, activities and tasks part that the home tab's entry grid,
// its adverts, the me tab and the task list open. Set once at start-up by the part that builds
// each screen; while one is unset its opener opens nothing.
struct HomeEntryScreens
{
    // Tag 103, "周边艺友": the nearby users.
    std::function<ViewController *()> nearbyUsers;
    // "知识测练": the list of objective and subjective papers.
    std::function<ViewController *()> exams;
    // The activity list: every activity, or only those the signed-in user takes part in.
    std::function<ViewController *(bool mine)> activityList;
    // One activity's web page at the address (adverts of kind 0, activity rows); nullptr for an
    // address that is not http or https.
    std::function<ViewController *(const QUrl &url)> activityPage;
    // "任务": the task list.
    std::function<ViewController *()> tasks;
    // The signed-in user's profile editor (a task opens it).
    std::function<ViewController *()> profileEditor;

    static HomeEntryScreens &shared();
};
