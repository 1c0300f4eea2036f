#pragma once

#include <functional>
#include <memory>

class ArtCircleSearchCellModel;
class ViewController;

// The circle screens that lead to one another (lists to a circle's page, its introduction to the
// editor, the created circles to the creator), set once at start-up so each screen family can be
// built and tested on its own. Unset, they open nothing.
struct CirclePages
{
    // Who opens a circle's page: the circle lists (`ArtCircleDetailController`) or the hot
    // circles and the home screens (`KCircleDetailController`). Both behave the same.
    enum class DetailKind
    {
        Art,
        Hot,
    };

    std::function<ViewController *(const std::shared_ptr<ArtCircleSearchCellModel> &record, DetailKind kind)>
        detail;
    // Null record: a new circle; else the circle to edit, which the editor updates in place.
    std::function<ViewController *(const std::shared_ptr<ArtCircleSearchCellModel> &editing)> creation;

    static CirclePages &shared();
};
