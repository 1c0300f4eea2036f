#pragma once

#include "ReusableView.h"

// A grid item's view: transparent unless given a background; subclasses fill contentView().
class CollectionViewCell : public ReusableView
{
    Q_OBJECT
public:
    explicit CollectionViewCell(const QString &reuseIdentifier, QWidget *parent = nullptr);
};
