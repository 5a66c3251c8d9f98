#pragma once

#include <QMetaType>
#include <QString>

// An exact NUMERIC/DECIMAL value as Firebird stores it: an integer scaled by 10^-scale.
// NUMERIC(14,2) 1234.56 is {123456, 2}. Conversions to double are correctly rounded.
struct FbDecimal {
    qint64 unscaled = 0;
    int scale = 0; // digits after the decimal point (>= 0)

    double toDouble() const;
    QString toString() const; // "1234.56", "-0.05": always '.' and exactly `scale` decimals
    friend bool operator==(const FbDecimal &a, const FbDecimal &b) = default;
};
Q_DECLARE_METATYPE(FbDecimal)
