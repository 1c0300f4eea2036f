#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>

// What a screen shows in a tab bar: a title and a picture pair or an icon-font glyph pair.
class TabBarItem : public QObject
{
    Q_OBJECT
public:
    explicit TabBarItem(QObject *parent = nullptr) : QObject(parent) {}

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title, emit changed(); }
    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image) { m_image = image, emit changed(); }
    QPixmap selectedImage() const { return m_selectedImage; }
    void setSelectedImage(const QPixmap &image) { m_selectedImage = image, emit changed(); }
    // Icon-font glyphs, used when no picture is set.
    QString glyph() const { return m_glyph; }
    void setGlyph(const QString &glyph) { m_glyph = glyph, emit changed(); }
    QString selectedGlyph() const { return m_selectedGlyph; }
    void setSelectedGlyph(const QString &glyph) { m_selectedGlyph = glyph, emit changed(); }
    QString badgeValue() const { return m_badge; }
    void setBadgeValue(const QString &badge) { m_badge = badge, emit changed(); }

signals:
    void changed();

private:
    QString m_title, m_glyph, m_selectedGlyph, m_badge;
    QPixmap m_image, m_selectedImage;
};
