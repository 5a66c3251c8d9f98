/*
 * Holds the fixed, ordered table of the ten statement windows and looks one up by its number
 * string. Each entry gives the number, two identifier strings, the caption, one or more header
 * lines, a flag and a help-topic path. find walks the same table that todas returns, so the
 * pointers it hands out point into that one static list.
 */
#include "QuadroJanela.h"

using namespace Qt::StringLiterals;

const QList<QuadroJanela> &QuadroJanela::todas()
{
    // A function-local static is built once, on the first call, and lives until the program ends,
    // so pointers returned by find stay valid. Statement 8 has an empty help topic.
    static const QList<QuadroJanela> janelas{
        {u"1"_s, u"TFrmQuadro1"_s, u"FrmQuadro1"_s, u"QUADRO 1"_s,
         {u"Receitas de Impostos"_s, u"Base de Cálculo para Aplicação no Ensino"_s}, false,
         u"::/IDH_Topic2130.htm"_s},
        {u"2"_s, u"TFrmQuadro2"_s, u"FrmQuadro2"_s, u"QUADRO 2"_s,
         {u"Relatório das Receitas Vinculadas de Educação"_s}, false, u"::/IDH_Topic10.htm"_s},
        {u"3"_s, u"TFrmQuadro3"_s, u"FrmQuadro3"_s, u"QUADRO 3"_s,
         {u"Despesas com Educação"_s,
          u"Despesas Orçamentárias com Recursos Próprios, Vinculados, FUNDEF e FUNDEB"_s,
          u"do Exercício e de Exercícios Anteriores"_s},
         false, u"::/IDH_Topic20.htm"_s},
        {u"4"_s, u"TFrmQuadro4"_s, u"FrmQuadro4"_s, u"QUADRO 4"_s,
         {u"Movimentação Financeira da Educação"_s}, false, u"::/IDH_Topic30.htm"_s},
        {u"5"_s, u"TFrmQuadro5"_s, u"FrmQuadro5"_s, u"QUADRO 5"_s,
         {u"Aplicações com Recursos do FUNDEB"_s}, true, u"::/IDH_Topic40.htm"_s},
        {u"5.1"_s, u"TFrmQuadro51"_s, u"FrmQuadro51"_s, u"QUADRO 5.1"_s,
         {u"Aplicações com Recursos do FUNDEF"_s, u"Saldo de Exercícios Anteriores"_s}, true,
         u"::/IDH_Topic50.htm"_s},
        {u"6"_s, u"TFrmQuadro6"_s, u"FrmQuadro6"_s, u"QUADRO 6"_s,
         {u"Aplicação dos Recursos Próprios em Ensino"_s}, true, u"::/IDH_Topic60.htm"_s},
        {u"7"_s, u"TFrmQuadro7"_s, u"FrmQuadro7"_s, u"QUADRO 7"_s,
         {u"Aplicações com Recursos Vinculados,"_s, u"Exceto FUNDEB e FUNDEF"_s}, true,
         u"::/IDH_Topic70.htm"_s},
        {u"8"_s, u"TFrmQuadro8"_s, u"FrmQuadro8"_s, u"QUADRO 8"_s,
         {u"Cálculo Estimado do Repasse Decendial no Trimestre"_s}, true, QString()},
        {u"9"_s, u"TFrmQuadro9"_s, u"FrmQuadro9"_s, u"QUADRO 9"_s,
         {u"Quadro Resumo da Aplicação em Educação"_s, u"Receitas e Aplicações Mínimas"_s}, true,
         u"::/IDH_Topic80.htm"_s},
    };
    return janelas;
}

// Linear scan with exact string comparison: "5.1" matches only its own entry, while "51" or " 5"
// match nothing. The first match wins, and an unknown number gives nullptr.
const QuadroJanela *QuadroJanela::find(const QString &numero)
{
    for (const QuadroJanela &janela : todas()) {
        if (janela.numero == numero)
            return &janela;
    }
    return nullptr;
}
