#pragma once

// Rounds `value` to `decimals` places, halves away from zero, judged on the decimal value the
// amount stands for rather than on its binary approximation: 1.005 (from 1005.00 / 1000) gives
// 1.01 and 0.125 gives 0.13, as the amounts were rounded on the platform the figures come from.
double Arredonda(int decimals, double value);
