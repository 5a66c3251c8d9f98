/*
 * Reads back an xlsx workbook so tests can check sheet names, cell values, formulas, bold fonts
 * and number formats. Every part is fetched by running unzip -p once per request, so each call to
 * celulas or linhas extracts and parses the sheet anew. The constructor loads the styles and the
 * shared string table first, because cells of type s hold only an index into that table. It then
 * lists the sheet names from the workbook.
 */
#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

// Reads a workbook back for the tests: an xlsx is a zip of XML parts, taken out with unzip.
class LeitorXlsx {
public:
    // One cell as parsed from a sheet: its declared type (defaulting to n), its text, whether it
    // held a formula, and its style index into cellXfs.
    struct Celula {
        QString tipo; // "n" number, "s" shared string, "inlineStr", "str" formula text, ...
        QString texto; // the string, or the number as written
        bool formula = false;
        int estilo = 0;
        // Text that is not a number yields 0.
        double numero() const { return texto.toDouble(); }
    };

    explicit LeitorXlsx(const QString &arquivo)
        : m_arquivo(arquivo)
    {
        leEstilos();
        leTextos();
        QXmlStreamReader livro(parte(QStringLiteral("xl/workbook.xml")));
        while (!livro.atEnd()) {
            livro.readNext();
            if (livro.isStartElement() && livro.name() == QLatin1String("sheet"))
                m_folhas << livro.attributes().value(QLatin1String("name")).toString();
        }
    }

    QStringList folhas() const { return m_folhas; }

    // The raw XML of a sheet (1-based, in workbook order).
    QByteArray xmlDaFolha(int numero) const
    {
        // Sheet numbers map straight to the part name: sheet 2 is xl/worksheets/sheet2.xml.
        return parte(QStringLiteral("xl/worksheets/sheet%1.xml").arg(numero));
    }

    // The cells of a sheet by reference ("A1").
    QHash<QString, Celula> celulas(int numero) const
    {
        // Walks the sheet as a stream, keeping the reference and the cell in progress between the
        // start and end of each c element.
        QHash<QString, Celula> resultado;
        QXmlStreamReader xml(xmlDaFolha(numero));
        QString ref;
        Celula atual;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("c")) {
                ref = xml.attributes().value(QLatin1String("r")).toString();
                // Resets the cell so nothing carries over from the previous one.
                atual = {};
                atual.tipo = xml.attributes().value(QLatin1String("t")).toString();
                if (atual.tipo.isEmpty())
                    atual.tipo = QStringLiteral("n");
                atual.estilo = xml.attributes().value(QLatin1String("s")).toInt();
            } else if (xml.isStartElement() && xml.name() == QLatin1String("f")) {
                atual.formula = true;
            } else if (xml.isStartElement() && xml.name() == QLatin1String("v")) {
                const QString v = xml.readElementText();
                // For shared strings the value is an index: 3 looks up the fourth entry of
                // m_textos, and an index past the end gives an empty string.
                atual.texto = atual.tipo == QLatin1String("s") ? m_textos.value(v.toInt()) : v;
            } else if (xml.isStartElement() && xml.name() == QLatin1String("t")) {
                // Inline strings keep their text in t rather than v.
                atual.texto = xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == QLatin1String("c")) {
                // A cell is stored only at its end tag, after its value and formula have been
                // seen.
                resultado.insert(ref, atual);
            }
        }
        return resultado;
    }

    // The cells of a sheet by row (1-based) and column (0-based: "A" is 0).
    QMap<int, QMap<int, Celula>> linhas(int numero) const
    {
        QMap<int, QMap<int, Celula>> resultado;
        const QHash<QString, Celula> todas = celulas(numero);
        for (auto it = todas.begin(); it != todas.end(); ++it) {
            int coluna = 0;
            qsizetype i = 0;
            // Column letters are read as base 26 with A as 1: AB12 gives 1 * 26 + 2 = 28, stored
            // as column 27 of row 12.
            for (; i < it.key().size() && it.key().at(i).isLetter(); ++i)
                coluna = coluna * 26 + (it.key().at(i).unicode() - u'A' + 1);
            resultado[it.key().mid(i).toInt()].insert(coluna - 1, it.value());
        }
        return resultado;
    }

    // Unknown style indices read as not bold and as having no format.
    bool negrito(int estilo) const { return m_negritoDoEstilo.value(estilo); }
    QString formatoNumero(int estilo) const { return m_formatoDoEstilo.value(estilo); }

    // One part of the zip, empty when it is missing.
    QByteArray parte(const QString &nome) const
    {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), { QStringLiteral("-p"), m_arquivo, nome });
        // Waits up to 30 seconds and returns whatever unzip wrote to standard output by then.
        unzip.waitForFinished(30000);
        return unzip.readAllStandardOutput();
    }

private:
    void leEstilos()
    {
        // Excel's built-in number formats the writer may refer to by number.
        QHash<int, QString> formatos { { 0, QString() }, { 2, QStringLiteral("0.00") },
            { 4, QStringLiteral("#,##0.00") }, { 10, QStringLiteral("0.00%") },
            { 14, QStringLiteral("m/d/yy") } };
        // One bold flag per font, in the order the fonts are listed; the index is the fontId an xf
        // refers to.
        QList<bool> fontes;
        QXmlStreamReader xml(parte(QStringLiteral("xl/styles.xml")));
        // The two flags keep font and xf elements of other sections, such as cellStyleXfs, out of
        // the lists.
        bool emFontes = false;
        bool emXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            const auto nome = xml.name();
            if (xml.isStartElement()) {
                // A custom numFmt adds to the built-in table, or replaces an entry, by its
                // numFmtId.
                if (nome == QLatin1String("numFmt"))
                    formatos.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                        xml.attributes().value(QLatin1String("formatCode")).toString());
                else if (nome == QLatin1String("fonts"))
                    emFontes = true;
                else if (nome == QLatin1String("font") && emFontes)
                    fontes << false;
                else if (nome == QLatin1String("b") && emFontes)
                    fontes.last() = true;
                else if (nome == QLatin1String("cellXfs"))
                    emXfs = true;
                else if (nome == QLatin1String("xf") && emXfs) {
                    // Style indices count the xf elements of cellXfs from 0, matching the index a
                    // cell's s attribute gives.
                    const int indice = int(m_negritoDoEstilo.size());
                    m_negritoDoEstilo.insert(
                        indice, fontes.value(xml.attributes().value(QLatin1String("fontId")).toInt()));
                    m_formatoDoEstilo.insert(
                        indice, formatos.value(xml.attributes().value(QLatin1String("numFmtId")).toInt()));
                }
            } else if (xml.isEndElement()) {
                if (nome == QLatin1String("fonts"))
                    emFontes = false;
                else if (nome == QLatin1String("cellXfs"))
                    emXfs = false;
            }
        }
    }

    // Builds m_textos in order, joining every t of one si, so a string split into formatted runs
    // comes back whole.
    void leTextos()
    {
        QXmlStreamReader xml(parte(QStringLiteral("xl/sharedStrings.xml")));
        QString atual;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                atual.clear();
            else if (xml.isStartElement() && xml.name() == QLatin1String("t"))
                atual += xml.readElementText();
            else if (xml.isEndElement() && xml.name() == QLatin1String("si"))
                m_textos << atual;
        }
    }

    QString m_arquivo;
    // Sheet names in workbook order.
    QStringList m_folhas;
    QStringList m_textos;
    // Both are keyed by cellXfs index and filled by leEstilos.
    QHash<int, bool> m_negritoDoEstilo;
    QHash<int, QString> m_formatoDoEstilo;
};
