#include "FbDecimal.h"

#include <array>
#include <cstdlib>

namespace {

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> exactPowers = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
constexpr qint64 exactIntegerLimit = qint64(1) << 53;

} // namespace

double FbDecimal::toDouble() const
{
    // One division of two exactly representable values is correctly rounded by IEEE arithmetic.
    if (unscaled > -exactIntegerLimit && unscaled < exactIntegerLimit && scale >= 0
        && scale < int(exactPowers.size()))
        return double(unscaled) / exactPowers[size_t(scale)];
    return toString().toDouble();
}

QString FbDecimal::toString() const
{
    // The magnitude as unsigned so that the most negative value survives.
    const quint64 magnitude = unscaled < 0 ? quint64(0) - quint64(unscaled) : quint64(unscaled);
    QString digits = QString::number(magnitude);
    if (scale > 0) {
        if (digits.size() <= scale)
            digits.prepend(QString(scale - digits.size() + 1, QLatin1Char('0')));
        digits.insert(digits.size() - scale, QLatin1Char('.'));
    }
    if (unscaled < 0)
        digits.prepend(QLatin1Char('-'));
    return digits;
}
