/*
 * Reads one banner advert from a reply map, and maps an advert label kind to its word and colour.
 * Null integer fields fall back to a default, and text fields go through the shared text
 * conversion.
 */
#include "AdvertRecords.h"

#include "platform/util/VariantText.h"

#include <array>

QDCollectionModel QDCollectionModel::QDDataModelWithDict(const QVariantMap &dic)
{
    // Only a null value takes the fallback; any other value goes through the integer conversion,
    // whatever it holds.
    const auto integer = [&dic](const char *key, int onNull) {
        const QVariant value = dic.value(QLatin1String(key));
        return VariantText::isNull(value) ? onNull : VariantText::intValue(value);
    };
    const auto text = [&dic](const char *key) { return VariantText::text(dic.value(QLatin1String(key))); };
    QDCollectionModel m;
    m.QD_AdverType = integer("AdverType", 0);
    m.QD_AdverLabelType = integer("AdverLabelType", 0);
    m.QD_EventType = integer("EventType", -1);
    m.QD_AdverUrl = text("AdverUrl");
    m.QD_Title = text("Title");
    m.QD_ImageUrl = text("ImageUrl");
    m.QD_StudyMethodTypeID = text("StudyMethodTypeID");
    m.QD_StudyMethodTypeIsFinal = integer("StudyMethodTypeIsFinal", 0);
    m.QD_AdverID = text("AdverID");
    return m;
}

std::optional<AdverLabelKind> AdverLabelKind::of(int kind)
{
    static const std::array<std::pair<const char16_t *, QRgb>, 5> kinds{{
        {u"推荐", 0x52c3f1},
        {u"新闻", 0x8ec43c},
        {u"广告", 0x2b71b8},
        {u"热点", 0xf08200},
        {u"视频", 0xea535d},
    }};
    // Kinds count from 1, so kind 3 reads the third pair. Zero, negative kinds and anything above
    // 5 give nothing.
    if (kind < 1 || kind > int(kinds.size()))
        return std::nullopt;
    const auto &[word, rgb] = kinds[kind - 1];
    return AdverLabelKind{QString::fromUtf16(word), QColor::fromRgb(rgb)};
}
