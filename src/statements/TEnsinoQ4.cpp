#include "TEnsinoQ4.h"

#include "ClientDataSet.h"

void TEnsinoQ4::preparaDataSet(ClientDataSet &) {}
void TEnsinoQ4::GeraMovimento(int, int, const QString &, const QString &, const QString &, const QString &, const QString &, ClientDataSet &) {}
void TEnsinoQ4::GeraQuadro(ClientDataSet &) {}
