#pragma once

#include "core/base/PublicController.h"

class KHotThemeView;

// "热门主题": the hot-theme list under a titled bar with a back button.
class KHotThemeViewController : public PublicController
{
    Q_OBJECT
public:
    explicit KHotThemeViewController(QObject *parent = nullptr);

    KHotThemeView *hotThemeView() const { return m_list; }

    void NavButtonClick(Button *sender) override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    KHotThemeView *m_list = nullptr;
};
