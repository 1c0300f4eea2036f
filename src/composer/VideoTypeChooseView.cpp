/*
 * Builds the video-type step: a white page, a 64-pixel step bar, and the grid made by the shared
 * ComposerParts maker placed below the bar.
 */
#include "VideoTypeChooseView.h"

#include "PostStepBar.h"

#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"

VideoTypeChooseView::VideoTypeChooseView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    auto *page = new BoxView(Qt::white, this);
    page->setGeometry(rect());

    PostStepBar::Look look;
    look.height = 64;
    look.glyphSize = 25;
    look.accent = QColor(230, 3, 68);
    look.backFrame = QRect(0, 20, 50, 44);
    m_bar = new PostStepBar(QStringLiteral("视频类型"), look, this);
    connect(m_bar->leftButton(), &Button::clicked, this, [this] { hide(); });
    connect(m_bar->rightButton(), &Button::clicked, this, [this] {
        // Reads the selection before hiding the step; when no grid was made, the action gets an
        // empty list.
        const QVariantList chosen = m_grid ? m_grid->getSelectListData() : QVariantList();
        if (m_action)
            m_action(chosen);
        hide();
    });

    const QRect gridFrame(0, 64, frame.width(), frame.height() - 64);
    // The grid exists only when a maker is registered; otherwise the page has just the bar.
    if (const auto &maker = ComposerParts::shared().videoTypeGrid) {
        m_grid.reset(maker(gridFrame, this));
        if (m_grid && m_grid->view())
            m_grid->view()->setGeometry(gridFrame);
    }
}

VideoTypeChooseView::~VideoTypeChooseView() = default;
