/*
 * Starts the education module: with no display it only tries to open the database and exits with
 * 1; with one it opens the database, reports a failure in a message box, and otherwise shows the
 * main window. The window's menu and buttons reach the other windows through factories that share
 * the opened database.
 */
#include "AcertaContasBancaria.h"
#include "EncerramentoPorSinal.h"
#include "EnsinoError.h"
#include "MensagemTexto.h"
#include "TFDefineAssina.h"
#include "TFrmConsultaContas.h"
#include "TFrmImprime.h"
#include "TFrmPainel.h"
#include "TFrmPrincipalEnsino.h"
#include "Tdm.h"
#include "TfrmAguardeVista.h"
#include "TfrmParamentros.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QTextStream>
#include <QTranslator>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Says where it looked: a wrong year or folder in the configuration shows at once.
QString databaseNotFound()
{
    return u"Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\nLocal procurado: "_s
        + Tdm::LocalProcurado();
}
const QString DatabaseErrorCaption = u"Erro na Base de Dados"_s;

bool hasDisplay()
{
    // An explicit Qt platform choice counts as a display even when neither X nor Wayland variables
    // are set.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Without a screen the program can only check that its database opens.
int runHeadless(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    auto module = std::make_unique<Tdm>();
    try {
        if (!module->DataModuleCreate()) {
            err << DatabaseErrorCaption << ": " << databaseNotFound() << '\n';
            return 1;
        }
    } catch (const EnsinoError &e) {
        err << DatabaseErrorCaption << ": " << e.message() << '\n';
        return 1;
    }
    err << u"Nenhuma tela disponível (DISPLAY vazio): a base de dados abriu, mas a janela principal não pode ser mostrada."_s
        << '\n';
    // Returns 1 even after the database opened, since the run cannot show the window.
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    const EncerramentoPorSinal sinais;
    if (!hasDisplay())
        return runHeadless(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Módulo Ensino (Plano de Contas Meruva)"_s);
    QLocale::setDefault(QLocale::system());
    // The program speaks Portuguese whatever the machine's language: Qt's own buttons too.
    QTranslator qtTexts;
    // The translator object must stay alive while installed; as a local of main it lasts until
    // app.exec returns.
    if (qtTexts.load(QLocale(QLocale::Portuguese, QLocale::Brazil), u"qtbase"_s, u"_"_s,
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

    auto module = std::make_unique<Tdm>();
    bool connected = false;
    QString failure;
    try {
        connected = module->DataModuleCreate();
        if (!connected)
            failure = databaseNotFound();
    } catch (const EnsinoError &e) {
        // Only EnsinoError is caught here; its message gets the closing notice, while a plain
        // false result uses databaseNotFound, which names the place searched.
        failure = e.message() + u"\n\nO Sistema será finalizado."_s;
    }
    if (!connected) {
        mensagemTexto(nullptr, QMessageBox::Critical, DatabaseErrorCaption, failure);
        return 1;
    }

    Tdm &principal = *module;
    // The module is declared before the window, so it is destroyed after it and every factory's
    // reference to principal stays valid while the window exists.
    TFrmPrincipalEnsino window(app.arguments(), &principal);
    TFrmPrincipalEnsino::WindowFactories factories;
    factories.quadro2Parameters = [] { TfrmParamentros::executa(); };
    factories.accountConsultation = [&principal] { TFrmConsultaContas::executa(principal); };
    factories.signatures = [&principal] { TFDefineAssina::executa(principal); };
    factories.statementList = [&principal] { return new TFrmImprime(principal); };
    factories.exercisePanel = [&principal, &window] { TFrmPainel::executa(principal, &window); };
    factories.bankAccountCompletion = [&principal] {
        // The wait window goes with the scope, also when the completion fails.
        TfrmAguardeVista wait;
        wait.show();
        wait.repaint();
        AcertaContasBancaria::ACERTA_CONTAS_BANCARIA(principal);
    };
    window.setWindowFactories(factories);
    TFDefineAssina::instalaNo(*module);
    // Without a window manager (a bare X server) "maximised" means nothing: take the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return app.exec();
}
