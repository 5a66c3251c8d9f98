#include "TEnsinoQ3.h"

#include "ClientDataSet.h"

void TEnsinoQ3::preparaDataSet(ClientDataSet &) {}
void TEnsinoQ3::GeraLinha(int, int, const QString &, const QString &, const QString &, const QString &, const QString &, const QString &, ClientDataSet &) {}
void TEnsinoQ3::GeraQuadro(ClientDataSet &, const QString &) {}
