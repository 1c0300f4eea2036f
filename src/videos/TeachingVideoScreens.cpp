#include "TeachingVideoScreens.h"

#include "core/base/PublicController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"

namespace {
// Names the video until its page is wired in.
class TeachingVideoStandIn : public PublicController
{
public:
    explicit TeachingVideoStandIn(const QString &title) : m_title(title)
    {
        setHidesBottomBarWhenPushed(true);
    }

protected:
    void viewDidLoad() override
    {
        PublicController::viewDidLoad();
        SetNavStateTitle(m_title, QStringLiteral("<"), QString(), false);
    }
    void NavButtonClick(Button *sender) override
    {
        if (sender && sender->tag() == kLeftTag && navigationController())
            navigationController()->popViewController(true);
    }

private:
    QString m_title;
};
} // namespace

TeachingVideoScreens &TeachingVideoScreens::shared()
{
    static TeachingVideoScreens screens;
    return screens;
}

ViewController *TeachingVideoScreens::pageFor(const InstructionalCollectionModel &video)
{
    if (const auto &maker = shared().collectionPage)
        return maker(video);
    return new TeachingVideoStandIn(video.InstructionalM_VideoTitle);
}
