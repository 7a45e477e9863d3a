/*
 * Orders placeholder cells by comparing the overlay items they point to; a missing twin sorts
 * before a present one.
 */
#include "FrozenKeyItem.h"

namespace {
constexpr int kFrozenKeyType = QTableWidgetItem::UserType + 0x46;
}

FrozenKeyItem::FrozenKeyItem(const QTableWidgetItem* twin)
    : QTableWidgetItem(kFrozenKeyType), m_twin(twin)
{
    setFlags(flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
}

bool FrozenKeyItem::operator<(const QTableWidgetItem& other) const
{
    // The type check is what makes the static_cast below valid.
    if (other.type() != kFrozenKeyType)
        return false;
    const QTableWidgetItem* otherTwin = static_cast<const FrozenKeyItem&>(other).m_twin;
    if (!m_twin || !otherTwin)
        return m_twin == nullptr && otherTwin != nullptr;
    return *m_twin < *otherTwin;
}
