#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

// One entry of a navigation bar's left or right side: a custom view, or a fixed space (negative
// widths pull the next item towards the bar's edge).
class BarButtonItem
{
public:
    explicit BarButtonItem(QWidget *customView) : m_view(customView) {}
    static BarButtonItem fixedSpace(qreal width)
    {
        BarButtonItem item(nullptr);
        item.m_width = width;
        return item;
    }
    QWidget *customView() const { return m_view; }
    bool isFixedSpace() const { return !m_view; }
    qreal width() const { return m_width; }

private:
    QPointer<QWidget> m_view;
    qreal m_width = 0;
};

// What a screen shows in the navigation bar while it is on top: left items, a title (text or a
// custom title view) and right items. The item owns the custom views it is given; the bar borrows
// them while the screen is on top.
class NavigationItem : public QObject
{
    Q_OBJECT
public:
    explicit NavigationItem(QObject *parent = nullptr);
    ~NavigationItem() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    QWidget *titleView() const { return m_titleView; }
    void setTitleView(QWidget *view);

    QList<BarButtonItem> leftBarButtonItems() const { return m_left; }
    void setLeftBarButtonItems(const QList<BarButtonItem> &items);
    void setLeftBarButtonItem(QWidget *customView);
    QList<BarButtonItem> rightBarButtonItems() const { return m_right; }
    void setRightBarButtonItems(const QList<BarButtonItem> &items);
    void setRightBarButtonItem(QWidget *customView);
    // The first custom view on each side (nullptr when none).
    QWidget *leftView() const;
    QWidget *rightView() const;

    bool hidesBackButton() const { return m_hidesBackButton; }
    void setHidesBackButton(bool hides);

    // Every custom view the item holds.
    QList<QWidget *> allViews() const;
    // Takes a view back from a bar: hidden, kept until the item dies.
    void shelve(QWidget *view);

signals:
    void changed();

private:
    void adopt(QWidget *view);
    void release(const QList<QWidget *> &old);
    QWidget *shelf();

    QString m_title;
    QPointer<QWidget> m_titleView;
    QList<BarButtonItem> m_left, m_right;
    bool m_hidesBackButton = false;
    QWidget *m_shelf = nullptr;
    QList<QPointer<QWidget>> m_dropped;
};
