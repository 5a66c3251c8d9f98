#include "CasaLike.h"

bool casaLike(QStringView texto, QStringView padrao)
{
    // One backtracking point, the last "%": enough, since a later "%" can absorb whatever an
    // earlier one would have taken.
    qsizetype t = 0, p = 0, curinga = -1, marca = 0;
    while (t < texto.size()) {
        if (p < padrao.size() && padrao[p] != u'%' && (padrao[p] == u'_' || padrao[p] == texto[t])) {
            ++t;
            ++p;
        } else if (p < padrao.size() && padrao[p] == u'%') {
            curinga = p++;
            marca = t;
        } else if (curinga >= 0) {
            p = curinga + 1;
            t = ++marca;
        } else {
            return false;
        }
    }
    while (p < padrao.size() && padrao[p] == u'%')
        ++p;
    return p == padrao.size();
}
