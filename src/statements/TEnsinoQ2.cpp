#include "TEnsinoQ2.h"

#include "ClientDataSet.h"

void TEnsinoQ2::preparaDataSet(ClientDataSet &) {}
void TEnsinoQ2::GeraLinha(int, int, const QString &, const QString &, const QString &, const QString &, const QString &, ClientDataSet &) {}
void TEnsinoQ2::GeraQuadro(ClientDataSet &, const QString &) {}
