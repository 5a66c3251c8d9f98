#include "Arredonda.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace {

// The decimal the amount stands for, as significant digits and the exponent of the first one.
// The shortest text that reads back as the same double is that decimal (1005.00 / 1000 gives
// "1.005", not "1.00499999..."); past 15 significant digits such text is conversion noise
// (0.1 + 0.2), so it is then cut to 15 digits, correctly rounded.
struct Decimal {
    std::string digits; // no leading zeros, at least one digit
    int exponent = 0; // value = 0.d1d2... * 10^(exponent + 1)
};

Decimal decimalOf(double magnitude)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    auto ePos = text.find('e');
    std::string mantissa = text.substr(0, ePos);
    std::erase(mantissa, '.');
    if (mantissa.size() > 15) {
        result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
        text.assign(buffer, result.ptr);
        ePos = text.find('e');
        mantissa = text.substr(0, ePos);
        std::erase(mantissa, '.');
    }
    Decimal d;
    d.digits = mantissa;
    d.exponent = std::atoi(text.c_str() + ePos + 1);
    return d;
}

} // namespace

double Arredonda(int decimals, double value)
{
    if (!std::isfinite(value) || value == 0.0)
        return value;
    if (decimals < 0)
        decimals = 0;

    const bool negative = std::signbit(value);
    const Decimal d = decimalOf(std::fabs(value));
    // Digits that stay: those before the decimal point plus `decimals` after it.
    const long kept = long(d.exponent) + 1 + decimals;
    if (kept >= long(d.digits.size()))
        return value; // already has no more decimals than asked for
    if (kept < 0)
        return negative ? -0.0 : 0.0;

    long long units = 0; // the result in steps of 10^-decimals
    for (long i = 0; i < kept; ++i)
        units = units * 10 + (d.digits[size_t(i)] - '0');
    if (d.digits[size_t(kept)] >= '5')
        ++units; // half away from zero: the magnitude goes up

    const std::string text = (negative ? "-" : "") + std::to_string(units) + "e-" + std::to_string(decimals);
    return std::strtod(text.c_str(), nullptr);
}
