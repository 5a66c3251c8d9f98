/*
 * Keeps the last period and unit per exercise in an INI file in the user's settings, under the
 * group PeriodoQuadros/<year>. le and grava open a fresh QSettings each time, and QSettings writes
 * its changes when it is destroyed at the end of grava.
 */
#include "PeriodoLembrado.h"

#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

// An INI file in the user's configuration folder, whatever the platform keeps natively.
const QSettings::Format formato = QSettings::IniFormat;
const QString organizacao = u"Ensino"_s;
const QString aplicacao = u"ensino"_s;

// The unit as the settings have always kept it: 0 for R$1, 1 for R$1000.
constexpr int kUnidadeReal = 0;
constexpr int kUnidadeMilhar = 1;

QString grupo(const QString &ano)
{
    // Trimmed, so " 2019" and "2019" share one group.
    return u"PeriodoQuadros/"_s + ano.trimmed();
}

} // namespace

std::optional<PeriodoLembrado::Periodo> PeriodoLembrado::le(const QString &ano)
{
    if (ano.trimmed().isEmpty())
        return std::nullopt;
    QSettings settings(formato, QSettings::UserScope, organizacao, aplicacao);
    settings.beginGroup(grupo(ano));
    Periodo periodo;
    periodo.inicio = QDate::fromString(settings.value(u"inicio"_s).toString(), Qt::ISODate);
    periodo.fim = QDate::fromString(settings.value(u"fim"_s).toString(), Qt::ISODate);
    // A missing unit reads as R$1, and so does any stored value other than 1.
    periodo.unidade = settings.value(u"unidade"_s, kUnidadeReal).toInt() == kUnidadeMilhar ? Unidade::Milhar
                                                                                           : Unidade::Real;
    // A period with either date missing or unparsable is treated as never kept.
    if (!periodo.inicio.isValid() || !periodo.fim.isValid())
        return std::nullopt;
    return periodo;
}

void PeriodoLembrado::grava(const QString &ano, const Periodo &periodo)
{
    // Nothing is written without a year and two valid dates, so le only ever finds complete
    // periods saved by grava.
    if (ano.trimmed().isEmpty() || !periodo.inicio.isValid() || !periodo.fim.isValid())
        return;
    QSettings settings(formato, QSettings::UserScope, organizacao, aplicacao);
    settings.beginGroup(grupo(ano));
    settings.setValue(u"inicio"_s, periodo.inicio.toString(Qt::ISODate));
    settings.setValue(u"fim"_s, periodo.fim.toString(Qt::ISODate));
    settings.setValue(u"unidade"_s, periodo.unidade == Unidade::Milhar ? kUnidadeMilhar : kUnidadeReal);
}
