#pragma once

#include <functional>

class ViewController;

// Makers of the screens the shell opens but does not own: the five tab roots and the sign-in
// screen. The subsystems that build them set these once at start-up; while one is unset the shell
// shows a plain tab root, respectively offers no sign-in.
struct ShellScreens
{
    std::function<ViewController *()> home;
    std::function<ViewController *()> videos;
    std::function<ViewController *()> circles;
    std::function<ViewController *()> discover;
    std::function<ViewController *()> me;
    // The sign-in screen, the root of the stack the shell presents.
    std::function<ViewController *()> login;
    // "绑定手机号码": binds a phone to the signed-in account; pushed.
    std::function<ViewController *()> phoneBinding;

    static ShellScreens &shared();
    // What maker makes, or a plain tab root when it is unset.
    static ViewController *makeTabRoot(const std::function<ViewController *()> &maker);
};
