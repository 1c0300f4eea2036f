#pragma once

#include <QString>
#include <QVariantMap>

#include <memory>

// One member of a circle as the member lists show it.
class BriefIntroductionModel
{
public:
    BriefIntroductionModel() = default;
    // A null text becomes "", a null "IsAdmin" 0; a missing key leaves the field as it is.
    void initWithDict(const QVariantMap &dic);
    static std::shared_ptr<BriefIntroductionModel> BFDataModelWithDict(const QVariantMap &dic);

    QString BF_ID;
    QString BF_HeaderUrl;
    QString BF_UserName;
    int BF_IsAdmin = 0;
    float BF_HeightCell = 0;
};

using BriefIntroductionModelList = QList<std::shared_ptr<BriefIntroductionModel>>;
