#!/usr/bin/env bash
# bench/linhas/mede.sh BANCO [BIN]: the time from the request to the rows of the largest line of
# Quadro 3 (the classification row with the largest EMPENHADO), by both strategies, beside the
# time of computing Quadro 3 alone on the same database, in the same run.
set -euo pipefail
banco=$1
bin=${2:-$(cd "$(dirname "$0")/../.." && pwd)/build/bin}
periodo=(--inicio 01/01/2019 --fim 31/03/2019 --banco "$banco")
pasta=$(mktemp -d)
trap 'rm -rf "$pasta"' EXIT
export LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
"$bin/ensino-cli" quadro 3 "${periodo[@]}" --csv "$pasta" --estrategia sql > /dev/null
# The K-th row of its (QUADRO, SEQ) with the largest EMPENHADO (CSV: QUADRO,SEQ,...,EMPENHADO 16th).
read -r parte seq registro < <(python3 - "$pasta/cdsQ3.csv" <<'PY'
import csv, sys
linhas = list(csv.DictReader(open(sys.argv[1], encoding='utf-8')))
vistos, melhor = {}, None
for l in linhas:
    chave = (l['QUADRO'], l['SEQ'])
    vistos[chave] = vistos.get(chave, 0) + 1
    valor = float(l['EMPENHADO'] or 0)
    if melhor is None or valor > melhor[0]:
        melhor = (valor, l['QUADRO'], l['SEQ'], vistos[chave])
print(melhor[1], melhor[2], melhor[3])
PY
)
echo "maior linha: parte $parte, SEQ $seq, registro $registro (load $(cut -d' ' -f1 /proc/loadavg))"
for estrategia in sql memoria; do
    /usr/bin/time -f "quadro 3 ($estrategia): %e s" "$bin/ensino-cli" quadro 3 "${periodo[@]}" \
        --csv "$pasta/q" --estrategia "$estrategia" > /dev/null
    /usr/bin/time -f "linhas 3 ($estrategia): %e s" "$bin/ensino-cli" linhas 3 "${periodo[@]}" --parte "$parte" \
        --linha "$seq" --registro "$registro" --coluna EMPENHADO --estrategia "$estrategia" --csv "$pasta/l.csv" \
        | tail -1
    echo "lançamentos listados: $(($(wc -l < "$pasta/l.csv") - 1))"
done
